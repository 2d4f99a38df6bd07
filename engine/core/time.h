// Game time, read by components. Kept by the frame loop on a virtual clock in whole microseconds.
//
// Real time advances 1/targetFrameRate a frame headless and in tests (measured and capped in the window); scaled
// time is real time times timeScale. During FixedUpdate, deltaTime answers the fixed step.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds since start, at the start of this frame (or of this physics step inside FixedUpdate).
  static float time();
  /// Scaled seconds of this frame; the fixed step inside FixedUpdate.
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  /// Real seconds since the process (the engine) started.
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float s);
  static float fixedTime();
  static float timeScale();
  /// Clamped to [0, 100].
  static void set_timeScale(float s);
  static int frameCount();
  /// Whole microseconds of scaled and of real time (exact, for schedulers).
  static std::int64_t scaledMicros();
  static std::int64_t realMicros();
};

class Application {
 public:
  /// Frames per second the clock advances headless and the window paces to; -1 or 0 means the default 60.
  static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  static bool isPlaying() { return true; }
  /// Asks the host to stop after this frame.
  static void Quit();
  static bool quitRequested();
};

}  // namespace engine
