// The mixer: every playing voice, the OpenAL Soft device, the loopback render and the play log.
// The only file of the engine that sees OpenAL.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace audio_internal {
namespace {

// Used both to set up the loopback context and to turn elapsed time into frames, so the two always
// agree.
constexpr int kLoopbackFrequency = 44100;
// Longest stretch rendered in one call; longer gaps are rendered in pieces.
constexpr std::int64_t kMaxRenderFrames = kLoopbackFrequency;

// One sound being played. With a nonzero `source` OpenAL plays and times it; with 0 it is silent
// and `played` decides when it ends. `done` marks it for removal by the next Update.
struct Voice {
  Ref<AudioSource> owner;
  bool hasOwner = false;
  AudioClip* clip = nullptr;  // a clip going away stops its voices first (ForgetClip)
  bool oneShot = false;
  bool loop = false;
  float volumeScale = 1;
  ALuint source = 0;
  bool paused = false;
  bool done = false;
  double played = 0;  // clip seconds played, for silent timing
};

// The state shared by all voices, reached through Get. The device is opened on the first Start,
// not here, so the output can still be chosen before anything plays.
struct Mixer {
  AudioOutput output = AudioOutput::Loopback;
  bool tried = false;
  bool open = false;
  bool silent = false;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  std::int64_t baseMicros = 0;  // real clock when rendering started
  std::int64_t renderedFrames = 0;
  bool capture = false;
  std::vector<float> captured;
  std::vector<float> scratch;
  std::vector<Voice> voices;
  float listenerVolume = 1;
  std::vector<AudioPlayRecord> log;
  std::vector<AudioClip*> buffered;  // clips holding a device buffer

  // The hooks are added once, when Get first makes the mixer.
  Mixer() {
    FrameLoop::AddHook(FramePhase::EndOfFrame, 100, [] { Get().Update(); });
    World::AddResetHandler([] { Get().Reset(); });
  }

  // Never destroyed: clips are assets that live until the process ends and may still talk to it.
  static Mixer& Get() {
    static Mixer* m = new Mixer;
    return *m;
  }

  // Failure leaves `tried` set, so the warning appears once and later plays run silently without
  // another attempt to open a device.
  void Fail(const std::string& why) {
    silent = true;
    Log::Warning("Audio: " + why + "; sound is off");
  }

  void EnsureDevice() {
    if (tried) return;
    tried = true;
    if (output == AudioOutput::Silent) {
      silent = true;
      return;
    }
    if (output == AudioOutput::Device) {
      device = alcOpenDevice(nullptr);
      if (!device) return Fail("no output device could be opened");
      context = alcCreateContext(device, nullptr);
    } else {
      // The loopback functions are an extension of OpenAL Soft and have to be looked up by name at
      // run time.
      if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return Fail("the loopback device is not available");
      auto openLoopback =
          reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
      auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
          alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
      render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
      if (!openLoopback || !supported || !render) return Fail("the loopback device is not available");
      device = openLoopback(nullptr);
      if (!device) return Fail("the loopback device could not be opened");
      if (!supported(device, kLoopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        device = nullptr;
        return Fail("the loopback device cannot render stereo floats");
      }
      const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                              ALC_FREQUENCY, kLoopbackFrequency, 0};
      context = alcCreateContext(device, attrs);
    }
    if (!context || !alcMakeContextCurrent(context)) {
      if (context) alcDestroyContext(context);
      alcCloseDevice(device);
      device = nullptr;
      context = nullptr;
      return Fail("no audio context could be made");
    }
    // Volume comes from the gains alone: no distance model, and Start pins each source to the
    // listener's position.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, listenerVolume);
    open = true;
    // Rendering counts from this moment, so time that passed before the device opened is not
    // rendered as a long silence.
    baseMicros = Time::realMicros();
    renderedFrames = 0;
    // Closed before the clips (assets) are destroyed at exit; they then have nothing left to free.
    static const bool closeAtExit = [] { return std::atexit([] { Get().Close(); }) == 0; }();
    (void)closeAtExit;
  }

