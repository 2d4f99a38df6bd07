// UpGradeButton: a reference-only component of the kit (what the scenes bind to it; no behaviour).
#pragma once

#include "engine/content/registry.h"

namespace kit {

/// Marks an upgrade button.
class UpGradeButton final : public engine::Component {
 public:
  BOOST_DESCRIBE_CLASS(UpGradeButton, (engine::Component), (), (), ())
};

}  // namespace kit
