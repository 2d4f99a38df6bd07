/*
 * Runs coroutine routines by parking their waits in lists and resuming them when the matching pass
 * comes round. Awaiting a wait ends in Park, which files it by kind; the Resume...Waits functions
 * then hand their list to RunList, which resumes the ready ones. A finished child queues its
 * waiting parent on the immediate list, which is drained after each resume, so the parent goes on
 * in the same pass. The lists and the epoch are process-wide state that ResetScheduler clears or
 * advances.
 */
#include "engine/core/routine.h"

#include <vector>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/detail/core.h"
#include "engine/core/detail/access.h"
#include "engine/core/detail/routine_state.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

using core_internal::clock;
using detail::WaitKind;

namespace {

struct Wait {
  std::shared_ptr<RoutineState> state;
  WaitKind kind;
  // Microseconds on the scaled or the real clock, as the kind says; stays 0 for waits without a
  // time.
  std::int64_t due;
  int parkedFrame;
  std::function<bool()> pred;
};

struct Scheduler {
  std::vector<Wait> frameWaits;    // NextFrame, seconds, real seconds, Until
  std::vector<Wait> physicsWaits;
  std::vector<Wait> endOfFrameWaits;
  std::vector<std::shared_ptr<RoutineState>> immediate;
};

Scheduler& sched() {
  static Scheduler s;
  return s;
}

std::uint64_t& epoch() {
  static std::uint64_t e = 0;
  return e;
}

}  // namespace

Routine Routine::promise_type::get_return_object() {
  auto s = std::make_shared<RoutineState>();
  s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
  s->worldEpoch = epoch();
  // Only a weak link in the promise, so the frame does not keep its own state alive.
  weak = s;
  return Routine(s);
}

// Returning normally leads on to final_suspend, so a routine that threw still counts as done and
// its waiting parent resumes.
void Routine::promise_type::unhandled_exception() {
  auto s = weak.lock();
  core_internal::LogFailure(core_internal::DescribeForLog("routine", s ? s->owner : nullptr), std::current_exception());
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  auto s = h.promise().weak.lock();
  if (!s) return;
  s->done = true;
  if (auto p = s->parent.lock()) {
    // A child that ends during its first run finds waitingOnChild still false and queues nothing;
    // Routine::await_suspend lets the parent continue directly instead.
    if (p->alive() && p->waitingOnChild && p->child.get() == s.get()) {
      p->waitingOnChild = false;
      p->child.reset();
      sched().immediate.push_back(p);
    }
  }
}

Routine::~Routine() {
  if (state_ && !state_->started) state_->Stop();
}

// Runs the child at once up to its first wait. Returning false keeps the parent going without a
// suspension, when the child has already ended or there is nothing to run.
bool Routine::await_suspend(std::coroutine_handle<promise_type> parentHandle) {
  auto parent = detail::StateOf(parentHandle);
  auto child = release();
  if (!child || !parent) return false;
  child->owner = parent->owner;
  child->started = true;
  child->parent = parent;
  parent->child = child;
  if (parent->owner) detail::ComponentAccess::routines(parent->owner).push_back(child);
  child->Resume();
  if (child->done || child->stopped) {
    parent->child.reset();
    return false;
  }
  parent->waitingOnChild = true;
  return true;
}

bool RoutineHandle::IsRunning() const {
  ENGINE_ASSERT(!state_ || state_->worldEpoch == epoch(), "a routine handle was used after its world was reset");
  return state_ && state_->alive() && state_->started;
}

RoutineState::~RoutineState() {
  if (handle) {
    auto h = handle;
    handle = {};
    h.destroy();
  }
}

void RoutineState::Resume() {
  ENGINE_ASSERT(!running, "a routine was resumed again while it runs");
  if (!alive() || !handle || running) return;
  // Holds the state through the call, since the routine's own code may drop the last other
  // reference to it.
  auto keep = shared_from_this();
  running = true;
  handle.resume();
  running = false;
  // A frame must not be destroyed while it executes, so a Stop from inside the routine only sets
  // the flag and the frame is freed here, once control is back.
  if ((done || stopped) && handle) {
    auto h = handle;
    handle = {};
    h.destroy();
  }
}