  // Order matters: OpenAL refuses to delete a buffer that a source still uses, so the voices go
  // first, then the buffers, and the context and device last. Does nothing when no device is open.
  void Close() {
    if (!open) return;
    for (auto& v : voices) Release(v);
    voices.clear();
    for (AudioClip* c : buffered) {
      ALuint b = c->backendBuffer;
      alDeleteBuffers(1, &b);
      // Clearing the handle makes the next play upload the clip again to whichever device is open
      // then.
      c->backendBuffer = 0;
    }
    buffered.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    open = false;
  }

  // Uploads the clip once and reuses the buffer for later plays. Returns 0 on failure, and Start
  // then leaves the voice without a source, timed silently.
  ALuint Buffer(AudioClip& clip) {
    if (clip.backendBuffer) return clip.backendBuffer;
    std::vector<std::int16_t> pcm(clip.data().size());
    // Clamping comes first because a sample beyond 1 would overflow 16 bits; 1.5 is stored as
    // 32767 and -1 as -32767.
    for (std::size_t i = 0; i < pcm.size(); ++i)
      pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(clip.data()[i], -1.f, 1.f) * 32767.f));
    ALuint b = 0;
    // Clears any older error, so the check below sees only the result of this call.
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &b);
      return 0;
    }
    clip.backendBuffer = b;
    buffered.push_back(&clip);
    return b;
  }

  static float PitchOf(const Voice& v) {
    const AudioSource* s = v.owner.get();
    // OpenAL accepts only positive pitches, so zero or negative ones play at 0.01. A voice without
    // a live owner plays at pitch 1.
    return std::max(0.01f, s ? s->pitch : 1.f);
  }
  static float GainOf(const Voice& v) {
    const AudioSource* s = v.owner.get();
    if (!s) return v.volumeScale;
    // A source volume of 0.5 with a scale of 0.8 gives 0.4. Negative volumes count as 0, since a
    // gain may not be negative.
    return s->mute ? 0.f : std::max(0.f, s->volume) * v.volumeScale;
  }

  // Stops the voice and detaches its buffer so that the buffer can be deleted. The voice stays in
  // the list, which lets callers release while looping over it; calling this twice is harmless.
  void Release(Voice& v) {
    if (v.source) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      alDeleteSources(1, &v.source);
      v.source = 0;
    }
    v.done = true;
  }

  bool Playing(const Voice& v) const {
    if (v.done || v.paused) return false;
    // A silent voice counts as playing until Update has timed it out.
    if (!v.source) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
  }

  // Starts and logs a voice even when there is no sound output, so play counts and durations can
  // still be observed in silent mode.
  void Start(AudioSource* owner, AudioClip& clip, bool oneShot, bool loop, float volumeScale) {
    EnsureDevice();
    Voice v;
    v.owner = owner;
    v.hasOwner = owner != nullptr;
    v.clip = &clip;
    v.oneShot = oneShot;
    v.loop = loop;
    v.volumeScale = volumeScale;
    if (open && !clip.data().empty()) {
      if (ALuint b = Buffer(clip)) {
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
          v.source = 0;
        } else {
          alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
          alSource3f(v.source, AL_POSITION, 0, 0, 0);
          alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
          alSourcei(v.source, AL_BUFFER, static_cast<ALint>(b));
          alSourcef(v.source, AL_GAIN, GainOf(v));
          alSourcef(v.source, AL_PITCH, PitchOf(v));
          alSourcePlay(v.source);
        }
      }
    }
    // An empty clip has nothing to play and ends at once, though its play is still logged. A
    // looping one stays until it is stopped.
    if (clip.data().empty() && !loop) v.done = true;
    AudioPlayRecord r;
    r.clip = clip.name();
    r.source = owner ? owner->gameObject().name() : "";
    r.pitch = owner ? owner->pitch : 1.f;
    // The log takes the owner's values as set, without mute or the limits of GainOf and PitchOf.
    r.volume = owner ? owner->volume * volumeScale : volumeScale;
    r.time = Time::time();
    r.realTime = Time::unscaledTime();
    r.oneShot = oneShot;
    log.push_back(std::move(r));
    voices.push_back(std::move(v));
  }

  // Runs at the end of each frame: first applies the owners' current volume and pitch, then
  // renders, then drops finished voices. A sound that ends within this frame's rendering is
  // therefore gone in the same frame.
  void Update() {
    const float realDt = Time::unscaledDeltaTime();
    for (auto& v : voices) {
      if (v.done) continue;
      // The owner existed and has been destroyed, which ends its sound. Voices started without an
      // owner have `hasOwner` false and play on.
      if (v.hasOwner && !v.owner) {
        Release(v);
        continue;
      }
      if (v.source) {
        alSourcef(v.source, AL_GAIN, GainOf(v));
        alSourcef(v.source, AL_PITCH, PitchOf(v));
      } else if (!v.paused) {
        // Counts clip seconds from unscaled time: at pitch 2 a frame of 0.1 seconds adds 0.2, so a
        // clip of one second ends after about half a second.
        v.played += static_cast<double>(realDt) * PitchOf(v);
        if (!v.loop && v.clip && v.played >= v.clip->length()) v.done = true;
      }
    }
    if (open && render) Render();
    for (auto& v : voices)
      if (!v.done && v.source && !v.paused && !Playing(v)) Release(v);
    std::erase_if(voices, [](const Voice& v) { return v.done; });
  }

  void Render() {
    // Computed from the total elapsed time rather than per frame, so rounding does not add up.
    // 16667 microseconds give 735 frames; the lost fraction is picked up later.
    const std::int64_t target = (Time::realMicros() - baseMicros) * kLoopbackFrequency / 1000000;
    while (renderedFrames < target) {
      const std::int64_t n = std::min(target - renderedFrames, kMaxRenderFrames);
      // Two floats per frame, left and right.
      scratch.resize(static_cast<std::size_t>(n) * 2);
      render(device, scratch.data(), static_cast<ALCsizei>(n));
      if (capture) captured.insert(captured.end(), scratch.begin(), scratch.end());
      renderedFrames += n;
    }
  }

  // Returns the mixer to its starting state for a fresh world. An open loopback device is kept
  // along with the uploaded buffers, so clips need no new upload.
  void Reset() {
    for (auto& v : voices) Release(v);
    voices.clear();
    if (output != AudioOutput::Loopback) {  // a fresh engine starts on the default output
      Close();
      output = AudioOutput::Loopback;
      tried = false;
      silent = false;
    }
    log.clear();
    captured.clear();
    capture = false;
    listenerVolume = 1;
    if (open) alListenerf(AL_GAIN, 1);
    // The clock base and the frame count must restart together; a zero count with the old base
    // would render all the earlier time again.
    baseMicros = Time::realMicros();
    renderedFrames = 0;
  }
};

}  // namespace

