/*
 * Parks suspended coroutines and resumes them from the frame loop. An awaited delay or yield adds
 * a handle to a shared wait list, and a pass over that list resumes the handles that are due. A
 * second shared set holds the frames of unfinished tasks, so that a reset can destroy them.
 */
#include "engine/core/task.h"

#include <unordered_set>
#include <vector>

#include "engine/core/detail/core.h"
#include "engine/core/log.h"

namespace engine {

using core_internal::clock;

namespace {
struct TaskWait {
  std::coroutine_handle<> h;
  std::int64_t due;  // real micros; -1 = next frame
  int parkedFrame;
};
std::vector<TaskWait>& waits() {
  static std::vector<TaskWait> w;
  return w;
}

std::unordered_set<void*>& frames() {
  static std::unordered_set<void*> f;
  return f;
}

std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown failure";
  }
}
}  // namespace

namespace detail {
TaskStateBase::~TaskStateBase() {
  if (error && !observed) Log::Error("Unhandled failure in an asynchronous task: " + Describe(error));
}
void ScheduleRealDelay(std::coroutine_handle<> h, double seconds) {
  auto& c = clock();
  // Adding 0.5 rounds to the nearest microsecond: 0.25 s is due 250000 micros from now.
  waits().push_back({h, c.realMicros + static_cast<std::int64_t>(seconds * 1e6 + 0.5), c.frameCount});
}
void TrackTaskFrame(std::coroutine_handle<> h) { frames().insert(h.address()); }
void UntrackTaskFrame(std::coroutine_handle<> h) { frames().erase(h.address()); }
void ScheduleNextFrame(std::coroutine_handle<> h) { waits().push_back({h, -1, clock().frameCount}); }
}  // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr first;
  // The tasks are already running, so awaiting them in turn does not serialize them. Catching
  // inside the loop lets the later ones finish too.
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

namespace core_internal {
void ResumeTaskWaits() {
  auto& w = waits();
  if (w.empty()) return;
  // Taken out first, since a resumed coroutine may park itself again and grow the list.
  auto current = std::move(w);
  w.clear();
  std::vector<TaskWait> keep;
  auto& c = clock();
  for (auto& t : current) {
    // The frame test makes even a zero delay wait for a later frame.
    bool ready = c.frameCount > t.parkedFrame && (t.due < 0 || c.realMicros >= t.due);
    if (ready)
      t.h.resume();
    else
      keep.push_back(t);
  }
  for (auto& t : w) keep.push_back(t);
  w = std::move(keep);
}
void ResetTasks() {
  // Tasks still waiting belong to a finished test or run and will never resume: destroy their frames (and what
  // they hold), outermost first does not matter as none of them runs again.
  waits().clear();
  // Destroying a frame runs the destructors of its locals, which may start other tasks, so this
  // repeats until the set stays empty.
  while (!frames().empty()) {
    auto pending = std::move(frames());
    frames().clear();
    for (void* f : pending) std::coroutine_handle<>::from_address(f).destroy();
  }
}
}  // namespace core_internal

}  // namespace engine
