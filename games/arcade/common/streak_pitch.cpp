/*
 * Steps a repeating sound's pitch, with the streak's state held in the caller's variables and
 * passed by reference.
 */
#include "games/arcade/common/streak_pitch.h"

#include <algorithm>

#include "engine/core/time.h"

namespace arcade {

float StreakPitch::Next(float now, float& lastTime, float& pitch, int& streak) const {
  if (now - lastTime <= kWindow) {
    ++streak;
    if (streak >= kResetCount) {
      pitch = startPitch;
      streak = 0;
    } else {
      pitch += step;
      // A rising streak skips the clamp. Falling from 1.5 by 0.1, the tenth step reaches 0.5 and
      // later ones stay there.
      if (step < 0) pitch = std::max(pitch, floor);
    }
  } else {
    pitch = startPitch;
    streak = 0;
  }
  lastTime = now;
  return pitch;
}

void StreakPitch::Play(engine::AudioSource* source, engine::AudioClip* clip, float& lastTime, float& pitch,
                       int& streak) const {
  Next(engine::Time::time(), lastTime, pitch, streak);
  if (!source) return;
  source->pitch = pitch;
  source->PlayOneShot(clip);
}

}  // namespace arcade
