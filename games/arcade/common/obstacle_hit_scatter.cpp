/*
 * Turns one vehicle contact into a chain of reactions on a player that carries a stack.
 * OnVehicleHit is the entry point and calls the other methods in turn, with the tuning values
 * coming from the member's Settings(). The scatter edits the list returned by ItemStack() in
 * place. The collider pause and the slow motion are started as routines, so the rest of the
 * reaction does not wait for them.
 */
#include "games/arcade/common/obstacle_hit_scatter.h"

#include "engine/content/instantiate.h"
#include "engine/core/random.h"
#include "kit/slow_motion.h"

namespace arcade {

using engine::GameObject;
using engine::Vector3;

void ObstacleHitScatter::OnVehicleHit(const engine::Collision& collision) {
  ScatterItems();
  ApplyKnockback(collision);
  StartRoutine(SlowMotion());
  if (Settings().scatter.showHitEffect) ShowHitEffect(collision);
  if (audioSource) audioSource->PlayOneShot(hitSound);
}

void ObstacleHitScatter::ScatterItems() {
  const ScatterSettings& s = Settings().scatter;
  StartRoutine(TemporarilyDisablePlayerCollider(s.colliderPause));
  auto& stack = ItemStack();
  // Going from the top down keeps i valid across erases, since only entries already visited shift.
  // With four items, erasing index 2 moves old item 3 to 2, and the walk goes on at 1.
  for (int i = static_cast<int>(stack.size()) - 1; i >= 0; --i) {
    GameObject* item = stack[i].get();
    if (!item) {
      stack.erase(stack.begin() + i);
      continue;
    }
    if (!item->CompareTag(s.throwTag)) continue;
    stack.erase(stack.begin() + i);
    item->transform().SetParent(nullptr, true);
    if (auto* collider = item->GetComponent<engine::Collider>()) collider->set_enabled(true);
    if (auto* body = item->GetComponent<engine::Rigidbody>()) {
      body->isKinematic = false;
      // Normalizing leaves the strength to the random impulse alone; spread and lift only shape
      // the angle.
      const Vector3 direction = Vector3{engine::Random::Range(-s.spread, s.spread), s.lift,
                                        engine::Random::Range(-s.spread, s.spread)}.normalized();
      body->AddForce(direction * engine::Random::Range(s.minImpulse, s.maxImpulse), engine::ForceMode::Impulse);
    }
    // Set after the detach, so the local scale is also the world scale.
    item->transform().set_localScale(Vector3::one() * s.freeScale);
  }
  RefreshPose();
}

void ObstacleHitScatter::ApplyKnockback(const engine::Collision& collision) {
  if (!rb || !collision.transform) return;
  const Vector3 d = transform().position() - collision.transform->position();
  // Coinciding positions give no direction to push in, so there is no impulse.
  if (d.magnitude() <= 1e-5f) return;
  rb->AddForce(d.normalized() * Settings().scatter.knockback, engine::ForceMode::Impulse);
}

engine::Routine ObstacleHitScatter::SlowMotion() { co_await kit::SlowMotion::Play(Settings().slowMotion); }

void ObstacleHitScatter::ShowHitEffect(const engine::Collision& collision) {
  if (!hitEffectPrefab || collision.contactCount() == 0) return;
  const engine::ContactPoint& contact = collision.GetContact(0);
  engine::Instantiate(*hitEffectPrefab, contact.point, engine::Quaternion::LookRotation(contact.normal));
}

// The delay runs in scaled time, so slow motion stretches it: at a scale of 0.1 for 0.5 real
// seconds, a 0.2 s delay lasts about 0.65 s. The collider is tested again after the wait because
// it may be gone by then.
engine::Routine ObstacleHitScatter::TemporarilyDisablePlayerCollider(float delay) {
  if (!playerCollider) co_return;
  playerCollider->set_enabled(false);
  co_await engine::Seconds(delay);
  if (playerCollider) playerCollider->set_enabled(true);
}

}  // namespace arcade
