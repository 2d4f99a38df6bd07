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
struct RoutineState;  // the scheduler's record of one routine (engine/core/detail/routine_state.h)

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

namespace detail {
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, NextPhysicsStep, Until, Child, EndOfFrame };

/// The one shape of every wait: parks the awaiting routine until the frame-order point of its kind.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double value = 0;             // seconds of the timed waits
  std::function<bool()> pred;  // the condition of Until
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

/// @name Waits
///@{
/// Until the next frame's step 4.
struct NextFrame : detail::RoutineWait {
  NextFrame() : RoutineWait{detail::WaitKind::NextFrame} {}
};

/// `seconds` of scaled game time (frozen while the time scale is 0).
struct Seconds : detail::RoutineWait {
  explicit Seconds(float seconds) : RoutineWait{detail::WaitKind::ScaledSeconds, seconds} {}
};

/// `seconds` of real (unscaled) time.
struct RealSeconds : detail::RoutineWait {
  explicit RealSeconds(float seconds) : RoutineWait{detail::WaitKind::RealSeconds, seconds} {}
};

/// After the contact callbacks of the next physics step.
struct NextPhysicsStep : detail::RoutineWait {
  NextPhysicsStep() : RoutineWait{detail::WaitKind::NextPhysicsStep} {}
};

/// Until the condition holds, tested in step 4 from the next frame on.
struct Until : detail::RoutineWait {
  explicit Until(std::function<bool()> p) : RoutineWait{detail::WaitKind::Until, 0, std::move(p)} {}
};

/// While the condition holds.
inline Until While(std::function<bool()> p) {
  return Until([p = std::move(p)] { return !p(); });
}

/// At the end of the frame, after rendering (captures use it).
struct EndOfFrame : detail::RoutineWait {
  EndOfFrame() : RoutineWait{detail::WaitKind::EndOfFrame} {}
};
///@}

}  // namespace engine
