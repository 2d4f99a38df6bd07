// The drains of Pelvask's board. No rule takes the launcher's balls, the objects the second launcher drops, or an
// extra ball that missed the collector: once past the collector they would lie on the floor and pile up for the
// rest of the game. A drain is a trigger that removes every moving body entering it; a ball flying into the
// collector is kinematic by then and passes.
#pragma once

#include "engine/content/registry.h"

namespace pelvask {

class BallDrain final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(BallDrain, (engine::Component), (), (), ())
};

}  // namespace pelvask
