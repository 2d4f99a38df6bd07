/*
 * Sets the launch rules that tell the two launchers apart; the launching itself is inherited.
 */
#include "games/action/pelvask/spawners.h"

#include "engine/core/time.h"

namespace pelvask {

ENGINE_REGISTER_COMPONENT(BulletSpawner)
ENGINE_REGISTER_COMPONENT(PooSpawner)

kit::IntervalLauncherSettings BulletSpawner::LaunchRules() const {
  return {.pulseUpTime = 0.1f, .setsFrameRate = false, .remembersScale = true, .shapesLaunch = true};
}

void BulletSpawner::Start() {
  // The scale is restored before the base class starts, because its launch interval is counted in
  // scaled time.
  engine::Time::set_timeScale(1);
  kit::IntervalLauncher::Start();
}

kit::IntervalLauncherSettings PooSpawner::LaunchRules() const {
  return {.pulseUpTime = 0, .setsFrameRate = false, .remembersScale = false, .shapesLaunch = false};
}

}  // namespace pelvask
