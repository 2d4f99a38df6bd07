/*
 * Runs tweens and sequences through the real frame loop and checks the values they write, the
 * order of their callbacks and how they end. A typical test starts a tween, steps to a known
 * moment with Frames or Seconds, compares with a tolerance, then steps past the end and compares
 * exactly. A frame lasts 1/60 s, so mid-way values may be off by about a frame while end values
 * may not. The fixture resets the engine around each test, which also drops tweens that are still
 * running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/tween/detail/tween_state.h"
#include "tween_fixture.h"

namespace {

using namespace engine;
using motion_test::ExpectNear;
using motion_test::TweenTest;

// ---- Basic play ---------------------------------------------------------------------------------------------

TEST_F(TweenTest, MoveUsesOutQuadByDefaultAndEndsExactlyOnItsTarget) {
  Transform& t = Make()->transform();
  Tweens::Move(t, {4, 0, 0}, 1.f);
  Seconds(0.5);
  EXPECT_NEAR(t.position().x, 4.f * 0.75f, 0.02f);  // OutQuad(0.5) = 0.75
  // Together 1.1 s have now passed for a 1 s tween. The last step writes the target itself, so an
  // exact comparison holds, and the finished tween no longer counts as active on its target.
  Seconds(0.6);
  EXPECT_EQ(t.position(), Vector3(4, 0, 0));
  EXPECT_FALSE(Tweens::IsTweening(&t));
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstPlaysAfterItsDelay) {
  Transform& t = Make()->transform();
  Tweens::MoveX(t, 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
  t.set_position({2, 7, 0});  // moved before the tween starts
  Seconds(0.25);
  EXPECT_EQ(t.position(), Vector3(2, 7, 0));
  // 0.75 s in total less the 0.5 s delay leaves 0.25 s of play. The start was read as 2 and not as
  // the 0 it was at creation, so x is 2 + 8 * 0.25 = 4.
  Seconds(0.5);  // 0.25 s into the tween
  EXPECT_NEAR(t.position().x, 2.f + 8.f * 0.25f, 0.05f);
  EXPECT_EQ(t.position().y, 7.f);  // an axis tween leaves the other axes alone
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  Transform& t = Make()->transform();
  t.set_localScale({2, 2, 2});
  // SetRelative turns the end value into a change per axis: (2,2,2) plus (1,0,-1) gives (3,2,1).
  // Without it the scale would end at (1,0,-1).
  Tweens::Scale(t, Vector3(1, 0, -1), 0.2f).SetRelative();
  Seconds(0.3);
  EXPECT_EQ(t.localScale(), Vector3(3, 2, 1));
}

TEST_F(TweenTest, GenericTweensDriveFloatsColoursAndVectorsThroughTheirSetters) {
  // The lambdas below refer to these locals, so the tweens must not step after the test body has
  // returned.
  float f = 0;
  Color c = Color::white();
  Vector3 v;
  std::vector<float> values;
  Tweens::To([&] { return f; }, [&](float x) { f = x; }, 10.f, 0.5f).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(0, 0, 0, 0), 0.5f);
  Tweens::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(1, 2, 3), 0.5f);
  Tweens::Value(5.f, 6.f, 0.5f, [&](float x) { values.push_back(x); });
  Frames(15);  // 0.25 s
  EXPECT_NEAR(f, 5.f, 0.05f);
  Seconds(0.5);
  EXPECT_EQ(f, 10.f);
  EXPECT_EQ(c, Color(0, 0, 0, 0));
  EXPECT_EQ(v, Vector3(1, 2, 3));
  ASSERT_FALSE(values.empty());
  // The first value handed to the setter already includes one frame of progress. The start value 5
  // itself is not reported, while the end value 6 is reported exactly.
  EXPECT_GT(values.front(), 5.f);
  EXPECT_EQ(values.back(), 6.f);
}

TEST_F(TweenTest, ToAlphaChangesOnlyTheAlpha) {
  Color c(0.2f, 0.4f, 0.6f, 1);
  // Colour is read through the getter and written back with a new alpha. The exact comparison
  // shows that red, green and blue pass through without rounding.
  Tweens::ToAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.f, 0.2f);
  Seconds(0.3);
  EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0));
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveObjects) {
  GameObject* go = Make();
  go->SetActive(false);
  Tweens::LocalMove(go->transform(), {0, 3, 0}, 0.2f);
  Seconds(0.3);
  EXPECT_EQ(go->transform().localPosition(), Vector3(0, 3, 0));
}

TEST_F(TweenTest, TweensAdvanceInCreationOrderSoTheLaterOneWins) {
  Transform& t = Make()->transform();
  Tweens::MoveX(t, 5.f, 0.2f);
  // Both tweens write x in the same frames and end together. They advance in creation order, so
  // the second write is the one that stays.
  Tweens::MoveX(t, -5.f, 0.2f);
  Seconds(0.3);
  EXPECT_EQ(t.position().x, -5.f);
}

// ---- Callbacks ----------------------------------------------------------------------------------------------

TEST_F(TweenTest, NormalEndRunsStepCompleteThenCompleteThenKillOnce) {
  Transform& t = Make()->transform();
  std::vector<std::string> calls;
  int updates = 0;
  // The callbacks hold tw by reference while it is still being initialised. That works because
  // they first run in a later frame, when the assignment is done.
  Tween tw = Tweens::Move(t, {1, 0, 0}, 0.1f)
                 .OnStart([&] { calls.push_back("start"); })
                 .OnUpdate([&] { ++updates; })
                 .OnStepComplete([&] { calls.push_back("step"); })
                 .OnComplete([&] {
                   calls.push_back("complete");
                   EXPECT_TRUE(tw.IsActive());  // still alive while completing
                 })
                 .OnKill([&] { calls.push_back("kill"); });
  Seconds(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
  // 0.1 s is 6 frames of 1/60 s, and OnUpdate runs in each of them, the last one included.
  EXPECT_GE(updates, 6);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillDuringCompleteIsIgnoredAndKillRunsOnce) {
  Transform& t = Make()->transform();
  int kills = 0, completes = 0;
  Tween tw;
  tw = Tweens::Move(t, {1, 0, 0}, 0.1f)
           .OnComplete([&] {
             ++completes;
             // A tween that is completing ignores both kinds of kill. If Kill(true) were obeyed
             // here it would complete the tween again and re-enter this callback.
             tw.Kill();
             tw.Kill(true);
           })
           .OnKill([&] { ++kills; });
  Seconds(0.3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(t.position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, KillFromInsideItsOwnUpdateStopsItAtOnce) {
  Transform& t = Make()->transform();
  int updates = 0, kills = 0, completes = 0;
  Tween tw;
  tw = Tweens::Move(t, {1, 0, 0}, 1.f)
           .OnUpdate([&] {
             // The kill takes effect inside the third update: no fourth one follows and OnComplete
             // is not run. After 3 of 60 frames the object has covered about a tenth of its way,
             // far below the 0.5 checked at the end.
             if (++updates == 3) tw.Kill();
           })
           .OnComplete([&] { ++completes; })
           .OnKill([&] {
             ++kills;
             tw.Kill();  // a kill of a dead tween is ignored
           });
  Seconds(1.5);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_LT(t.position().x, 0.5f);
}

TEST_F(TweenTest, KillFromInsideOneCallbackCanReplaceItsOwnCallbacksAndStartANewTween) {
  Transform& t = Make()->transform();
  int second = 0;
  Tween tw;
  tw = Tweens::Move(t, {1, 0, 0}, 1.f).OnUpdate([&] {
    // The running callback is replaced from within itself, so the old one has to stay alive until
    // it returns; the next two lines still use what it captured.
    tw.OnUpdate([&] { ++second; });  // replaces the running callback
    tw.Kill();
    // A new tween is created while the engine is stepping the existing ones. The list of tweens
    // has to cope with growing at that moment, and the new tween must still play to its end.
    Tweens::MoveY(t, 2.f, 0.1f);
  });
  Seconds(0.5);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(t.position().y, 2.f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsCompleteThenKill) {
  Transform& t = Make()->transform();
  std::vector<std::string> calls;
  Tween tw = Tweens::Move(t, {3, 0, 0}, 5.f)
                 .OnComplete([&] { calls.push_back("complete"); })
                 .OnKill([&] { calls.push_back("kill"); });
  Frames(2);
  // Kill(true) does its work inside the call: the end value is written first, then OnComplete and
  // OnKill run. The checks below need no further frame.
  tw.Kill(true);
  EXPECT_EQ(t.position(), Vector3(3, 0, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
  Transform& t = Make()->transform();
  bool completed = false;
  // The update throws in each frame. Such an error is caught and logged, and the tween keeps
  // moving to its target and completes; compare the setter test below, where an error ends the
  // tween.
  Tweens::Move(t, {1, 0, 0}, 0.1f)
      .OnUpdate([] { throw std::runtime_error("update broke"); })
      .OnComplete([&] { completed = true; });
  Seconds(0.3);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(log.Contains("update broke"));
  EXPECT_EQ(t.position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, AFailingSetterKillsTheTweenQuietly) {
  int kills = 0, completes = 0;
  Tweens::To([] { return 0.f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.f, 0.5f)
      .OnComplete([&] { ++completes; })
      .OnKill([&] { ++kills; });
  Seconds(1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  // Exactly one log line shows that the tween died at the first throw. Had it gone on for its 0.5
  // s, the message would have come about 30 times.
  EXPECT_EQ(log.Count("setter broke (in tween setter)"), 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelayThenCompletes) {
  std::vector<std::string> calls;
  float at = -1;
  Tweens::DelayedCall(0.5f, [&] {
    calls.push_back("call");
    at = Time::time();
  }).OnComplete([&] { calls.push_back("complete"); });
  Seconds(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"call", "complete"}));
  // The call falls on a whole frame, so it may be late by up to one frame of about 0.017 s; the
  // tolerance of 0.02 covers that.
  EXPECT_NEAR(at, 0.5f, 0.02f);
}

// ---- Targets ------------------------------------------------------------------------------------------------

TEST_F(TweenTest, ADestroyedTargetKillsItsTweenQuietly) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  int kills = 0, completes = 0;
  float value = 0;
  Tweens::Move(a->transform(), {1, 0, 0}, 1.f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  // A tween made from plain functions knows no object, so SetTarget is what ties its life to b.
  // Move takes its target from the transform it is given.
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
      .SetTarget(b)
      .OnKill([&] { ++kills; })
      .OnComplete([&] { ++completes; });
  Frames(3);
  Destroy(a);
  Destroy(b);
  Frames(1);  // destroyed at the end of this frame
  // The objects are removed at the end of the frame before, after the tweens had their turn. This
  // extra frame is where the tweens find their targets gone and are killed.
  Frames(1);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetEndsStandAloneTweensAndBoundSequencesOnly) {
  Transform& x = Make("X")->transform();
  Transform& y = Make("Y")->transform();
  Tween onX = Tweens::Move(x, {1, 0, 0}, 1.f);
  Tween onY = Tweens::Move(y, {1, 0, 0}, 1.f);
  Sequence bound = Tweens::NewSequence();
  bound.Append(Tweens::Scale(y, 2.f, 1.f));
  // The sequence now belongs to X although the item in it moves Y. Killing by target looks at the
  // sequence's own target.
  bound.SetTarget(&x);
  Sequence unbound = Tweens::NewSequence();
  unbound.Append(Tweens::Scale(x, 2.f, 1.f));  // its item targets X, the sequence does not
  Frames(1);
  EXPECT_TRUE(Tweens::IsTweening(&x));
  // The count of 2 is the lone tween on X and the bound sequence. The scale inside the unbound
  // sequence also targets X, but it belongs to its sequence and is passed over.
  EXPECT_EQ(Tweens::Kill(&x), 2);
  EXPECT_FALSE(onX.IsActive());
  EXPECT_FALSE(bound.IsActive());
  EXPECT_TRUE(onY.IsActive());
  EXPECT_TRUE(unbound.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(&x));  // tweens inside sequences do not count
  EXPECT_EQ(Tweens::Kill(&x), 0);
}

TEST_F(TweenTest, ATweenInsideASequenceCannotBeKilledOnItsOwn) {
  Transform& t = Make()->transform();
  Tween inner = Tweens::Move(t, {1, 0, 0}, 0.2f);
  Sequence s = Tweens::NewSequence();
  s.Append(inner);
  // Once appended, the tween is run by its sequence. A kill of the item alone is refused with a
  // log message, and the sequence goes on to move the object to its end.
  inner.Kill();
  EXPECT_TRUE(inner.IsActive());
  EXPECT_TRUE(inner.IsSequenced());
  EXPECT_TRUE(log.Contains("cannot be killed on its own"));
  Seconds(0.3);
  EXPECT_EQ(t.position(), Vector3(1, 0, 0));
}

// ---- Time -----------------------------------------------------------------------------------------------------

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
  Transform& a = Make("A")->transform();
  Transform& b = Make("B")->transform();
  bool scaledCall = false, realCall = false;
  Tweens::Move(a, {1, 0, 0}, 0.5f);
  // SetUpdate(true) makes the tween follow unscaled time; the last argument of the second
  // DelayedCall below does the same for a call.
  Tweens::Move(b, {1, 0, 0}, 0.5f).SetUpdate(true);
  Tweens::DelayedCall(0.2f, [&] { scaledCall = true; });
  Tweens::DelayedCall(0.2f, [&] { realCall = true; }, true);
  Time::set_timeScale(0);
  // Seconds counts real clock time, so it still ends at time scale 0. A wait counted in scaled
  // time would never end here.
  Seconds(1);
  EXPECT_EQ(a.position(), Vector3(0, 0, 0));
  EXPECT_EQ(b.position(), Vector3(1, 0, 0));
  EXPECT_FALSE(scaledCall);
  EXPECT_TRUE(realCall);
  Time::set_timeScale(2);
  // 0.3 s at scale 2 is 0.6 s of scaled time, enough for the frozen 0.5 s move and the 0.2 s call,
  // both of which had made no progress so far.
  Seconds(0.3);  // 0.6 s of scaled time
  EXPECT_EQ(a.position(), Vector3(1, 0, 0));
  EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
  Transform& t = Make()->transform();
  Tween tw = Tweens::MoveX(t, 1.f, 0.5f).SetEase(Ease::Linear);
  Frames(6);
  tw.Pause();
  const float held = t.position().x;
  EXPECT_FALSE(tw.IsPlaying());
  Seconds(1);
  // The comparison is exact because a paused tween does not advance at all, even after a second of
  // waiting.
  EXPECT_EQ(t.position().x, held);
  tw.Play();
  // Six frames used up 0.1 s before the pause, so 0.4 s remain and 0.5 s reaches the end. If the
  // pause had counted as play, the tween would have finished earlier.
  Seconds(0.5);
  EXPECT_EQ(t.position().x, 1.f);
}

// ---- Loops --------------------------------------------------------------------------------------------------

TEST_F(TweenTest, RestartLoopsRunStepCompleteOncePerLoop) {
  Transform& t = Make()->transform();
  int steps = 0, completes = 0;
  Tweens::MoveX(t, 1.f, 0.2f)
      .SetLoops(3)
      .SetEase(Ease::Linear)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  // 0.3 s is one and a half loops of 0.2 s: one step is complete and x stands near 0.5 again.
  Seconds(0.3);  // inside the second loop, which started again from 0
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(t.position().x, 0.5f, 0.1f);
  Seconds(0.4);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  // After the last loop the value stays at the end; the jump back to the start happens only when
  // another loop follows.
  EXPECT_EQ(t.position().x, 1.f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndIncrementalLoopsAddTheChange) {
  Transform& a = Make("A")->transform();
  Transform& b = Make("B")->transform();
  Tweens::MoveX(a, 1.f, 0.2f).SetLoops(2, LoopType::Yoyo);
  Tweens::MoveX(b, 1.f, 0.2f).SetLoops(3, LoopType::Incremental);
  // At 0.3 s both are halfway through their second loop. The yoyo is on its way back from 1 to 0,
  // and the incremental one runs from 1 to 2.
  Seconds(0.3);
  EXPECT_GT(a.position().x, 0.f);
  EXPECT_LT(a.position().x, 1.f);
  EXPECT_GT(b.position().x, 1.f);
  Seconds(0.5);
  // Two yoyo loops end where they began, at 0. Three incremental loops add 1 each and end at 3.
  EXPECT_EQ(a.position().x, 0.f);
  EXPECT_EQ(b.position().x, 3.f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilled) {
  Transform& t = Make()->transform();
  int steps = 0;
  bool completed = false;
  Tween tw = Tweens::LocalRotate(t, Vector3(0, 360, 0), 0.25f, RotateMode::LocalAxisAdd)
                 .SetLoops(-1)
                 .SetEase(Ease::Linear)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { completed = true; });
  Seconds(2.1);
  // 2.1 s hold 8 full turns of 0.25 s; asking for 7 leaves room for frame rounding at the loop
  // ends.
  EXPECT_GE(steps, 7);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_EQ(tw.Loops(), -1);
  tw.Kill();
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tw.IsActive());
}

// ---- Rotations, paths, jumps ------------------------------------------------------------------------------

float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

TEST_F(TweenTest, FullTurnModeTurnsAllTheWayRoundWhileShortestStaysPut) {
  Transform& full = Make("Full")->transform();
  Transform& shortest = Make("Shortest")->transform();
  // As a rotation, 360 degrees equals no turn. FullTurn keeps the angle as a number, so a quarter
  // of the time gives 90 degrees, while the shortest way below has nothing to turn.
  Tweens::LocalRotate(full, Vector3(360, 0, 0), 1.f, RotateMode::FullTurn).SetEase(Ease::Linear);
  Tweens::LocalRotate(shortest, Vector3(360, 0, 0), 1.f).SetEase(Ease::Linear);
  Seconds(0.25);
  EXPECT_NEAR(AngleBetween(full.localRotation(), Quaternion::Euler(90, 0, 0)), 0.f, 1.5f);
  EXPECT_NEAR(AngleBetween(shortest.localRotation(), Quaternion::identity()), 0.f, 0.01f);
  Seconds(0.25);
  EXPECT_NEAR(AngleBetween(full.localRotation(), Quaternion::Euler(180, 0, 0)), 0.f, 1.5f);
  Seconds(0.6);
  EXPECT_NEAR(AngleBetween(full.localRotation(), Quaternion::identity()), 0.f, 0.01f);
}

TEST_F(TweenTest, ShortestRotationTakesTheShortWayRound) {
  Transform& t = Make()->transform();
  t.set_rotation(Quaternion::Euler(0, 350, 0));
  // From 350 to 10 degrees the short way is 20 degrees forward through 0, so halfway is no
  // rotation at all. Blending the plain angles would pass 180 instead.
  Tweens::Rotate(t, Vector3(0, 10, 0), 1.f).SetEase(Ease::Linear);
  Seconds(0.5);
  EXPECT_NEAR(AngleBetween(t.rotation(), Quaternion::identity()), 0.f, 0.5f);  // through 0, not 180
}

TEST_F(TweenTest, LookAtTurnsTowardThePoint) {
  Transform& t = Make()->transform();
  Tweens::LookAt(t, {5, 0, 0}, 0.2f);
  Seconds(0.3);
  // The object stands at the origin, so the direction to (5,0,0) is +x, and its forward axis has
  // to end there whatever the distance.
  ExpectNear(t.forward(), {1, 0, 0}, 1e-4f);
}

TEST_F(TweenTest, PathMovesAtEvenSpeedAlongItsLength) {
  Transform& t = Make()->transform();
  // Lengths 1 then 3: a quarter of the time reaches the corner.
  Tweens::Path(t, {{1, 0, 0}, {1, 3, 0}}, 4.f).SetEase(Ease::Linear);
  Seconds(1);
  ExpectNear(t.position(), {1, 0, 0}, 0.02f);
  // The path starts at the object's own position, (0,0,0). Its 4 units take 4 s, so after 2 s the
  // object is 2 units along: 1 to the corner and 1 up, at (1,1,0).
  Seconds(1);
  ExpectNear(t.position(), {1, 1, 0}, 0.02f);
  Seconds(2.1);
  EXPECT_EQ(t.position(), Vector3(1, 3, 0));
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsPointsAtEvenSpeed) {
  Transform& t = Make()->transform();
  const Vector3 mid(2, 4, 1), end(4, 0, 2);
  Tweens::Path(t, {mid, end}, 1.f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
  std::vector<float> steps;
  float nearestMid = 1e9f;
  Vector3 last = t.position();
  // The tween lasts 60 frames and 58 are sampled, so the object is still moving in each sample. A
  // frame at or past the end would give a short or zero step and spoil the speed ratio below.
  for (int i = 0; i < 58; ++i) {
    Frames(1);
    steps.push_back(Vector3::Distance(last, t.position()));
    nearestMid = std::min(nearestMid, Vector3::Distance(t.position(), mid));
    last = t.position();
  }
  Seconds(0.1);
  EXPECT_EQ(t.position(), end);
  // The straight lines between the points are 4.58 long each, so the object covers at least 9.17 /
  // 60, about 0.15, per frame. The nearest sample can miss the middle point by half of that, which
  // 0.1 allows for.
  EXPECT_LT(nearestMid, 0.1f);
  const auto [lo, hi] = std::minmax_element(steps.begin() + 1, steps.end());
  EXPECT_LT(*hi / *lo, 1.15f);  // arc-length parameter: near-constant speed
}

TEST_F(TweenTest, JumpHopsOnTheWayAndLandsOnTheTarget) {
  Transform& t = Make()->transform();
  // Height 2, two hops, one second: each hop takes 0.5 s and covers 2 units. The top of the first
  // is at 0.25 s at (1,2,0), and at 0.5 s the object is back on the ground at x = 2.
  Tweens::Jump(t, {4, 0, 0}, 2.f, 2, 1.f).SetEase(Ease::Linear);
  Seconds(0.25);  // top of the first hop
  ExpectNear(t.position(), {1, 2, 0}, 0.05f);
  Seconds(0.25);  // between hops
  ExpectNear(t.position(), {2, 0, 0}, 0.05f);
  Seconds(0.6);
  EXPECT_EQ(t.position(), Vector3(4, 0, 0));
}

// ---- Punch and shake --------------------------------------------------------------------------------------

TEST_F(TweenTest, PunchesSwingAndEndExactlyAtTheirStart) {
  Transform& t = Make()->transform();
  t.set_localPosition({1, 2, 3});
  t.set_localScale({2, 2, 2});
  t.set_localRotation(Quaternion::Euler(0, 30, 0));
  const Quaternion r0 = t.localRotation();
  // The three punches run together on one transform, each on its own property, so none disturbs
  // another.
  Tweens::PunchScale(t, Vector3(-0.5f, -0.5f, -0.5f), 0.3f, 10, 1);
  Tweens::PunchPosition(t, Vector3(0, 1, 0), 0.3f, 10, 1);
  Tweens::PunchRotation(t, Vector3(0, 0, 20), 0.3f, 10, 1);
  float minScale = 2, maxScale = 2, maxY = 2;
  // 17 of the 18 frames in 0.3 s are sampled, which keeps the extremes to the swing itself.
  for (int i = 0; i < 17; ++i) {
    Frames(1);
    minScale = std::min(minScale, t.localScale().x);
    maxScale = std::max(maxScale, t.localScale().x);
    maxY = std::max(maxY, t.localPosition().y);
  }
  EXPECT_LT(minScale, 1.8f);
  EXPECT_GT(maxScale, 2.1f);  // swings back past the start (elasticity 1)
  EXPECT_GT(maxY, 2.5f);
  Seconds(0.2);
  // The ends are compared exactly. A punch that only faded out near its start would leave a small
  // offset, and repeated punches would make the object drift.
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t.localRotation(), r0);
}

TEST_F(TweenTest, ShakesAreRandomFromTheEngineSourceAndEndAtTheirStart) {
  auto run = [&](std::uint32_t seed) {
    // The engine is reset for each run, so the runs differ in the seed alone. The reset also
    // removes the object of the run before, which is why the path is returned as copied positions.
    engine::testing::ResetEngineState();
    Random::InitState(seed);
    Transform& t = Make()->transform();
    Tweens::ShakePosition(t, 0.5f, Vector3(0.25f, 0, 0.25f), 10, 90, false, true);
    std::vector<Vector3> path;
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      path.push_back(t.localPosition());
      EXPECT_EQ(t.localPosition().y, 0.f);  // no strength on y
    }
    Seconds(0.3);
    EXPECT_EQ(t.localPosition(), Vector3(0, 0, 0));
    return path;
  };
  const auto a = run(7), b = run(7), c = run(8);
  // The same seed repeats the path exactly and another seed changes it, so shakes draw from the
  // engine's Random and from no other source.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  float far = 0;
  for (auto& p : a) far = std::max(far, p.magnitude());
  EXPECT_GT(far, 0.05f);
  // With strength 0.25 on x and z the furthest point is 0.25 * sqrt(2), about 0.354; 0.36 is that
  // bound with a little room.
  EXPECT_LE(far, 0.36f);
}

// ---- Sequences --------------------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceTotalsFollowAppendJoinIntervalAndInsert) {
  Transform& t = Make()->transform();
  Sequence s = Tweens::NewSequence();
  // The move fills 0 to 0.5 and the joined scale ends inside it. The interval moves the end to
  // 0.7, and the last move ends at 0.7 + 0.3 = 1.0.
  s.Append(Tweens::Move(t, {1, 0, 0}, 0.5f))
      .Join(Tweens::Scale(t, 2.f, 0.25f))  // inside the move's span
      .AppendInterval(0.2f)
      .Append(Tweens::Move(t, {2, 0, 0}, 0.3f));  // at 0.7
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  s.Join(Tweens::Scale(t, 1.f, 0.6f));  // joins the last append at 0.7: ends at 1.3
  EXPECT_FLOAT_EQ(s.Duration(), 1.3f);
  // Insert takes a fixed time and may leave a gap: 2.0 + 0.5 = 2.5. PrependInterval then shifts
  // everything by 0.5, which makes 3.0.
  s.Insert(2.f, Tweens::MoveY(t, 1.f, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  s.PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  s.SetLoops(2);
  EXPECT_FLOAT_EQ(s.Duration(), 6.0f);
  // Duration counts the loops unless it is given false, which asks for the length of a single
  // loop.
  EXPECT_FLOAT_EQ(s.Duration(false), 3.0f);
}

TEST_F(TweenTest, SequenceItemsStartOnTimeAndReadStartValuesWhenTheyBegin) {
  Transform& t = Make()->transform();
  std::vector<std::pair<std::string, float>> events;
  // The returned function copies the pointer what, since the parameter is gone by the time the
  // event fires, and refers to events, which lives as long as the test body.
  auto mark = [&](const char* what) { return [&events, what] { events.emplace_back(what, Time::time()); }; };
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveX(t, 4.f, 0.5f).SetEase(Ease::Linear).OnStart(mark("a")).OnComplete(mark("a done")))
      .AppendInterval(0.25f)
      .AppendCallback(mark("callback"))
      .Append(Tweens::Move(t, {4, 0, 4}, 0.5f).SetEase(Ease::Linear).OnStart(mark("b")))
      .OnComplete(mark("done"))
      .OnKill(mark("killed"));
  Seconds(1.0);  // b is halfway: its start was read at 0.75 s, not when it was built
  ExpectNear(t.position(), {4, 0, 2}, 0.1f);
  Seconds(0.5);
  ASSERT_EQ(events.size(), 6u);
  const char* order[] = {"a", "a done", "callback", "b", "done", "killed"};
  // The first move ends at 0.5 and the interval at 0.75. Callback and second move share that time
  // and run in the order they were added; the end is at 0.75 + 0.5 = 1.25.
  const float at[] = {0.f, 0.5f, 0.75f, 0.75f, 1.25f, 1.25f};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(events[i].first, order[i]);
    EXPECT_NEAR(events[i].second, at[i], 0.02f) << order[i];
  }
  EXPECT_EQ(t.position(), Vector3(4, 0, 4));
}

TEST_F(TweenTest, TheLastItemOfASequenceCompletesWhenItsStartTimeIsASumOfFloats) {
  Transform& t = Make()->transform();
  int lastCompleted = 0;
  Sequence s = Tweens::NewSequence();
  // 0.5 + 0.15 + 0.1 starts the last item a float rounding after the sequence's end less its 0.2 s.
  s.Append(Tweens::Value(0, 1, 0.5f, [](float) {}))
      .Append(Tweens::Scale(t, 1.2f, 0.15f))
      .AppendInterval(0.1f)
      .Append(Tweens::Scale(t, 0.1f, 0.2f).OnComplete([&] { ++lastCompleted; }));
  Seconds(1.5);
  // The sequence lasts 0.95 s. If the rounding in the start time were not allowed for, the
  // sequence could end with a sliver of the last item left, and its OnComplete and exact end scale
  // would not come.
  EXPECT_EQ(lastCompleted, 1);
  ExpectNear(t.localScale(), {0.1f, 0.1f, 0.1f}, 1e-5f);
}

TEST_F(TweenTest, ASequenceLoopsRestartingItsItemsFromTheirStartValues) {
  Transform& t = Make()->transform();
  int callbacks = 0, steps = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveX(t, 1.f, 0.2f).SetEase(Ease::Linear))
      .Append(Tweens::MoveY(t, 1.f, 0.2f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; });
  s.SetLoops(2).OnStepComplete([&] { ++steps; });
  Seconds(0.5);  // 0.1 s into the second loop: x restarted, y back at its start
  EXPECT_NEAR(t.position().x, 0.5f, 0.1f);
  // The y item does not play until 0.2 s into the second loop, yet y is already 0 again. A new
  // loop puts back the values of items that are still to come as well.
  EXPECT_EQ(t.position().y, 0.f);
  EXPECT_EQ(callbacks, 1);
  Seconds(0.5);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(t.position(), Vector3(1, 1, 0));
}

TEST_F(TweenTest, AYoyoSequencePlaysBackToTheStart) {
  Transform& t = Make()->transform();
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveX(t, 1.f, 0.2f)).Append(Tweens::MoveY(t, 1.f, 0.2f));
  s.SetLoops(2, LoopType::Yoyo);
  // One pass takes 0.4 s, so 0.5 s is 0.1 s into the way back. The y item is half undone, while x
  // holds its end value until 0.6 s.
  Seconds(0.5);  // going back: y is undone first
  EXPECT_EQ(t.position().x, 1.f);
  EXPECT_LT(t.position().y, 1.f);
  Seconds(0.5);
  EXPECT_EQ(t.position(), Vector3(0, 0, 0));
}

TEST_F(TweenTest, KillingASequenceKillsItsItemsWithoutCompletingThem) {
  Transform& t = Make()->transform();
  int innerKills = 0, innerCompletes = 0, outerKills = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Move(t, {1, 0, 0}, 1.f).OnKill([&] { ++innerKills; }).OnComplete([&] { ++innerCompletes; }));
  s.OnKill([&] { ++outerKills; });
  Frames(5);
  // The kill reaches the items within the same call: the running move gets its OnKill but no
  // OnComplete, and the object stays where it is.
  s.Kill();
  EXPECT_EQ(outerKills, 1);
  EXPECT_EQ(innerKills, 1);
  EXPECT_EQ(innerCompletes, 0);
  EXPECT_LT(t.position().x, 1.f);
}

TEST_F(TweenTest, ASequenceItemWhoseTargetIsDestroyedDropsOutAndTheSequenceGoesOn) {
  GameObject* a = Make("A");
  Transform& b = Make("B")->transform();
  bool done = false;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Move(a->transform(), {1, 0, 0}, 0.3f)).Join(Tweens::Move(b, {1, 0, 0}, 0.3f));
  s.OnComplete([&] { done = true; });
  Frames(2);
  // Losing one item's target does not end the whole sequence, as the sequence itself has no target
  // here. The joined move of B plays on, and the sequence completes as usual.
  Destroy(a);
  Seconds(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(b.position(), Vector3(1, 0, 0));
}

// The swinging cutter of a table game: an endless sequence whose object goes while its items wait between turns.
TEST_F(TweenTest, AnEndlessSequenceWhoseObjectIsDestroyedDiesQuietlyAtItsNextLoop) {
  GameObject* cutter = Make("Cutter");
  Transform& t = cutter->transform();
  int kills = 0, completes = 0;
  Sequence swing = Tweens::NewSequence();
  swing.Append(Tweens::Rotate(t, {0, 0, 137}, 0.2f)).AppendInterval(0.1f);
  swing.Append(Tweens::Rotate(t, {0, 0, 12}, 0.2f)).AppendInterval(0.2f);
  swing.SetLoops(-1).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  // One loop takes 0.2 + 0.1 + 0.2 + 0.2 = 0.7 s. At 0.55 s no item is playing, so nothing touches
  // the object when it goes; the loss is met when the next loop wants to start its items again.
  Seconds(0.55);  // both turns done, waiting out the last interval
  Destroy(cutter);
  Frames(1);
  Seconds(2);  // several loops' worth
  EXPECT_FALSE(swing.IsActive());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // An endless sequence that kept trying to write to the lost object would fill the log with
  // errors, so none may appear.
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(TweenTest, CompletingATweenWhoseTargetIsDestroyedKillsItWithoutTouchingIt) {
  GameObject* a = Make("A");
  int kills = 0, completes = 0;
  Tween move = Tweens::Move(a->transform(), {1, 0, 0}, 1.f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  Frames(2);
  Destroy(a);
  Frames(1);
  // The object went at the end of the frame before, and the tween has not been stepped since.
  // Complete therefore has to check the target itself before it writes the end value; it kills the
  // tween instead of completing it.
  move.Complete();
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(log.Contains("tween setter"));
}

TEST_F(TweenTest, ItemsCannotJoinASequenceThatHasStarted) {
  Transform& t = Make()->transform();
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Move(t, {1, 0, 0}, 0.5f));
  // One frame is enough to count as started. From then on the list of items is fixed.
  Frames(1);
  Tween late = Tweens::Scale(t, 2.f, 0.1f);
  s.Append(late);
  // The refused tween is not lost: it stays outside the sequence as a tween of its own, and the
  // sequence keeps its length.
  EXPECT_FALSE(late.IsSequenced());
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  EXPECT_TRUE(log.Contains("items cannot be added once the sequence has started"));
}

// ---- Routines -------------------------------------------------------------------------------------------------

class Waiter : public Component {
 public:
  std::vector<std::string> steps;
  float resumedAt = -1;
  // The tween handle is taken by value, so the coroutine keeps its own copy while it is suspended.
  // A reference could dangle once the caller's variable is gone.
  Routine Run(Tween t) {
    steps.push_back("waiting");
    co_await Completion(t);
    resumedAt = Time::time();
    steps.push_back("resumed");
  }
};

TEST_F(TweenTest, ARoutineCanWaitForATweenToComplete) {
  GameObject* go = Make();
  Waiter* w = go->AddComponent<Waiter>();
  Tween t = Tweens::Move(go->transform(), {1, 0, 0}, 0.5f);
  w->StartRoutine(w->Run(t));
  Seconds(0.4);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"waiting"}));
  Seconds(0.3);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"waiting", "resumed"}));
  // The routine may resume a frame or so after the tween completes, so the tolerance is a little
  // over two frames.
  EXPECT_NEAR(w->resumedAt, 0.5f, 0.04f);
}

TEST_F(TweenTest, ARoutineWaitingForAKilledTweenResumes) {
  GameObject* go = Make();
  Waiter* w = go->AddComponent<Waiter>();
  Tween t = Tweens::Move(go->transform(), {1, 0, 0}, 5.f);
  w->StartRoutine(w->Run(t));
  Frames(3);
  // A kill ends the wait just like completion does. Otherwise the routine would hang for good,
  // because a killed tween never completes.
  t.Kill();
  Frames(2);
  EXPECT_EQ(w->steps.back(), "resumed");
}

// ---- Settings -------------------------------------------------------------------------------------------------

TEST_F(TweenTest, CapacitySettingsAreAcceptedAndChangeNothing) {
  // The capacity is no limit: with room asked for 2, five tweens still run side by side.
  Tweens::SetCapacity(2, 1);
  Transform& t = Make()->transform();
  for (int i = 0; i < 5; ++i) Tweens::MoveX(t, 1.f, 1.f);
  Frames(1);
  EXPECT_EQ(Tweens::ActiveCount(), 5);
}

TEST_F(TweenTest, EngineResetDropsEveryTweenWithoutCallbacks) {
  bool killed = false;
  Tweens::DelayedCall(1.f, [] {}).OnKill([&] { killed = true; });
  // The reset drops tweens without running OnKill. The fixture's TearDown relies on this: it
  // resets after the test body has returned, when callbacks that refer to the test's locals could
  // no longer run.
  engine::testing::ResetEngineState();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(killed);
}

}  // namespace
