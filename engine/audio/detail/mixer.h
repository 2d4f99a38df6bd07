// Internals of the audio module: the mixer that owns every playing voice and the OpenAL device.
// Not for use outside engine/audio.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class AudioClip;
class AudioSource;

namespace audio_internal {

/// Starts a voice of `clip` for `owner` (null for a clip at a point); `oneShot` voices layer, the main one
/// replaces the previous main voice.
void StartVoice(AudioSource* owner, AudioClip& clip, bool oneShot, bool loop, float volumeScale);
/// Stops every voice of `owner` (main only when `mainOnly`).
void StopVoices(const AudioSource* owner, bool mainOnly);
void PauseMain(const AudioSource* owner, bool paused);
bool IsPlaying(const AudioSource* owner);
/// Stops the clip's voices and frees its buffer (the clip is going away).
void ForgetClip(AudioClip& clip);
void SetListenerVolume(float v);
float ListenerVolume();

}  // namespace audio_internal
}  // namespace engine
