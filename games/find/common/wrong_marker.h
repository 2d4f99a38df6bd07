// The wrong-move marker of the find games, one rule for every member that shows it: the marker pops up with the
// wrong sound (scale 0 to 0.75 over 0.5 s, OutBack, scaled time) and is hidden 0.75 s later in real time.
//
// Each call schedules its own hide and nothing cancels it, so a second call less than 0.75 s after the first is
// hidden by the first call's timer. Without a marker nothing happens (no sound either).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace find {

/// Seconds of real time the marker stays up.
inline constexpr float kWrongMarkerShowSeconds = 0.75f;

/// Shows `marker`, plays `wrongSound` once on `audioSource` (each when set) and schedules the hide.
void ShowWrongMarker(const engine::Ref<engine::GameObject>& marker, const engine::Ref<engine::AudioSource>& audioSource,
                     const engine::Ref<engine::AudioClip>& wrongSound);

}  // namespace find
