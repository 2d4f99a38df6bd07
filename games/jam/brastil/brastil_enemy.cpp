/*
 * Moves an enemy along its path in one routine and lets it die in another. The manager starts the
 * walk and deals the damage; the enemy reports back through BrastilManager::Instance when it dies
 * or touches the goal.
 */
#include "games/jam/brastil/brastil_enemy.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "games/jam/brastil/brastil_manager.h"

namespace brastil {

using engine::Quaternion;
using engine::Vector3;

void BrastilEnemy::Awake() { animator = GetComponent<engine::Animator>(); }

// The list is copied, so later changes to the caller's list do not reach this walk. If the first
// point is null, the enemy starts from where it stands.
void BrastilEnemy::StartMovement(const std::vector<engine::Ref<engine::Transform>>& path) {
  if (hasStartedMovement) return;
  waypoints = path;
  if (!waypoints.empty() && waypoints.front()) transform().set_position(waypoints.front()->position());
  hasStartedMovement = true;
  StartRoutine(Walk());
}

engine::Routine BrastilEnemy::Walk() {
  // Point 0 was the placement, so the walk begins with point 1. Each end position is read once, as
  // its leg begins.
  for (std::size_t i = 1; i < waypoints.size(); ++i) {
    if (!waypoints[i]) continue;
    const Vector3 start = transform().position();
    const Vector3 end = waypoints[i]->position();

    const Quaternion from = transform().rotation();
    const Vector3 toward = end - start;
    // A leg of zero length has no direction to look in, so the rotation is kept.
    const Quaternion to = toward.sqrMagnitude() > 0 ? Quaternion::LookRotation(toward.normalized()) : from;
    float elapsed = 0;
    while (elapsed < rotationDuration) {
      transform().set_rotation(Quaternion::Slerp(from, to, elapsed / rotationDuration));
      elapsed += engine::Time::deltaTime();
      co_await engine::NextFrame();
    }
    transform().set_rotation(to);

    // 6 units at moveSpeed 2 take 3 s. moveSpeed must be above 0, or the leg does not end.
    const float travelTime = Vector3::Distance(start, end) / moveSpeed;
    elapsed = 0;
    while (travelTime > elapsed) {
      transform().set_position(Vector3::Lerp(start, end, std::clamp(elapsed / travelTime, 0.f, 1.f)));
      elapsed += engine::Time::deltaTime();
      co_await engine::NextFrame();
    }
    transform().set_position(end);
  }
}

// hitPoint falls at once, half a second before the object goes, so GetCurrentEnemy already passes
// over a dying enemy.
void BrastilEnemy::TakeDamage(std::int32_t amount) {
  hitPoint -= amount;
  if (hitPoint <= 0) StartRoutine(Die());
}

engine::Routine BrastilEnemy::Die() {
  if (animator) animator->Play("Dead");
  co_await engine::Seconds(kDyingSeconds);
  // Reported before Destroy, while the pointer the manager looks for in its list is still valid.
  if (BrastilManager::Instance) BrastilManager::Instance->RemoveEnemyFromList(this);
  engine::Destroy(&gameObject());
}

void BrastilEnemy::PlayAttackAnimation() {
  if (animator) animator->Play("Attack");
}

void BrastilEnemy::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Goal")) return;
  engine::Log::Info(gameObject().name() + " が Goal に到達しました。");
  if (BrastilManager::Instance) BrastilManager::Instance->OnEnemyReachedGameOverSpot(this);
}

ENGINE_REGISTER_COMPONENT(BrastilEnemy)

}  // namespace brastil
