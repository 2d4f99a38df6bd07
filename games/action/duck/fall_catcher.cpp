/*
 * Freezes a dynamic body at the point where it enters the trigger.
 */
#include "games/action/duck/fall_catcher.h"

#include "engine/physics/rigidbody.h"

namespace duck {

void FallCatcher::OnTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  // Another collider of a body already frozen here stops at the kinematic test.
  if (!body || body->isKinematic) return;
  body->set_velocity(engine::Vector3::zero());
  body->set_angularVelocity(engine::Vector3::zero());
  body->isKinematic = true;
}

ENGINE_REGISTER_COMPONENT(FallCatcher)

}  // namespace duck
