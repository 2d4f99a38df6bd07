// Slow motion: the time scale held low for a stretch of real time, then the game's running speed again.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/testing/scene_fixture.h"
#include "kit/slow_motion.h"

namespace kit_test {
namespace {

using engine::Time;
using kit::SlowMotion;
using kit::SlowMotionSettings;

/// Starts slow motions as its own routines.
class Stage final : public engine::Component {};

class SlowMotionTest : public engine::testing::SceneFixture {
 protected:
  Stage* stage() { return Create("Stage")->AddComponent<Stage>(); }
};

TEST_F(SlowMotionTest, ASecondSlowMotionInsideTheFirstEndsItEarlyAndStillRestoresTheRunningSpeed) {
  Stage* s = stage();
  const SlowMotionSettings fast{0.1f, 0.5f, 1.5f, 0};  // a game running at 1.5
  Time::set_timeScale(1.5f);
  const float scaledStart = Time::time();
  s->StartRoutine(SlowMotion::Play(fast));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  StepSeconds(0.3);
  // The waits run on real time: 0.3 real seconds are only 0.03 of game time.
  EXPECT_NEAR(Time::time() - scaledStart, 0.03f, 0.005f);
  s->StartRoutine(SlowMotion::Play(fast));
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  StepSeconds(0.1);  // 0.55 s: the first one restored the speed, the second still waits
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  StepSeconds(0.3);  // 0.85 s: the second restored again, never to its own slow value
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
}

TEST_F(SlowMotionTest, ALeadInWaitsAtTheCurrentSpeedBeforeSlowing) {
  stage()->StartRoutine(SlowMotion::Play({0.05f, 0.5f, 1.f, 0.01f}));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  StepSeconds(0.52);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace kit_test
