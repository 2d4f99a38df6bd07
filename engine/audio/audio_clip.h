// Audio clips: sampled sound held in memory, loaded once from a WAV file of the content or made in code.
//
// Samples are floats in [-1, 1], interleaved by channel (1 or 2 channels). WAV files may hold 8, 16, 24 or
// 32-bit integer PCM or 32-bit float samples; anything else fails the load with a clear message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/registry.h"

namespace engine {

class AudioClip : public Asset {
 public:
  AudioClip() = default;
  ~AudioClip() override;

  /// A clip of `samples` (interleaved), `channels` 1 or 2, at `frequency` samples per second.
  static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);
  /// A mono sine tone of `hz` for `seconds`, peak `amplitude`.
  static std::unique_ptr<AudioClip> Tone(std::string name, float hz, float seconds, int frequency = 44100,
                                         float amplitude = 0.5f);
  /// Reads a RIFF/WAVE file; throws ContentError naming what is wrong.
  static std::unique_ptr<AudioClip> LoadWav(const std::string& fullPath);
  /// Reads a RIFF/WAVE image from memory; throws ContentError.
  static std::unique_ptr<AudioClip> ParseWav(const std::uint8_t* data, std::size_t size);

  /// Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.f; }
  /// Sample frames (one per channel group).
  int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  const std::vector<float>& data() const { return data_; }

  std::string TypeName() const override { return "AudioClip"; }

  /// Backend buffer handle, made on first play (internal).
  std::uint32_t backendBuffer = 0;

 private:
  std::vector<float> data_;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
