/*
 * Turns a character into a thrown ragdoll after an obstacle contact. OnCollisionEnter finds the
 * tagged contact and hands it to ObstacleHit, whose override can pass a KnockBack to StartSwap;
 * Swap then freezes the live body, waits, and throws each ragdoll body. SetUpCharacter has to run
 * first if the collider and body are to be found on the character itself.
 */
#include "games/action/common/ragdoll_swap.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace action {

using engine::Vector3;

void RagdollSwap::SetUpCharacter() {
  if (!playerRigidbody) playerRigidbody = GetComponent<engine::Rigidbody>();
  if (!playerCollider) playerCollider = GetComponent<engine::Collider>();
  if (playerCollider) playerCollider->isTrigger = false;
  if (playerRigidbody) {
    playerRigidbody->isKinematic = false;
    playerRigidbody->useGravity = true;
  }
}

void RagdollSwap::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag(kObstacleTag)) {
    engine::Log::Info("障害物に衝突！");
    ObstacleHit(collision);
    return;
  }
  for (const engine::ContactPoint& contact : collision.contacts) {
    if (contact.otherCollider && contact.otherCollider->CompareTag(kObstacleTag)) {
      engine::Log::Info("子オブジェクト (Obstacle) に衝突！");
      ObstacleHit(collision);
      return;
    }
  }
}

void RagdollSwap::StartSwap(KnockBack knockBack) {
  // Set before the routine starts, so swapStarted() is already true during the delay.
  swapStarted_ = true;
  StartRoutine(Swap(knockBack));
}

// Takes the throw by value, so the coroutine keeps its own copy across the wait.
engine::Routine RagdollSwap::Swap(KnockBack knockBack) {
  engine::Log::Info("Ragdoll化開始");
  if (playerCollider) playerCollider->set_enabled(false);
  if (playerRigidbody) playerRigidbody->isKinematic = true;
  co_await engine::Seconds(kSwapDelay);
  HideModels();
  if (!ragdollObject) co_return;
  ragdollObject->SetActive(true);
  std::vector<engine::Rigidbody*> bodies = ragdollObject->GetComponentsInChildren<engine::Rigidbody>(true);
  // A pass of its own, so every body is dynamic before OnKnockBack and the first impulse.
  for (engine::Rigidbody* body : bodies) body->isKinematic = false;
  OnKnockBack();
  engine::Log::Info("Ragdoll にノックバック適用");
  const Vector3 r = knockBack.spinRange;
  for (engine::Rigidbody* body : bodies) {
    if (knockBack.resetVelocity) body->set_velocity(Vector3::zero());
    if (knockBack.direction) body->AddForce(*knockBack.direction * knockBackForce, engine::ForceMode::Impulse);
    // Braces keep the draws in x, y, z order.
    Vector3 spin{engine::Random::Range(-r.x, r.x), engine::Random::Range(-r.y, r.y),
                 engine::Random::Range(-r.z, r.z)};
    // Normalising leaves spinRange to shape only the axis: with range (1, 0, 0) a draw of 0.3
    // becomes 1, and spinForce 10 gives a torque of 10 about x.
    body->AddTorque(spin.normalized() * spinForce, engine::ForceMode::Impulse);
  }
}

void HideAll(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& o : objects)
    if (o) o->SetActive(false);
}

}  // namespace action
