/*
 * Turns an obstacle's contacts into one throw direction and hands it to the inherited swap, which
 * calls back into the overrides here.
 */
#include "games/action/kesmor/enemies.h"

#include "engine/content/instantiate.h"
#include "engine/core/time.h"

namespace kesmor {

using engine::Vector3;

void Enemies::Awake() {
  engine::Time::set_timeScale(1);
  SetUpCharacter();
}

Vector3 Enemies::ThrowDirection(const std::vector<Vector3>& normals) const {
  Vector3 mean = Vector3::zero();
  for (const Vector3& n : normals) mean = mean + n;
  // Without contacts the division is skipped, and a positive `upwardForce` then throws straight
  // up.
  if (!normals.empty()) mean = mean / static_cast<float>(normals.size());
  // One normal (1, 0, 0) with 1.5 gives (1, 1.5, 0), normalised to about (0.55, 0.83, 0);
  // `upwardForce` changes the angle, not the strength.
  return (mean + Vector3::up() * upwardForce).normalized();
}

void Enemies::ObstacleHit(const engine::Collision& collision) {
  std::vector<Vector3> normals;
  for (const engine::ContactPoint& contact : collision.contacts) {
    if (hitEffectPrefab) engine::Instantiate(*hitEffectPrefab, contact.point, engine::Quaternion::identity());
    normals.push_back(contact.normal);
  }
  StartSwap({.resetVelocity = true, .direction = ThrowDirection(normals), .spinRange = {20, 1, 20}});
}

void Enemies::HideModels() { action::HideAll(playerObjects); }

void Enemies::OnKnockBack() { StartRoutine(kit::SlowMotion::Play(SlowMotion())); }

ENGINE_REGISTER_COMPONENT(Enemies)

}  // namespace kesmor
