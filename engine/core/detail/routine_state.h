// The scheduler's record of one routine, shared by its handle, its owner and the scheduler (the core's own .cpp
// files only).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/routine.h"

namespace engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  bool started = false;
  bool done = false;
  bool stopped = false;
  bool running = false;
  bool waitingOnChild = false;
  std::uint64_t worldEpoch = 0;         // the world (between two resets) it was made in
  std::weak_ptr<RoutineState> parent;  // resumed when this child ends
  std::shared_ptr<RoutineState> child;  // the child this routine waits for

  ~RoutineState();
  /// Resumes the coroutine once and frees its frame when it ended or was stopped.
  void Resume();
  /// Stops it (and its child); the frame is freed now, or after the current step when it is running.
  void Stop();
  bool alive() const { return !done && !stopped; }
};

namespace detail {
/// Parks the routine of `s` until the wait is over.
void Park(const std::shared_ptr<RoutineState>& s, WaitKind kind, double value, std::function<bool()> pred);
std::shared_ptr<RoutineState> StateOf(std::coroutine_handle<Routine::promise_type> h);
/// Counts the world's resets; a routine of an earlier epoch belongs to a world that is gone.
std::uint64_t WorldEpoch();
}  // namespace detail

}  // namespace engine
