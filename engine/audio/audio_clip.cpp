/*
 * Turns WAV bytes, generated tones or raw floats into clips of interleaved float samples. The WAV
 * loader registers itself with the asset database at startup; a load reads the whole file, walks
 * its chunks, converts the samples and ends in Create, as a tone does. Create is where channel
 * count, frequency and sample count are made consistent.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/detail/mixer.h"
#include "engine/content/assets.h"

namespace engine {

namespace {

std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

[[maybe_unused]] const bool kWavLoader = [] {
  AssetDatabase::RegisterLoader(".wav", [](const std::string& fullPath) -> std::unique_ptr<Asset> {
    return AudioClip::LoadWav(fullPath);
  });
  return true;
}();

}  // namespace

// Voices and the device buffer refer to this clip, so the mixer must let go of it before the
// samples are freed.
AudioClip::~AudioClip() { audio_internal::ForgetClip(*this); }

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  auto c = std::make_unique<AudioClip>();
  c->set_name(std::move(name));
  // Anything but 2 channels becomes mono, and a frequency of zero or less becomes 44100.
  c->channels_ = channels == 2 ? 2 : 1;
  c->frequency_ = frequency > 0 ? frequency : 44100;
  c->data_ = std::move(samples);
  // Drops a trailing partial frame: 7 stereo samples become 7 / 2 * 2 = 6.
  c->data_.resize(c->data_.size() / c->channels_ * c->channels_);
  return c;
}

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, float hz, float seconds, int frequency,
                                           float amplitude) {
  // A negative duration gives an empty clip.
  const int n = std::max(0, static_cast<int>(std::lround(seconds * frequency)));
  std::vector<float> s(n);
  // Phase step per sample in radians; 441 Hz at 44100 samples per second repeats every 100
  // samples.
  const double w = 2.0 * 3.14159265358979323846 * hz / frequency;
  for (int i = 0; i < n; ++i) s[i] = amplitude * static_cast<float>(std::sin(w * i));
  return Create(std::move(name), std::move(s), 1, frequency);
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw ContentError("cannot open the file");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseWav(bytes.data(), bytes.size());
}

std::unique_ptr<AudioClip> AudioClip::ParseWav(const std::uint8_t* d, std::size_t size) {
  if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
    throw ContentError("not a RIFF/WAVE file");
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* pcm = nullptr;
  std::size_t pcmSize = 0;
  std::size_t pos = 12;
  // The chunks may come in either order because conversion waits until the walk is over. Unknown
  // chunks are skipped, and a repeated chunk replaces the earlier one.
  while (pos + 8 <= size) {
    const std::uint32_t len = U32(d + pos + 4);
    const std::uint8_t* body = d + pos + 8;
    // Bytes really present after the chunk header; the length the file declares may be larger.
    const std::size_t avail = size - pos - 8;
    if (std::memcmp(d + pos, "fmt ", 4) == 0) {
      if (len < 16 || avail < 16) throw ContentError("short fmt chunk");
      format = U16(body);
      channels = U16(body + 2);
      rate = U32(body + 4);
      bits = U16(body + 14);
      // The extensible format keeps its real format code in the first two bytes of the subformat
      // field, at offset 24.
      if (format == kFormatExtensible && len >= 26 && avail >= 26) format = U16(body + 24);
    } else if (std::memcmp(d + pos, "data", 4) == 0) {
      pcm = body;
      pcmSize = std::min<std::size_t>(len, avail);  // a truncated file keeps what it has
    }
    // Chunk bodies are padded to an even size, so a 5-byte body moves on by 8 + 5 + 1 = 14.
    pos += 8 + len + (len & 1);
  }
  if (!format) throw ContentError("no fmt chunk");
  if (!pcm) throw ContentError("no data chunk");
  if (channels != 1 && channels != 2)
    throw ContentError("unsupported channel count " + std::to_string(channels) + " (mono or stereo only)");
  if (rate == 0) throw ContentError("sample rate 0");
  const bool isFloat = format == kFormatFloat && bits == 32;
  if (!(format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
    throw ContentError("unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                       " bits");
  const std::size_t bytesPer = bits / 8;
  // Counts single samples, not frames, and leaves out a cut-off last sample.
  const std::size_t n = pcmSize / bytesPer;
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = pcm + i * bytesPer;
    float v = 0;
    if (isFloat) {
      std::memcpy(&v, p, 4);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 192 becomes 0.5.
      v = (static_cast<int>(p[0]) - 128) / 128.f;
    } else if (bits == 16) {
      v = static_cast<std::int16_t>(U16(p)) / 32768.f;
    } else if (bits == 24) {
      std::int32_t s = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign of bit 23: 0xFFFFFF becomes -1 instead of 16777215.
      if (s & 0x800000) s -= 0x1000000;
      v = s / 8388608.f;
    } else {
      v = static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
    out[i] = v;
  }
  return Create("", std::move(out), channels, static_cast<int>(rate));
}

}  // namespace engine
