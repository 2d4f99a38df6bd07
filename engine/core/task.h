// Awaitable tasks of the launch layer (C++20 coroutines).
//
// A Task is hot: calling a task coroutine runs it at once up to its first pending await. Continuations run on the
// main thread (everything does); Delay waits real seconds on the virtual clock, resumed in frame step 4.
// A failure thrown inside a task (synchronously or later) is caught by whoever awaits it; a failure of a task that
// nobody awaits is logged as an unhandled failure when the task ends.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct TaskStateBase {
  bool done = false;
  bool observed = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  ~TaskStateBase();
};
/// Frames of tasks still running, so a world reset can destroy those that will never resume.
void TrackTaskFrame(std::coroutine_handle<> h);
void UntrackTaskFrame(std::coroutine_handle<> h);
/// Resumes `h` once `seconds` of real time have passed (frame step 4).
void ScheduleRealDelay(std::coroutine_handle<> h, double seconds);
/// Resumes `h` in step 4 of the next frame.
void ScheduleNextFrame(std::coroutine_handle<> h);

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};
}  // namespace detail

template <class T = void>
class Task {
 public:
  using State = detail::TaskState<T>;

  struct PromiseBase {
    std::shared_ptr<State> state = std::make_shared<State>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      template <class P>
      std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        std::shared_ptr<State> s = h.promise().state;
        s->done = true;
        std::coroutine_handle<> next = s->continuation;
        s->continuation = {};
        detail::UntrackTaskFrame(h);
        h.destroy();
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
  };
  struct VoidPromise : PromiseBase {
    Task get_return_object() {
      detail::TrackTaskFrame(std::coroutine_handle<VoidPromise>::from_promise(*this));
      return Task(this->state);
    }
    void return_void() {}
  };
  struct ValuePromise : PromiseBase {
    Task get_return_object() {
      detail::TrackTaskFrame(std::coroutine_handle<ValuePromise>::from_promise(*this));
      return Task(this->state);
    }
    template <class U>
    void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
  };
  using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

  Task() = default;
  explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool IsCompleted() const { return state_ && state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error; }
  /// Marks a failure as seen without awaiting (for callers that inspect the task themselves).
  std::exception_ptr Error() const {
    if (!state_) return {};
    state_->observed = true;
    return state_->error;
  }

  bool await_ready() const noexcept { return !state_ || state_->done; }
  void await_suspend(std::coroutine_handle<> h) { state_->continuation = h; }
  T await_resume() {
    if (!state_) {
      if constexpr (std::is_void_v<T>) return; else return T{};
    }
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
  }

  /// A task that has already completed.
  static Task FromResult() requires std::is_void_v<T> {
    auto s = std::make_shared<State>();
    s->done = true;
    return Task(s);
  }

 private:
  std::shared_ptr<State> state_;
};

/// Completes after `seconds` of real time.
struct Delay {
  double seconds;
  explicit Delay(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::ScheduleRealDelay(h, seconds); }
  void await_resume() const noexcept {}
};

/// Yields to the next frame.
struct Yield {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::ScheduleNextFrame(h); }
  void await_resume() const noexcept {}
};

/// Completes when every task has completed; rethrows the first failure (in list order) after all ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace engine
