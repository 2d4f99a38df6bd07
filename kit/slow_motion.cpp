/*
 * Slows global game time for a moment, then restores it.
 */
#include "kit/slow_motion.h"

#include "engine/core/time.h"

namespace kit {

engine::Routine SlowMotion::Play(SlowMotionSettings settings) {
  if (settings.leadInRealSeconds > 0) co_await engine::RealSeconds(settings.leadInRealSeconds);
  engine::Time::set_timeScale(settings.slowScale);
  // On scaled time at 0.1, this 0.5 s wait would last 5 s.
  co_await engine::RealSeconds(settings.realSeconds);
  engine::Time::set_timeScale(settings.runningScale);
}

}  // namespace kit
