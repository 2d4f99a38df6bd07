// Audio output and the play log.
//
// Sound goes out through OpenAL Soft. Headless runs and tests render through its loopback device, advanced by
// the virtual clock at the end of every frame, so playback is deterministic and needs no sound card; the window
// host may ask for the real output device instead. The device opens with the first sound; when none opens, one
// warning is logged and everything runs silent (plays are still timed and logged).
// Every play is recorded in the AudioLog (clip, pitch, volume, time) so tests can check what was heard.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AudioOutput {
  Loopback,  ///< rendered in step with the game clock (headless, tests)
  Device,    ///< the system's default output device
  Silent,    ///< no output: plays are only timed and logged
};

class AudioSystem {
 public:
  /// Where sound goes (Loopback by default). A change stops every sound; the output opens with the next sound.
  static void set_output(AudioOutput output);
  static AudioOutput output();
  /// Whether a device has been opened.
  static bool IsOpen();
  /// True once opening failed: sound is off and playback is only timed.
  static bool IsSilent();
  /// Mixing rate of the loopback device, frames per second.
  static int loopbackFrequency();
  /// Loopback only: keeps every rendered frame (interleaved stereo floats) while on.
  static void SetCapture(bool on);
  static const std::vector<float>& captured();
  static void ClearCapture();
  /// Sounds playing now (clips and one-shots).
  static int PlayingCount();
};

struct AudioPlayRecord {
  std::string clip;    ///< clip name
  std::string source;  ///< name of the playing object ("" for a clip played at a point)
  float pitch = 1;
  float volume = 1;      ///< source volume times the one-shot scale
  float time = 0;        ///< scaled game time of the play
  float realTime = 0;    ///< real time of the play
  bool oneShot = false;
};

class AudioLog {
 public:
  /// Every play since the start (or the last Clear), in order.
  static const std::vector<AudioPlayRecord>& plays();
  /// Plays of the clip named `clip`.
  static int Count(const std::string& clip);
  static std::vector<AudioPlayRecord> PlaysOf(const std::string& clip);
  static void Clear();
};

}  // namespace engine
