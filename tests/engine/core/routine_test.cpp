/*
 * Tests work that spans frames. Routines belong to a component: StartRoutine runs the body up to
 * its first wait, and the frame loop resumes it from then on, until it ends, throws, is stopped,
 * or its object is deactivated or destroyed. Tasks start as soon as they are called and outlive
 * their Task object, but World::Reset destroys those still waiting. The coroutines report through
 * marks, counters and flags that the tests read between frames. Events and the lifetime of
 * co_await temporaries come last.
 */
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"

using namespace engine;
using core_test::CoreTest;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> marks;
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }

  Routine Timed() {
    marks.push_back("start@" + Now());
    co_await Seconds(0.5f);
    marks.push_back("scaled@" + Now());
    co_await RealSeconds(0.25f);
    marks.push_back("real@" + Now());
  }
  Routine Frames(int* counter) {
    while (true) {
      ++*counter;
      co_await NextFrame();
    }
  }
  Routine WaitFor(bool* flag) {
    co_await Until([flag] { return *flag; });
    marks.push_back("until@" + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    marks.push_back("child-begin");
    co_await Seconds(0.1f);
    marks.push_back("child-end");
  }
  Routine Parent() {
    marks.push_back("parent-begin");
    co_await Child();
    marks.push_back("parent-end");
  }
  Routine Physics() {
    co_await NextPhysicsStep();
    marks.push_back("physics after step " + std::to_string(fixedSteps));
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
  }
  static std::string Now() {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", Time::time());
    return b;
  }
};

class RoutineTest : public CoreTest {
 protected:
  Runner* runner = nullptr;
  void SetUp() override {
    CoreTest::SetUp();
    runner = GameObject::Create("R")->AddComponent<Runner>();
  }
};

}  // namespace

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenResumesOnTime) {
  FrameLoop::Frame();
  runner->StartRoutine(runner->Timed());
  EXPECT_EQ(runner->marks.size(), 1u);
  // The wait is due 0.5 s after the start: 29 frames make 0.4833 s and the 30th reaches 0.5 s,
  // which must already count as due.
  FrameLoop::RunFrames(29);  // 29/60 s later: not yet
  EXPECT_EQ(runner->marks.size(), 1u);
  FrameLoop::RunFrames(1);  // exactly 0.5 s later
  ASSERT_EQ(runner->marks.size(), 2u);
  Time::set_timeScale(0);  // real-time waits ignore the time scale
  FrameLoop::RunSeconds(0.26);
  ASSERT_EQ(runner->marks.size(), 3u);
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZero) {
  runner->StartRoutine(runner->Timed());
  Time::set_timeScale(0);
  FrameLoop::RunSeconds(2);
  EXPECT_EQ(runner->marks.size(), 1u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  int n = 0;
  runner->StartRoutine(runner->Frames(&n));
  EXPECT_EQ(n, 1);
  FrameLoop::RunFrames(5);
  EXPECT_EQ(n, 6);
}

TEST_F(RoutineTest, UntilIsCheckedFromTheNextFrame) {
  bool flag = true;
  FrameLoop::Frame();
  int startFrame = Time::frameCount();
  // The flag is already true, yet the routine still waits: Until does not complete within the
  // starting call.
  runner->StartRoutine(runner->WaitFor(&flag));
  EXPECT_TRUE(runner->marks.empty());
  FrameLoop::Frame();
  ASSERT_EQ(runner->marks.size(), 1u);
  EXPECT_EQ(runner->marks[0], "until@" + std::to_string(startFrame + 1));
}

TEST_F(RoutineTest, AwaitingAChildResumesTheParentWhenTheChildEnds) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(runner->marks, (std::vector<std::string>{"parent-begin", "child-begin"}));
  FrameLoop::RunSeconds(0.2);
  EXPECT_EQ(runner->marks, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, NextPhysicsStepResumesAfterTheStep) {
  runner->StartRoutine(runner->Physics());
  FrameLoop::RunFrames(1);  // no step in the first frame
  EXPECT_TRUE(runner->marks.empty());
  // The second frame brings scaled time to 0.0333 s and so runs one 0.02 s step. FixedUpdate has
  // counted it before the routine resumes, hence "step 1".
  FrameLoop::RunFrames(1);
  ASSERT_EQ(runner->marks.size(), 1u);
  EXPECT_EQ(runner->marks[0], "physics after step 1");
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  int n = 0;
  auto h = runner->StartRoutine(runner->Frames(&n));
  EXPECT_TRUE(h.IsRunning());
  runner->gameObject().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // Activating again does not bring the stopped routine back, so the count stays at 1.
  runner->gameObject().SetActive(true);
  FrameLoop::RunFrames(3);
  EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, StopByHandleAndOnDestroy) {
  int a = 0, b = 0;
  auto ha = runner->StartRoutine(runner->Frames(&a));
  auto hb = runner->StartRoutine(runner->Frames(&b));
  runner->StopRoutine(ha);
  FrameLoop::RunFrames(2);
  EXPECT_EQ(a, 1);
  // One count at the start plus two frames; stopping the first routine leaves its neighbour on the
  // same component running.
  EXPECT_EQ(b, 3);
  Destroy(&runner->gameObject());
  FrameLoop::RunFrames(2);
  EXPECT_FALSE(hb.IsRunning());
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
  auto h = runner->StartRoutine(runner->Throws());
  FrameLoop::RunFrames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains("routine broke"));
}

