// The frame loop. The order is fixed; tests and games rely on it:
//   1. Input         input is sampled; pointer events go to UI elements, then to colliders     (hook Input)
//   2. Start         first-frame hooks of components not yet started
//   3. Physics       0..n fixed steps of scaled time (accumulated); each step: FixedUpdate, then the simulation and
//                    its contact and trigger callbacks (hook PhysicsStep), then NextPhysicsStep routines
//   4. Update        per-frame updates (then hook Update, e.g. navigation agents), then routines waiting on frames,
//                    scaled or real seconds or conditions, then calls by name (Invoke) and task delays
//   5. Tweens        tweens advance, their callbacks run                                          (hook Tweens)
//   6. LateUpdate    late updates (then hook LateUpdate, e.g. camera blends)
//   7. Render        rendering (hook Render), then EndOfFrame routines and captures (hook EndOfFrame)
//   8. Cleanup       deferred destroys, then a pending scene load
// Each frame first advances the virtual clock: real time by the frame time (1/targetFrameRate headless), scaled
// time by real time times the time scale.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

enum class FramePhase { Input, PhysicsStep, Update, Tweens, LateUpdate, Render, EndOfFrame, SceneLoaded };

class FrameLoop {
 public:
  using HookId = std::uint64_t;

  /// Adds a module hook; hooks of one phase run in ascending `order`, then in the order added.
  static HookId AddHook(FramePhase phase, int order, std::function<void()> fn);
  static void RemoveHook(HookId id);

  /// Runs one frame.
  static void Frame();
  static void RunFrames(int n);
  /// Runs frames until `seconds` of real clock time have passed.
  static void RunSeconds(double seconds);
  /// Runs frames until pred holds (checked after each frame) or `maxSeconds` of real clock time pass; answers pred.
  static bool RunUntil(const std::function<bool()>& pred, double maxSeconds);

  /// Where real frame time comes from; null means 1/targetFrameRate (headless and tests). The window host measures.
  static void SetFrameTimeSource(std::function<double()> secondsPerFrame);
  /// Fixed steps in the current frame so far (tests).
  static int physicsStepsThisFrame();
  /// True while fixed updates and the simulation run.
  static bool inFixedStep();
};

}  // namespace engine
