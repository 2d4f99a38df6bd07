/*
 * Destroys the object that owns the entering body.
 */
#include "games/action/pelvask/ball_drain.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace pelvask {

ENGINE_REGISTER_COMPONENT(BallDrain)

void BallDrain::OnTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  if (!body || body->isKinematic) return;
  // The collider may sit on a child, so the body's object is the one removed.
  engine::Destroy(&body->gameObject());
}

}  // namespace pelvask
