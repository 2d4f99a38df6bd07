/*
 * Turns component calls into voice operations of the mixer, which owns the sounds; the source
 * itself holds only its settings and a clip reference. Enabling may start the clip through Play,
 * and disabling goes through Stop, so it silences one-shots too.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/detail/mixer.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace engine {

void AudioSource::Play() {
  // Only the main voice is stopped, so one-shots ring on. This happens even when no clip is set,
  // which leaves the source without a main voice.
  audio_internal::StopVoices(this, true);
  if (AudioClip* c = clip.get()) audio_internal::StartVoice(this, *c, false, loop, 1.f);
}

void AudioSource::Stop() { audio_internal::StopVoices(this, false); }
void AudioSource::Pause() { audio_internal::PauseMain(this, true); }
void AudioSource::UnPause() { audio_internal::PauseMain(this, false); }

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
  if (!c) return;
  audio_internal::StartVoice(this, *c, true, false, volumeScale);
}

bool AudioSource::isPlaying() const { return audio_internal::IsPlaying(this); }

void AudioSource::PlayClipAtPoint(AudioClip* c, Vector3, float v) {
  if (!c) return;
  audio_internal::StartVoice(nullptr, *c, true, false, v);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

float AudioListener::volume() { return audio_internal::ListenerVolume(); }
void AudioListener::set_volume(float v) { audio_internal::SetListenerVolume(std::clamp(v, 0.f, 1.f)); }

ENGINE_REGISTER_COMPONENT(AudioSource)
ENGINE_REGISTER_COMPONENT(AudioListener)

}  // namespace engine
