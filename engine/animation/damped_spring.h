// Damped springs: a value that follows a target like a mass on a spring with a damper.
//
// `angularFrequency` (radians per second) sets how fast it oscillates; `dampingRatio` how fast the oscillation
// dies (1 critically damped, below 1 overshoots, above 1 creeps). The step is implicit, so it is stable for any
// time step and never gains energy.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// One spring step of `dt` seconds: moves `value` and `velocity` toward `target`.
void SpringStep(float& value, float& velocity, float target, float angularFrequency, float dampingRatio, float dt);

struct DampedSpring {
  Vector3 value;
  Vector3 velocity;

  /// Puts the spring at rest on `v`.
  void Reset(Vector3 v) {
    value = v;
    velocity = Vector3::zero();
  }
  /// Steps toward `target` and answers the new value.
  Vector3 Track(Vector3 target, float angularFrequency, float dampingRatio, float dt);
};

}  // namespace engine
