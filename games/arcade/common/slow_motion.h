// SlowMotion: a hit stressed by a moment of slow game time.
//
// The routine sets the global time scale to the slow value, waits a stretch of real (unscaled) seconds and then
// sets the game's running time scale again: 1 in most games, 1.5 in BALL and Knife, which run faster. The running
// scale is a setting of the copy, never read back from the clock, so a second hit inside the first one's wait
// (which would read the slow value) still restores the real speed: the first routine's restore then ends the slow
// motion early and the second restores once more at its own end. Every scaled timer, tween and physics step of
// the scene slows with it.
#pragma once

#include "engine/core/routine.h"

namespace arcade {

struct SlowMotionSettings {
  float slowScale = 0.1f;       ///< time scale during the slow motion
  float realSeconds = 0.5f;     ///< its length, real seconds
  float runningScale = 1.f;     ///< the game's running time scale, restored at the end
  float leadInRealSeconds = 0;  ///< real seconds at the current scale before slowing (Kesmor's enemies)

  /// @name The copies of the games
  ///@{
  /// The hit-reacting carry players of Pet Salon, Vending and Gorvandel; also BrastilManager and ObstaclesDuck.
  static SlowMotionSettings CarryPlayer() { return {0.1f, 0.5f, 1.f, 0}; }
  /// BALL and Knife, which run at 1.5.
  static SlowMotionSettings FastCarryPlayer() { return {0.1f, 0.5f, 1.5f, 0}; }
  /// DUCK: Chicks and SharkActivator (1.5 s), ObstacleActivator (0.75 s).
  static SlowMotionSettings Duck(float realSeconds) { return {0.1f, realSeconds, 1.f, 0}; }
  /// Kesmor's enemies: 0.01 s at the current scale, then 0.05 for 0.5 s.
  static SlowMotionSettings KesmorEnemy() { return {0.05f, 0.5f, 1.f, 0.01f}; }
  ///@}
};

class SlowMotion {
 public:
  /// Plays one slow motion; start it with StartRoutine (or await it to run a follow-up after the restore).
  static engine::Routine Play(SlowMotionSettings settings);
};

}  // namespace arcade