void StartVoice(AudioSource* owner, AudioClip& clip, bool oneShot, bool loop, float volumeScale) {
  Mixer& m = Mixer::Get();
  // An owner has at most one main voice, so a new one replaces it, while one-shots overlap freely.
  if (!oneShot) StopVoices(owner, true);
  m.Start(owner, clip, oneShot, loop, volumeScale);
}

// With `mainOnly` the owner's one-shots keep playing. Released voices remain in the list until the
// next Update.
void StopVoices(const AudioSource* owner, bool mainOnly) {
  for (auto& v : Mixer::Get().voices)
    if (v.hasOwner && v.owner.raw() == owner && !v.done && (!mainOnly || !v.oneShot)) Mixer::Get().Release(v);
}

// Affects the main voice only; one-shots play on. Voices already in the wanted state are skipped
// because playing an OpenAL source that is already playing restarts it from the beginning. A voice
// without a source just stops or resumes its timing.
void PauseMain(const AudioSource* owner, bool paused) {
  for (auto& v : Mixer::Get().voices)
    if (v.hasOwner && v.owner.raw() == owner && !v.done && !v.oneShot && v.paused != paused) {
      v.paused = paused;
      if (v.source) {
        if (paused)
          alSourcePause(v.source);
        else
          alSourcePlay(v.source);
      }
    }
}

