// FallCatcher: a trigger below the level that stops whatever falls into it. A body that enters it falling (not
// kinematic) is turned kinematic with its speed cleared, so it rests there out of sight: a thrown chick keeps its
// trigger collider and sinks through the pond, and a knocked danger may leave the banks; neither falls for ever.
// Nothing is destroyed, so a caught chick's own game-over screen still comes.
#pragma once

#include "engine/content/registry.h"
#include "engine/physics/collider.h"

namespace duck {

class FallCatcher final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(FallCatcher, (engine::Component), (), (), ())
};

}  // namespace duck
