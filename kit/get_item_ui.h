// GetItemUI: a reference-only component of the kit (what the scenes bind to it; no behaviour).
#pragma once

#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace kit {

/// The "got an item" screen.
class GetItemUI final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _getAxe;  ///< the item shown
  BOOST_DESCRIBE_CLASS(GetItemUI, (engine::Component), (_getAxe), (), ())
};

}  // namespace kit
