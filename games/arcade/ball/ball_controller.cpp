/*
 * Handles the follower's side of a contact in three independent steps: damage to a block, a bounce
 * effect, and a squash that happens whatever was hit. Enabling it passes its index to the leader.
 */
#include "games/arcade/ball/ball_controller.h"

#include "engine/content/instantiate.h"
#include "games/arcade/ball/ball_destroyable_object.h"

namespace ball {

ENGINE_REGISTER_COMPONENT(BallController)

void BallController::Start() { transform().set_localScale(baseScale); }

void BallController::OnEnable() {
  if (playerController) playerController->ActivateBall(ballIndex);
}

void BallController::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  // The tag alone is not enough: a tagged object without the block component takes no damage.
  if (canDamage && other && other->CompareTag("Destroy"))
    if (auto* block = other->GetComponent<BallDestroyableObject>()) block->TakeDamage(damage);
  // The count is checked because GetContact(0) needs at least one contact.
  if (bounceEffectPrefab && collision.contactCount() > 0) {
    const engine::ContactPoint& contact = collision.GetContact(0);
    engine::Instantiate(*bounceEffectPrefab, contact.point, engine::Quaternion::LookRotation(contact.normal));
  }
  Squash(transform(), baseScale);
}

}  // namespace ball
