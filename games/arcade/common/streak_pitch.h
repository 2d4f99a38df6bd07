// StreakPitch: a one-shot sound whose pitch steps while it repeats within a second.
//
// A play within 1 s of the previous one continues the streak: the count rises by one and, unless it thereby
// reaches 50 (which returns the pitch to the start and the count to 0), the pitch moves one step. A pause over 1 s
// starts again at the start pitch with a count of 0. Pick-ups start at 0.5 and climb by 0.1 without limit; station
// set sounds start at 1.5 (1 at the Grumbel van) and fall by 0.1 to a floor of 0.5. The state (time of the last
// play, pitch, count) lives in the owning component's fields, which start at 0, 1 and 0, so a play within the
// first second continues from pitch 1.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace arcade {

struct StreakPitch {
  /// Seconds of game time within which a play continues the streak.
  static constexpr float kWindow = 1.f;
  /// Count at which a streak starts over.
  static constexpr int kResetCount = 50;

  float startPitch = 0.5f;  ///< pitch after a pause or a reset
  float step = 0.1f;        ///< change per continued play (negative falls)
  float floor = 0.f;        ///< lowest pitch a falling streak reaches

  /// Pick-ups: from 0.5, up by 0.1.
  static StreakPitch PickUp() { return {0.5f, 0.1f, 0.f}; }
  /// Station sets: from `start`, down by 0.1 to 0.5.
  static StreakPitch StationSet(float start) { return {start, -0.1f, 0.5f}; }

  /// Advances the streak for a play at `now` (scaled game seconds) and answers the pitch to play at.
  float Next(float now, float& lastTime, float& pitch, int& streak) const;
  /// Next at the current game time, then sets the source's pitch and plays the clip once over it; without a
  /// source the streak still advances.
  void Play(engine::AudioSource* source, engine::AudioClip* clip, float& lastTime, float& pitch, int& streak) const;
};

}  // namespace arcade
