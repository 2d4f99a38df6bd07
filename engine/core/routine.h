// Timed routines of components (C++20 coroutines).
//
//   Routine Blink() {
//     while (true) { light->set_enabled(!light->enabled()); co_await Seconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when started, then resumes at the frame-order point of its
// wait (see frame_loop.h): NextFrame and the time and condition waits in step 4, NextPhysicsStep after the contact
// callbacks of the next physics step. `co_await Child()` starts the child routine and resumes when it ends.
// A routine stops when stopped by handle, when its object is deactivated or destroyed, or when it throws (the
// failure is logged as an error; the frame goes on).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

/// The return type of a routine coroutine. Move-only; hand it to Component::StartRoutine or co_await it.
class Routine {
 public:
  struct promise_type {
    std::weak_ptr<RoutineState> weak;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  Routine(Routine&&) noexcept = default;
  Routine& operator=(Routine&&) noexcept = default;
  ~Routine();

  /// Awaiting a routine from another routine runs it as a child.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

  std::shared_ptr<RoutineState> release() { return std::move(state_); }

 private:
  std::shared_ptr<RoutineState> state_;
};

/// Observes a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, NextPhysicsStep, Until, Child, EndOfFrame };

/// Internal state of one routine; shared by its handle, its owner and the scheduler.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  bool started = false;
  bool done = false;
  bool stopped = false;
  bool running = false;
  bool waitingOnChild = false;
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
/// Parks the routine of `h` until the wait is over.
void Park(const std::shared_ptr<RoutineState>& s, WaitKind kind, double value, std::function<bool()> pred);
std::shared_ptr<RoutineState> StateOf(std::coroutine_handle<Routine::promise_type> h);
}  // namespace detail

/// @name Waits
///@{
/// Until the next frame's step 4.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::Park(detail::StateOf(h), WaitKind::NextFrame, 0, {});
  }
  void await_resume() const noexcept {}
};

/// `seconds` of scaled game time (frozen while the time scale is 0).
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::Park(detail::StateOf(h), WaitKind::ScaledSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

/// `seconds` of real (unscaled) time.
struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::Park(detail::StateOf(h), WaitKind::RealSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

/// After the contact callbacks of the next physics step.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::Park(detail::StateOf(h), WaitKind::NextPhysicsStep, 0, {});
  }
  void await_resume() const noexcept {}
};

/// Until the condition holds, tested in step 4 from the next frame on.
struct Until {
  std::function<bool()> pred;
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::Park(detail::StateOf(h), WaitKind::Until, 0, pred);
  }
  void await_resume() const noexcept {}
};

/// While the condition holds.
inline Until While(std::function<bool()> p) {
  return Until([p = std::move(p)] { return !p(); });
}

/// At the end of the frame, after rendering (captures use it).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    detail::Park(detail::StateOf(h), WaitKind::EndOfFrame, 0, {});
  }
  void await_resume() const noexcept {}
};
///@}

}  // namespace engine