bool IsPlaying(const AudioSource* owner) {
  const Mixer& m = Mixer::Get();
  for (const auto& v : m.voices)
    if (v.hasOwner && v.owner.raw() == owner && m.Playing(v)) return true;
  return false;
}

// Voices are released before the buffer is deleted, since an attached buffer cannot be deleted.
// Clearing `v.clip` matters because the voice can outlast the clip until the next Update.
void ForgetClip(AudioClip& clip) {
  Mixer& m = Mixer::Get();
  for (auto& v : m.voices)
    if (v.clip == &clip) {
      m.Release(v);
      v.clip = nullptr;
    }
  if (clip.backendBuffer && m.open) {
    ALuint b = clip.backendBuffer;
    alDeleteBuffers(1, &b);
  }
  clip.backendBuffer = 0;
  // Otherwise Close would later follow a pointer to a destroyed clip.
  std::erase(m.buffered, &clip);
}

void SetListenerVolume(float v) {
  Mixer& m = Mixer::Get();
  // Kept even with no device open; EnsureDevice applies it on opening.
  m.listenerVolume = v;
  if (m.open) alListenerf(AL_GAIN, v);
}

float ListenerVolume() { return Mixer::Get().listenerVolume; }

}  // namespace audio_internal

// ---- AudioSystem and AudioLog -------------------------------------------------------------------------------

using audio_internal::Mixer;

// Stops every sound and closes the current device; the new output opens on the next play. Choosing
// the current output changes nothing, so it does not retry one that failed. The play log and
// captured samples are kept.
void AudioSystem::set_output(AudioOutput output) {
  Mixer& m = Mixer::Get();
  if (m.output == output) return;
  m.Close();
  // Close returns early when no device is open, so silent voices have to be ended here.
  for (auto& v : m.voices) m.Release(v);
  m.voices.clear();
  m.output = output;
  m.tried = false;
  m.silent = false;
}
AudioOutput AudioSystem::output() { return Mixer::Get().output; }
bool AudioSystem::IsOpen() { return Mixer::Get().open; }
bool AudioSystem::IsSilent() { return Mixer::Get().silent; }
int AudioSystem::loopbackFrequency() { return audio_internal::kLoopbackFrequency; }
void AudioSystem::SetCapture(bool on) { Mixer::Get().capture = on; }
// A reference to the live buffer of interleaved stereo floats, which later rendering extends and a
// reset empties.
const std::vector<float>& AudioSystem::captured() { return Mixer::Get().captured; }
void AudioSystem::ClearCapture() { Mixer::Get().captured.clear(); }
// Counts voices with and without a source, but not paused ones.
int AudioSystem::PlayingCount() {
  const Mixer& m = Mixer::Get();
  return static_cast<int>(
      std::count_if(m.voices.begin(), m.voices.end(), [&](const auto& v) { return m.Playing(v); }));
}

const std::vector<AudioPlayRecord>& AudioLog::plays() { return Mixer::Get().log; }
int AudioLog::Count(const std::string& clip) {
  const auto& log = Mixer::Get().log;
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& r) { return r.clip == clip; }));
}
// Returns copies in play order, which stay valid after the log is cleared, unlike the reference
// from plays().
std::vector<AudioPlayRecord> AudioLog::PlaysOf(const std::string& clip) {
  std::vector<AudioPlayRecord> out;
  for (const auto& r : Mixer::Get().log)
    if (r.clip == clip) out.push_back(r);
  return out;
}
void AudioLog::Clear() { Mixer::Get().log.clear(); }

}  // namespace engine