// In a debug build the check runs in a child process that must die with the given message; in a
// release build it runs in place, so the inner EXPECT_FALSE counts.
TEST_F(RoutineTest, AHandleKeptPastItsWorldsResetIsAProgrammingError) {
  int n = 0;
  RoutineHandle handle = runner->StartRoutine(runner->Frames(&n));
  ASSERT_TRUE(handle.IsRunning());
  World::Reset();
  // A debug build stops here; a release build answers that the routine is gone.
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(handle.IsRunning()), "a routine handle was used after its world was reset");
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  runner->gameObject().SetActive(false);
  int n = 0;
  auto h = runner->StartRoutine(runner->Frames(&n));
  EXPECT_FALSE(h.IsRunning());
  // Refused means the body never ran, not even up to its first wait, where a started routine would
  // have counted 1.
  EXPECT_EQ(n, 0);
}

namespace {
Task<int> Answer(double delay) {
  co_await Delay(delay);
  co_return 42;
}
Task<void> FailsAtOnce() {
  throw std::runtime_error("sync failure");
  // Not reached, but it makes the function a coroutine, so the exception is kept in the task and
  // thrown at the co_await instead of leaving the call.
  co_return;
}
Task<void> FailsLater() {
  co_await Delay(0.1);
  throw std::runtime_error("late failure");
}
Task<void> AwaitBoth(std::vector<std::string>* out) {
  try {
    co_await FailsAtOnce();
  } catch (const std::exception& e) {
    out->push_back(e.what());
  }
  try {
    co_await FailsLater();
  } catch (const std::exception& e) {
    out->push_back(e.what());
  }
  int v = co_await Answer(0.2);
  out->push_back(std::to_string(v));
}
}  // namespace

TEST_F(RoutineTest, TasksResumeOnTheFrameLoopAndCarryFailuresToTheAwaiter) {
  std::vector<std::string> out;
  auto t = AwaitBoth(&out);
  // No frame has run: the first failure comes before any wait, so the awaiter has it at once and
  // is now held by FailsLater.
  EXPECT_EQ(out, std::vector<std::string>{"sync failure"});
  EXPECT_FALSE(t.IsCompleted());
  FrameLoop::RunSeconds(0.5);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(out, (std::vector<std::string>{"sync failure", "late failure", "42"}));
  EXPECT_FALSE(log.Contains("Unhandled"));
}

TEST_F(RoutineTest, AnUnobservedTaskFailureIsLogged) {
  { FailsLater(); }
  // The Task object is already gone; the coroutine runs on, and its failure at 0.1 s has no
  // awaiter to go to, so it ends in the log.
  FrameLoop::RunSeconds(0.2);
  EXPECT_TRUE(log.Contains("Unhandled failure in an asynchronous task: late failure"));
}

