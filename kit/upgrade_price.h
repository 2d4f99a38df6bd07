// UpgradePrice: a reference-only asset of the kit (what the scenes bind to it; no behaviour).
#pragma once

#include <string>

#include "engine/content/registry.h"

namespace kit {

/// A price-table data asset (no fields).
class UpgradePrice final : public engine::Asset {
 public:
  std::string TypeName() const override { return "UpgradePrice"; }
  BOOST_DESCRIBE_CLASS(UpgradePrice, (engine::Asset), (), (), ())
};

}  // namespace kit
