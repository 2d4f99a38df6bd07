// CoinUI: a reference-only component of the kit (what the scenes bind to it; no behaviour).
#pragma once

#include "engine/content/registry.h"
#include "engine/ui/text.h"

namespace kit {

/// The coin counter label.
class CoinUI final : public engine::Component {
 public:
  engine::Ref<engine::Text> coinText;  ///< the label
  BOOST_DESCRIBE_CLASS(CoinUI, (engine::Component), (coinText), (), ())
};

}  // namespace kit
