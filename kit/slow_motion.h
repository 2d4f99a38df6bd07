// SlowMotion: a hit stressed by a moment of slow game time.
//
// The routine sets the global time scale to the slow value, waits a stretch of real (unscaled) seconds and then
// sets the game's running time scale again: 1 in most games, more in the games that run faster. The running
// scale is a setting of the copy, never read back from the clock, so a second hit inside the first one's wait
// (which would read the slow value) still restores the real speed: the first routine's restore then ends the slow
// motion early and the second restores once more at its own end. Every scaled timer, tween and physics step of
// the scene slows with it.
#pragma once

#include "engine/core/routine.h"

namespace kit {

/// The defaults are the slow motion of a hit-reacting carry player; a game with other values builds its own.
struct SlowMotionSettings {
  float slowScale = 0.1f;       ///< time scale during the slow motion
  float realSeconds = 0.5f;     ///< its length, real seconds
  float runningScale = 1.f;     ///< the game's running time scale, restored at the end
  float leadInRealSeconds = 0;  ///< real seconds at the current scale before slowing
};

class SlowMotion {
 public:
  /// Plays one slow motion; start it with StartRoutine (or await it to run a follow-up after the restore).
  static engine::Routine Play(SlowMotionSettings settings);
};

}  // namespace kit
