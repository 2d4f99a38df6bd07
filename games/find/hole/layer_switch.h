// LayerSwitch: the trigger at the hole's opening. A collider that enters gets its object put on `enterLayer` (which
// the floor does not collide with, so it falls through); one that leaves gets `exitLayer`.
#pragma once

#include <string>

#include "engine/content/registry.h"

namespace hole {

class LayerSwitch final : public engine::Component {
 public:
  std::string enterLayer;  ///< physics layer name
  std::string exitLayer;   ///< physics layer name

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(LayerSwitch, (engine::Component), (enterLayer, exitLayer), (), ())
};

}  // namespace hole
