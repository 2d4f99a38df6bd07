/*
 * Tests sound in two ways: by measuring the samples the engine renders into a loopback capture,
 * and by reading the log of plays and the playing state. Time advances through the frame loop, so
 * durations are exact to about a frame and no test waits for real playback. The last part builds
 * WAV files byte by byte and loads them, from disk or straight from memory, to check decoding and
 * error messages.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/testing/engine_reset.h"

namespace {

using namespace engine;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::ResetEngineState();
    // One second of 440 Hz. Sources get only a raw pointer to it, and the fixture keeps it alive
    // through the reset in TearDown.
    tone = AudioClip::Tone("tone", 440.f, 1.f);
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override { engine::testing::ResetEngineState(); }

  std::unique_ptr<AudioClip> tone;
  AudioSource* source = nullptr;
  LogCapture log;
};

// Peak of the second half of the captured frames (gain changes ramp in over the first few milliseconds).
float SettledPeak(const std::vector<float>& stereo) {
  float p = 0;
  for (std::size_t i = stereo.size() / 2; i < stereo.size(); ++i) p = std::max(p, std::abs(stereo[i]));
  return p;
}

// Frequency of the left channel of captured stereo frames, from its rising zero crossings over the first
// `seconds` after the sound begins.
double MeasureFrequency(const std::vector<float>& stereo, double seconds) {
  const int rate = AudioSystem::loopbackFrequency();
  // Skips the silence before the sound starts. Samples are interleaved, so frame i has its left
  // sample at i * 2.
  std::size_t first = 0;
  while (first * 2 < stereo.size() && std::abs(stereo[first * 2]) < 1e-3f) ++first;
  const std::size_t frames = stereo.size() / 2;
  // The window is cut to what was captured, so a short capture is measured over fewer frames
  // instead of being read past its end.
  const std::size_t end = std::min(frames, first + static_cast<std::size_t>(seconds * rate));
  int crossings = 0;
  std::size_t firstCross = 0, lastCross = 0;
  for (std::size_t i = first + 1; i < end; ++i)
    if (stereo[(i - 1) * 2] < 0 && stereo[i * 2] >= 0) {
      if (crossings == 0) firstCross = i;
      lastCross = i;
      ++crossings;
    }
  // A single crossing spans no full period, and its frame distance of 0 would be a division by
  // zero below.
  if (crossings < 2) return 0;
  // N crossings enclose N - 1 periods. At a rate of 48000, three crossings spanning 200 frames
  // give 2 * 48000 / 200 = 480 Hz.
  return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(lastCross - firstCross);
}

// Looks at both channels of the whole capture, including the start, and gives 0 for an empty one.
float Peak(const std::vector<float>& stereo) {
  float p = 0;
  for (float s : stereo) p = std::max(p, std::abs(s));
  return p;
}

TEST_F(AudioTest, AOneShotAtPitchOneAndAHalfRendersAtOneAndAHalfTimesTheClipFrequency) {
  // Capture is switched on before the sound starts, so its beginning is in the buffer for
  // MeasureFrequency to find.
  AudioSystem::SetCapture(true);
  source->PlayOneShot(tone.get());
  FrameLoop::RunSeconds(0.4);
  ASSERT_TRUE(AudioSystem::IsOpen()) << "the loopback device did not open";
  EXPECT_NEAR(MeasureFrequency(AudioSystem::captured(), 0.3), 440.0, 2.0);

  FrameLoop::RunSeconds(1.0);  // let it end
  // Drops the first sound's samples; otherwise the measurement would begin at the 440 Hz tone
  // again.
  AudioSystem::ClearCapture();
  // Pitch scales playback speed, so 440 Hz is expected at 440 * 1.5 = 660 Hz.
  source->pitch = 1.5f;
  source->PlayOneShot(tone.get());
  FrameLoop::RunSeconds(0.4);
  EXPECT_NEAR(MeasureFrequency(AudioSystem::captured(), 0.3), 660.0, 3.0);
}

TEST_F(AudioTest, PitchShortensTheSoundAndIsPlayingFollowsIt) {
  auto half = AudioClip::Tone("half", 300.f, 0.5f);
  source->pitch = 2;
  source->clip = half.get();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  FrameLoop::RunSeconds(0.2);
  EXPECT_TRUE(source->isPlaying());
  FrameLoop::RunSeconds(0.1);  // 0.5 s of clip at double speed is over after 0.25 s
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
}

TEST_F(AudioTest, EveryPlayIsLoggedWithClipPitchAndTimeAndAMissingClipIsSkipped) {
  // Moves the clock away from zero, so the logged time of 0.5 can't be a default value.
  FrameLoop::RunSeconds(0.5);
  source->pitch = 1.3f;
  source->volume = 0.5f;
  // The source's volume and the call's own scale multiply: 0.5 * 0.5 = 0.25 in the log.
  source->PlayOneShot(tone.get(), 0.5f);
  // Adds no log entry and no warning, which is why four calls through a source or a point give
  // three plays.
  source->PlayOneShot(nullptr);
  source->clip = tone.get();
  source->Play();
  // A static call that goes through no source, so its entry has an empty source name.
  AudioSource::PlayClipAtPoint(tone.get(), {1, 2, 3}, 0.7f);
  const auto& plays = AudioLog::plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "tone");
  EXPECT_EQ(plays[0].source, "Speaker");
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.3f);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
  EXPECT_NEAR(plays[0].time, 0.5f, 0.02f);
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_FALSE(plays[1].oneShot);
  EXPECT_EQ(plays[2].source, "");
  EXPECT_EQ(AudioLog::Count("tone"), 3);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioTest, VolumeAndMuteScaleWhatIsRendered) {
  AudioSystem::SetCapture(true);
  source->PlayOneShot(tone.get());
  FrameLoop::RunSeconds(0.2);
  // Used as the reference level, so the volume check compares a ratio and does not depend on the
  // tone's own loudness.
  const float full = Peak(AudioSystem::captured());
  ASSERT_GT(full, 0.1f);
  source->Stop();
  // Runs a frame after Stop before clearing, so the rest of the old sound does not end up in the
  // next measurement.
  FrameLoop::RunFrames(1);
  AudioSystem::ClearCapture();
  source->volume = 0.5f;
  source->PlayOneShot(tone.get());
  FrameLoop::RunSeconds(0.2);
  EXPECT_NEAR(Peak(AudioSystem::captured()) / full, 0.5f, 0.02f);
  AudioSystem::ClearCapture();
  // Mutes the one-shot that is still playing. Its gain ramps down instead of jumping, so only the
  // second half of the capture is expected to be silent.
  source->mute = true;
  FrameLoop::RunSeconds(0.2);
  EXPECT_LT(SettledPeak(AudioSystem::captured()), 1e-3f);
}

TEST_F(AudioTest, StoppingDisablingOrDestroyingTheSourceEndsItsSounds) {
  source->clip = tone.get();
  source->loop = true;
  source->Play();
  source->PlayOneShot(tone.get());
  // Longer than the 1 s tone: the one-shot has ended by now and only the looping clip can keep the
  // source playing.
  FrameLoop::RunSeconds(1.5);
  EXPECT_TRUE(source->isPlaying());  // the looping clip goes on
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  source->set_enabled(false);
  EXPECT_FALSE(source->isPlaying());

  AudioSource* other = GameObject::Create("Other")->AddComponent<AudioSource>();
  other->PlayOneShot(tone.get());
  // A count of one also shows that Stop and disabling left none of the first source's sounds
  // behind.
  EXPECT_EQ(AudioSystem::PlayingCount(), 1);
  Destroy(&other->gameObject());
  // The count is checked after two frames, which give the destruction time to be carried out.
  FrameLoop::RunFrames(2);
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakePlaysTheClipWhenTheSourceIsEnabled) {
  GameObject* go = GameObject::Create("Jingle");
  // The object is inactive while the component is added, so the clip can be set before the source
  // is first enabled and plays on its own.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = tone.get();
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(AudioLog::Count("tone"), 1);
}

// Output choice is made once per process, so these run in their own test processes (ctest runs each alone).
TEST(AudioOutputChoice, SilentOutputStillTimesAndLogsEveryPlay) {
  engine::testing::ResetEngineState();
  LogCapture log;
  // Set before the first play, since the output is settled when sound is first needed.
  AudioSystem::set_output(AudioOutput::Silent);
  auto clip = AudioClip::Tone("beep", 500.f, 0.5f);
  AudioSource* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->pitch = 2;
  s->PlayOneShot(clip.get());
  EXPECT_FALSE(AudioSystem::IsOpen());
  EXPECT_TRUE(AudioSystem::IsSilent());
  // At pitch 2 the 0.5 s clip lasts 0.25 s. It is still playing at 0.2 s and over at 0.3 s,
  // although nothing is rendered.
  FrameLoop::RunSeconds(0.2);
  EXPECT_TRUE(s->isPlaying());
  FrameLoop::RunSeconds(0.1);  // 0.5 s at double speed
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioLog::Count("beep"), 1);
  EXPECT_TRUE(log.lines().empty());  // chosen, not a failure: no warning
  engine::testing::ResetEngineState();
}

TEST(AudioOutputChoice, ADeviceThatCannotOpenLogsOneWarningAndRunsSilent) {
  engine::testing::ResetEngineState();
  LogCapture log;
  AudioSystem::set_output(AudioOutput::Device);
  auto clip = AudioClip::Tone("beep", 500.f, 0.2f);
  AudioSource* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->PlayOneShot(clip.get());
  // The outcome depends on the machine: where a device does open, there is no failure to check and
  // the test is skipped.
  if (AudioSystem::IsOpen()) GTEST_SKIP() << "this machine has a sound device";
  // A second play after the failure must not repeat the warning, yet it is still logged, giving
  // one warning and two plays.
  s->PlayOneShot(clip.get());
  EXPECT_TRUE(AudioSystem::IsSilent());
  EXPECT_EQ(log.Count("Audio: no output device could be opened; sound is off"), 1);
  EXPECT_TRUE(s->isPlaying());
  FrameLoop::RunSeconds(0.3);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioLog::Count("beep"), 2);
  engine::testing::ResetEngineState();
}

// ---- WAV files ----------------------------------------------------------------------------------------------

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Stops at the terminator, so only the visible characters of the tag are written.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; tag[i]; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
// Builds a complete WAV image with a 16-byte format chunk followed by the data chunk. The
// arguments are written as given, without checks, so the tests can also make layouts that the
// parser must refuse.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> b;
  PutTag(b, "RIFF");
  // The RIFF size counts all that follows this field: "WAVE", the format chunk's header and body,
  // the data chunk's header and the samples. With 8 data bytes that is 44.
  Put32(b, 4 + 8 + 16 + 8 + static_cast<std::uint32_t>(data.size()));
  PutTag(b, "WAVEfmt ");
  Put32(b, 16);
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second: 22050 * 1 * 16 / 8 = 44100 for the mono file below. The next field is the
  // size of one frame, 2 bytes there.
  Put32(b, rate * channels * bits / 8);
  Put16(b, channels * bits / 8);
  Put16(b, bits);
  PutTag(b, "data");
  Put32(b, static_cast<std::uint32_t>(data.size()));
  for (std::uint8_t x : data) b.push_back(x);
  return b;
}

TEST(WavClips, SixteenBitAndFloatFilesLoadOnceThroughTheAssetDatabase) {
  engine::testing::ResetEngineState();
  LogCapture log;
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("motion_wav_" + std::to_string(::getpid()));
  fs::create_directories(root / "audio");
  std::vector<std::uint8_t> pcm;
  // The cast to unsigned keeps the bit pattern, so -32768 is written as 0x8000.
  for (std::int16_t s : {0, 16384, -32768, 32767}) Put16(pcm, static_cast<std::uint16_t>(s));
  auto mono = Wav(1, 1, 22050, 16, pcm);
  std::ofstream(root / "audio" / "pop.wav", std::ios::binary).write(reinterpret_cast<char*>(mono.data()),
                                                                    static_cast<std::streamsize>(mono.size()));
  std::vector<std::uint8_t> fl;
  for (float f : {0.25f, -0.5f, 1.f, 0.f}) {
    std::uint32_t u;
    // Copies the float's bits unchanged into an integer, so Put32 can write them in little-endian
    // order.
    std::memcpy(&u, &f, 4);
    Put32(fl, u);
  }
  // Format 3 is IEEE float, and 1, used above, is integer PCM.
  auto stereo = Wav(3, 2, 48000, 32, fl);
  std::ofstream(root / "audio" / "wide.wav", std::ios::binary).write(reinterpret_cast<char*>(stereo.data()),
                                                                     static_cast<std::streamsize>(stereo.size()));
  std::ofstream(root / "audio" / "bad.wav") << "not a sound";

  const std::string oldRoot = AssetDatabase::contentRoot();
  AssetDatabase::set_contentRoot(root.string());
  auto* pop = AssetDatabase::Load<AudioClip>("audio/pop.wav");
  // Loads the same path again; the equal pointers below show that the first clip is reused.
  auto* again = AssetDatabase::Load<AudioClip>("audio/pop.wav");
  auto* wide = AssetDatabase::Load<AudioClip>("audio/wide.wav");
  auto* bad = AssetDatabase::Load<AudioClip>("audio/bad.wav");
  AssetDatabase::set_contentRoot(oldRoot);

  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop, again);
  EXPECT_EQ(pop->name(), "pop");
  EXPECT_EQ(pop->frequency(), 22050);
  EXPECT_EQ(pop->channels(), 1);
  EXPECT_EQ(pop->samples(), 4);
  // Samples are divided by 32768, so -32768 becomes exactly -1 while 32767 stays just below 1.
  EXPECT_EQ(pop->data(), (std::vector<float>{0.f, 0.5f, -1.f, 32767.f / 32768.f}));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->channels(), 2);
  // Counts frames, not single values: four floats over two channels make 2, and the length is 2 /
  // 48000 s.
  EXPECT_EQ(wide->samples(), 2);
  EXPECT_FLOAT_EQ(wide->length(), 2.f / 48000.f);
  // The data stays interleaved, so index 1 is the right channel of the first frame.
  EXPECT_EQ(wide->data()[1], -0.5f);
  EXPECT_EQ(bad, nullptr);
  EXPECT_TRUE(log.Contains("audio/bad.wav: not a RIFF/WAVE file"));
  fs::remove_all(root);
  engine::testing::ResetEngineState();
}

TEST(WavClips, UnsupportedLayoutsFailWithAClearReason) {
  std::vector<std::uint8_t> pcm(8, 0);
  auto six = Wav(1, 6, 44100, 16, pcm);
  EXPECT_THROW(
      {
        try {
          AudioClip::ParseWav(six.data(), six.size());
        } catch (const ContentError& e) {
          EXPECT_STREQ(e.what(), "unsupported channel count 6 (mono or stereo only)");
          // Passes the error on after its text is checked; without this, EXPECT_THROW would see no
          // exception and fail.
          throw;
        }
      },
      ContentError);
  // Format 2 with 4-bit samples is neither integer PCM nor float. Only the type of the error is
  // checked here, not its text.
  auto adpcm = Wav(2, 1, 44100, 4, pcm);
  EXPECT_THROW(AudioClip::ParseWav(adpcm.data(), adpcm.size()), ContentError);
}

}  // namespace
