/*
 * Drives the engine one frame at a time: it advances a virtual clock in whole microseconds, then
 * runs module hooks, component updates, routines and cleanup in a fixed order. Modules register
 * hooks in one sorted list, and each phase runs its share of it. The clock is shared with the rest
 * of the core, while the hooks and the frame time source live in a state object here. The run
 * helpers simply repeat Frame until a count, a real-time limit or a condition is met.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/detail/core.h"
#include "engine/core/detail/world_dispatch.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

using core_internal::clock;

namespace {
struct Hook {
  FrameLoop::HookId id;
  FramePhase phase;
  int order;
  std::function<void()> fn;
};
struct LoopState {
  std::vector<Hook> hooks;
  FrameLoop::HookId nextId = 1;
  std::function<double()> frameTime;
  int physicsSteps = 0;
};
// Built on first use, so hooks can be added during static initialization of other files.
LoopState& loop() {
  static LoopState s;
  return s;
}

// Because the callables are copied, a hook removed during its phase still runs this once, and one
// added waits for the phase's next run. A hook that throws is logged and the rest go on.
void RunHooks(FramePhase phase) {
  // Hooks may add or remove hooks; run over a snapshot of this phase.
  std::vector<std::function<void()>> fns;
  for (auto& h : loop().hooks)
    if (h.phase == phase) fns.push_back(h.fn);
  for (auto& f : fns) core_internal::Guarded("engine hook", nullptr, f);
}

constexpr int kMaxPhysicsStepsPerFrame = 16;
}  // namespace

namespace core_internal {
void RunSceneLoadedHooks() { RunHooks(FramePhase::SceneLoaded); }

std::string DescribeForLog(const char* hook, const Object* who) {
  std::string s = std::string(hook);
  if (who) s += " of " + who->ToString();
  return s;
}

// Rethrows the stored exception only to learn its type; anything not matched by type still gets a
// log line.
void LogFailure(const std::string& where, const std::exception_ptr& e) {
  std::string what;
  try {
    std::rethrow_exception(e);
  } catch (const MissingReference& ex) {
    what = std::string("MissingReferenceException: ") + ex.what();
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
    what = "unknown failure";
  }
  Log::Error(what + " (in " + where + ")");
}

}  // namespace core_internal

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, int order, std::function<void()> fn) {
  auto& s = loop();
  Hook h{s.nextId++, phase, order, std::move(fn)};
  // The list stays sorted by phase, then order. The upper bound puts a newcomer behind its equals:
  // with orders 0, 0, 10 in a phase, a new 0 lands third.
  auto pos = std::upper_bound(s.hooks.begin(), s.hooks.end(), h, [](const Hook& a, const Hook& b) {
    if (a.phase != b.phase) return static_cast<int>(a.phase) < static_cast<int>(b.phase);
    return a.order < b.order;
  });
  s.hooks.insert(pos, std::move(h));
  return s.nextId - 1;
}

void FrameLoop::RemoveHook(HookId id) {
  auto& h = loop().hooks;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

void FrameLoop::SetFrameTimeSource(std::function<double()> f) { loop().frameTime = std::move(f); }
int FrameLoop::physicsStepsThisFrame() { return loop().physicsSteps; }
bool FrameLoop::inFixedStep() { return clock().inFixedStep; }

void FrameLoop::Frame() {
  auto& c = clock();
  auto& s = loop();
  World& world = World::Get();

  // Advance the clock in whole microseconds, carrying fractions so 1/60 s does not drift.
  double fps = c.targetFrameRate > 0 ? c.targetFrameRate : 60.0;
  double seconds = s.frameTime ? s.frameTime() : 1.0 / fps;
  // At 1/60 s the first frame gives 16666 and carries about 0.67; the second then gives 16667 and
  // carries about 0.33.
  double real = seconds * 1e6 + c.realCarry;
  std::int64_t realDelta = static_cast<std::int64_t>(std::floor(real));
  c.realCarry = real - static_cast<double>(realDelta);
  // Scaled from the whole-microsecond delta and with its own carry. A time scale of 0 adds no
  // scaled time, so physics stands still while the frame's other phases run.
  double scaled = static_cast<double>(realDelta) * c.timeScale + c.scaledCarry;
  std::int64_t scaledDelta = static_cast<std::int64_t>(std::floor(scaled));
  c.scaledCarry = scaled - static_cast<double>(scaledDelta);
  c.realDeltaMicros = realDelta;
  c.scaledDeltaMicros = scaledDelta;
  c.realMicros += realDelta;
  c.scaledMicros += scaledDelta;
  ++c.frameCount;

  // 1. input
  RunHooks(FramePhase::Input);
  // 2. first-frame hooks
  detail::WorldDispatch::RunStarts();
  // 3. physics steps
  s.physicsSteps = 0;
  // Limits the catch-up after a long frame. With a 20000 step and a backlog of 1000000, the fixed
  // clock jumps ahead to 320000 behind, so 16 steps run and 680000 microseconds are never
  // simulated.
  if (c.scaledMicros - c.fixedMicros > kMaxPhysicsStepsPerFrame * c.fixedStepMicros)
    c.fixedMicros = c.scaledMicros - kMaxPhysicsStepsPerFrame * c.fixedStepMicros;
  // What is left over stays as the gap between the two clocks: at 16666 no step runs, at 33333 one
  // does, and 13333 waits for later frames.
  while (c.fixedMicros + c.fixedStepMicros <= c.scaledMicros) {
    c.fixedMicros += c.fixedStepMicros;
    c.inFixedStep = true;
    detail::WorldDispatch::RunFixedUpdates();
    RunHooks(FramePhase::PhysicsStep);
    core_internal::ResumePhysicsWaits();
    c.inFixedStep = false;
    ++s.physicsSteps;
  }
  // 4. updates, module updates, routines, calls by name, task continuations
  detail::WorldDispatch::RunUpdates();
  RunHooks(FramePhase::Update);
  core_internal::ResumeFrameWaits();
  core_internal::RunInvokes();
  core_internal::ResumeTaskWaits();
  // 5. tweens
  RunHooks(FramePhase::Tweens);
  // 6. late updates
  detail::WorldDispatch::RunLateUpdates();
  RunHooks(FramePhase::LateUpdate);
  // 7. render, end of frame
  RunHooks(FramePhase::Render);
  core_internal::ResumeEndOfFrameWaits();
  RunHooks(FramePhase::EndOfFrame);
  // 8. destroys, scene load
  world.ProcessDestroys();
  // Comes last, so the phases above finish with the scene they began in.
  SceneManager::ApplyPendingLoad();
}

void FrameLoop::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Measures real time, so the time scale has no effect on how long it runs; a quit request ends it
// early.
void FrameLoop::RunSeconds(double seconds) {
  std::int64_t end = clock().realMicros + static_cast<std::int64_t>(seconds * 1e6 + 0.5);
  while (clock().realMicros < end && !Application::quitRequested()) Frame();
}

// The condition is tested before the first frame, so one that already holds costs no frame.
bool FrameLoop::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
  std::int64_t end = clock().realMicros + static_cast<std::int64_t>(maxSeconds * 1e6 + 0.5);
  if (pred()) return true;
  while (clock().realMicros < end) {
    Frame();
    if (pred()) return true;
  }
  return false;
}

}  // namespace engine
