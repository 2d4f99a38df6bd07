/*
 * Each entry with an enemy gets its own routine on this component, so the delays all count from
 * the same start instead of adding up.
 */
#include "games/action/talvesk/enemy_activator.h"

namespace talvesk {

void EnemyActivator::Start() {
  for (const EnemyActivation& entry : enemyList) {
    if (!entry.enemyObject) continue;
    entry.enemyObject->SetActive(false);
    StartRoutine(ActivateLater(entry.enemyObject, entry.activationDelay));
  }
}

engine::Routine EnemyActivator::ActivateLater(engine::Ref<engine::GameObject> enemy, float delay) {
  co_await engine::Seconds(delay);
  // The enemy may be destroyed during the wait.
  if (enemy) enemy->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(EnemyActivator)

}  // namespace talvesk
