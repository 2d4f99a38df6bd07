// AudioSource: plays clips on an object. Sources are two-dimensional (no distance fall-off or panning).
//
// Play restarts the source's clip; PlayOneShot layers a clip over whatever plays, at the source's pitch and
// volume times `volumeScale`. Volume, pitch and mute apply to everything the source plays, also while it plays.
// A missing clip is skipped. Disabling the source, or deactivating or destroying its object, stops its sounds.
#pragma once

#include <boost/describe.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  float volume = 1;  ///< 0..1
  float pitch = 1;   ///< playback speed factor (1.5 plays faster and higher)
  bool loop = false;
  bool playOnAwake = true;  ///< plays `clip` whenever the source becomes enabled
  bool mute = false;
  float spatialBlend = 0;  ///< kept for content; sources play as 2D

  /// Plays `clip` from its start (stopping the previous play of the clip, not one-shots).
  void Play();
  /// Stops everything this source plays.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `c` once over whatever plays.
  void PlayOneShot(AudioClip* c, float volumeScale = 1);
  void PlayOneShot(const Ref<AudioClip>& c, float volumeScale = 1) { PlayOneShot(c.get(), volumeScale); }
  /// Whether the clip or a one-shot of this source is playing (paused counts as not playing).
  bool isPlaying() const;

  /// Plays `c` once at a point, on its own (not tied to any source).
  static void PlayClipAtPoint(AudioClip* c, Vector3 position, float volume = 1);

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "AudioSource"; }

  BOOST_DESCRIBE_CLASS(AudioSource, (Component), (clip, volume, pitch, loop, playOnAwake, mute, spatialBlend), (), ())
};

/// The ears of the scene; its volume scales every sound.
class AudioListener : public Component {
 public:
  /// Master volume, 0..1.
  static float volume();
  static void set_volume(float v);

  std::string TypeName() const override { return "AudioListener"; }
  BOOST_DESCRIBE_CLASS(AudioListener, (Component), (), (), ())
};

}  // namespace engine
