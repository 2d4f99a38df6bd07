/*
 * Fits the shared interval launcher to this game through its hooks, adding the faster time scale,
 * the attack animation and a permanent stop.
 */
#include "games/action/morquin/bomb_spawner.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace morquin {

ENGINE_REGISTER_COMPONENT(BombSpawner)

kit::IntervalLauncherSettings BombSpawner::LaunchRules() const {
  return {.pulseUpTime = 0.1f, .setsFrameRate = false, .remembersScale = true, .shapesLaunch = true};
}

void BombSpawner::Start() {
  engine::Time::set_timeScale(kGameTimeScale);
  if (playerObject) playerAnimator = playerObject->GetComponent<engine::Animator>();
  if (!playerAnimator) engine::Log::Warning(kMissingAnimator);
  kit::IntervalLauncher::Start();
}

void BombSpawner::StopSpawning() {
  // The flag makes CanLaunch refuse further launches, while CancelInvoke drops the ones already
  // scheduled.
  isGameOver = true;
  CancelInvoke(kLaunchMethod);
}

void BombSpawner::OnLaunched(engine::GameObject&) {
  if (playerAnimator) playerAnimator->Play(kAttackState);
}

}  // namespace morquin