TEST_F(RoutineTest, WhenAllWaitsForEveryTask) {
  std::vector<Task<void>> ts;
  bool a = false, b = false;
  // Inputs come as parameters because those are copied into the coroutine frame; captures would
  // stay in the lambda object and depend on its lifetime.
  auto mk = [](double d, bool* f) -> Task<void> {
    co_await Delay(d);
    *f = true;
  };
  ts.push_back(mk(0.3, &a));
  ts.push_back(mk(0.1, &b));
  auto all = WhenAll(std::move(ts));
  // The quicker task is second in the list: at 0.2 s only it is done, and at 0.4 s both are.
  FrameLoop::RunSeconds(0.2);
  EXPECT_TRUE(b);
  EXPECT_FALSE(all.IsCompleted());
  FrameLoop::RunSeconds(0.2);
  EXPECT_TRUE(a);
  EXPECT_TRUE(all.IsCompleted());
}

namespace {
// Sets its flag when the frame that holds it is destroyed.
struct FrameProbe {
  bool* destroyed;
  ~FrameProbe() { *destroyed = true; }
};
Task<void> WaitsForAnHour(bool* destroyed) {
  FrameProbe probe{destroyed};
  co_await Delay(3600);
}
// Gives a chain of two frames, the outer suspended on the inner, so both probes must report when
// the world goes.
Task<void> AwaitsTheHour(bool* inner, bool* outer) {
  FrameProbe probe{outer};
  co_await WaitsForAnHour(inner);
}
}  // namespace

TEST_F(RoutineTest, TasksStillWaitingAreDestroyedWithTheWorld) {
  bool inner = false, outer = false, alone = false;
  { auto t = AwaitsTheHour(&inner, &outer); }  // nobody keeps the task, as a launch sequence
  { auto t = WaitsForAnHour(&alone); }
  FrameLoop::RunSeconds(0.5);
  EXPECT_FALSE(inner || outer || alone);
  World::Reset();
  EXPECT_TRUE(inner);
  EXPECT_TRUE(outer);
  EXPECT_TRUE(alone);
  FrameLoop::RunSeconds(0.5);  // nothing is left to resume
  EXPECT_FALSE(log.Contains("Unhandled"));
}

namespace {
class Listener : public Component {
 public:
  std::vector<int> got;
  Event<int>* ev = nullptr;
  bool removeSelf = false;
  void OnValue(int v) {
    got.push_back(v);
    if (removeSelf) ev->Remove(this, &Listener::OnValue);
  }
};
}  // namespace

TEST_F(RoutineTest, EventsUseASnapshotAndSkipDestroyedListeners) {
  Event<int> ev;
  auto* a = GameObject::Create("A")->AddComponent<Listener>();
  auto* b = GameObject::Create("B")->AddComponent<Listener>();
  a->ev = b->ev = &ev;
  a->removeSelf = true;
  ev.Add(a, &Listener::OnValue);
  ev.Add(b, &Listener::OnValue);
  // The first listener removes itself during this call, and the second must still get the 1.
  // Without a snapshot the removal could make the loop skip it.
  ev.Invoke(1);
  ev.Invoke(2);
  EXPECT_EQ(a->got, std::vector<int>{1});
  EXPECT_EQ(b->got, (std::vector<int>{1, 2}));
  DestroyImmediate(&b->gameObject());
  ev.Invoke(3);  // must not call the dead listener
  EXPECT_FALSE(ev.HasListeners());
}

namespace {
// Copies and moves count as made too, so the totals match only if each object built is destroyed
// exactly once.
struct Tally {
  static inline int made = 0, gone = 0;
  Tally() { ++made; }
  Tally(const Tally&) { ++made; }
  Tally(Tally&&) noexcept { ++made; }
  ~Tally() { ++gone; }
};
class TemporaryAwaiter : public Component {
 public:
  bool done = false;
  Routine Wait() {
    // The lambda and the Tally it holds are temporaries of the co_await expression, so they must
    // stay alive in the coroutine frame while it is suspended.
    co_await Until([t = Tally()] { return true; });
    done = true;
  }
};
}  // namespace

// GCC 12 destroys the temporaries of a co_await expression twice; the build uses a compiler that does not.
TEST_F(RoutineTest, TemporariesOfAnAwaitAreDestroyedOnce) {
  Tally::made = Tally::gone = 0;
  auto* w = GameObject::Create("W")->AddComponent<TemporaryAwaiter>();
  w->StartRoutine(w->Wait());
  FrameLoop::RunFrames(2);
  EXPECT_TRUE(w->done);
  // A second destruction would make gone larger than made, and a leaked temporary would make it
  // smaller.
  EXPECT_EQ(Tally::made, Tally::gone);
}