void RoutineState::Stop() {
  if (stopped) return;
  stopped = true;
  if (child) {
    auto c = child;
    child.reset();
    c->Stop();
  }
  if (!running && handle) {
    // The member is cleared before destroy because destructors of the routine's locals run inside
    // it and may reach this state again; they then find no handle to destroy twice.
    auto h = handle;
    handle = {};
    h.destroy();
  }
}

namespace detail {

std::uint64_t WorldEpoch() { return epoch(); }

void RoutineWait::await_suspend(std::coroutine_handle<Routine::promise_type> h) { Park(StateOf(h), kind, value, pred); }

std::shared_ptr<RoutineState> StateOf(std::coroutine_handle<Routine::promise_type> h) {
  return h.promise().weak.lock();
}

void Park(const std::shared_ptr<RoutineState>& s, WaitKind kind, double value, std::function<bool()> pred) {
  if (!s || !s->alive()) return;
  auto& c = clock();
  Wait w{s, kind, 0, c.frameCount, std::move(pred)};
  switch (kind) {
    // Adding 0.5 rounds to the nearest microsecond: 0.25 seconds gives a due time 250000 after the
    // present clock.
    case WaitKind::ScaledSeconds: w.due = c.scaledMicros + static_cast<std::int64_t>(value * 1e6 + 0.5); break;
    case WaitKind::RealSeconds: w.due = c.realMicros + static_cast<std::int64_t>(value * 1e6 + 0.5); break;
    default: break;
  }
  if (kind == WaitKind::NextPhysicsStep)
    sched().physicsWaits.push_back(std::move(w));
  else if (kind == WaitKind::EndOfFrame)
    sched().endOfFrameWaits.push_back(std::move(w));
  else
    sched().frameWaits.push_back(std::move(w));
}

}  // namespace detail

namespace core_internal {

void DrainImmediate() {
  auto& s = sched();
  while (!s.immediate.empty()) {
    // Taken out as a batch because resuming a parent can finish it and queue its own parent; the
    // loop repeats until a pass adds none.
    auto batch = std::move(s.immediate);
    s.immediate.clear();
    for (auto& st : batch) st->Resume();
  }
}

namespace {
bool Ready(Wait& w) {
  auto& c = clock();
  // A wait parked in frame 10 is first tested in frame 11, so even a wait of zero seconds lasts
  // into the next frame.
  if (c.frameCount <= w.parkedFrame) return false;
  switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledSeconds: return c.scaledMicros >= w.due;
    case WaitKind::RealSeconds: return c.realMicros >= w.due;
    case WaitKind::Until: {
      bool ok = false;
      bool failed = false;
      try {
        ok = w.pred();
      } catch (...) {
        failed = true;
        LogFailure(DescribeForLog("routine condition", w.state->owner), std::current_exception());
      }
      if (failed) {
        w.state->Stop();
        return false;
      }
      return ok;
    }
    default: return true;
  }
}

void RunList(std::vector<Wait>& list, bool checkFrame) {
  if (list.empty()) return;
  // The list is emptied first so that waits parked by resumed routines collect there without
  // disturbing this loop. They are not run in this pass, and are appended behind the kept ones at
  // the end.
  auto current = std::move(list);
  list.clear();
  std::vector<Wait> keep;
  for (auto& w : current) {
    if (!w.state->alive()) continue;
    bool ready = checkFrame ? Ready(w) : true;
    // Tested again because the condition run by Ready may have stopped the routine, or thrown and
    // had it stopped.
    if (!w.state->alive()) continue;
    if (!ready) {
      keep.push_back(std::move(w));
      continue;
    }
    w.state->Resume();
    DrainImmediate();
  }
  for (auto& w : list) keep.push_back(std::move(w));
  list = std::move(keep);
}
}  // namespace

void ResumeFrameWaits() { RunList(sched().frameWaits, true); }

void ResumePhysicsWaits() { RunList(sched().physicsWaits, false); }

void ResumeEndOfFrameWaits() { RunList(sched().endOfFrameWaits, false); }

void ResetScheduler() {
  // Handles from before the reset now carry an older epoch, which RoutineHandle::IsRunning asserts
  // against.
  ++epoch();
  auto& s = sched();
  s.frameWaits.clear();
  s.physicsWaits.clear();
  s.endOfFrameWaits.clear();
  s.immediate.clear();
}

}  // namespace core_internal
}  // namespace engine
