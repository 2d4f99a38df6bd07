/*
 * Checks two motion helpers: a component that estimates velocity and turn rate from how its object
 * moves between frames, and a damped spring stepped by hand. The estimator tests need the frame
 * loop, because samples are gathered as frames run. The spring tests call it directly with their
 * own time steps and need no engine state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/damped_spring.h"
#include "engine/animation/velocity_estimator.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/testing/engine_reset.h"

namespace {

using namespace engine;

// Moves its object by a set velocity every frame.
class Mover : public Component {
 public:
  Vector3 velocity;
  // Scaling by the frame's time makes velocity units per second, the unit the estimator is
  // expected to report.
  void Update() override { transform().Translate(velocity * Time::deltaTime(), Space::World); }
};

class VelocityEstimatorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::testing::ResetEngineState(); }
  void TearDown() override { engine::testing::ResetEngineState(); }
};

TEST_F(VelocityEstimatorTest, AnswersZeroBeforeAnySampleThenTheMeanOfTheLastFrames) {
  GameObject* go = GameObject::Create("Knife");
  Mover* m = go->AddComponent<Mover>();
  m->velocity = {3, 0, 0};
  auto* est = go->AddComponent<VelocityEstimator>();
  EXPECT_EQ(est->GetVelocityEstimate(), Vector3::zero());
  // Ten frames fill the five-frame average twice over, so only the steady motion is left in it.
  FrameLoop::RunFrames(10);
  EXPECT_NEAR(est->GetVelocityEstimate().x, 3.f, 0.01f);
  EXPECT_NEAR(est->GetVelocityEstimate().y, 0.f, 1e-5f);

  m->velocity = {0, 0, -6};
  FrameLoop::RunFrames(2);  // 2 of the 5 averaged frames moved the new way
  // Three old samples of 3 and two of 0 average to 9 / 5 = 1.8; along z, two of -6 and three of 0
  // give -2.4.
  EXPECT_NEAR(est->GetVelocityEstimate().x, 3.f * 3 / 5, 0.01f);
  EXPECT_NEAR(est->GetVelocityEstimate().z, -6.f * 2 / 5, 0.01f);
  // Five more frames push the last samples of the old direction out of the average.
  FrameLoop::RunFrames(5);
  EXPECT_NEAR(est->GetVelocityEstimate().x, 0.f, 1e-4f);
  EXPECT_NEAR(est->GetVelocityEstimate().z, -6.f, 0.02f);
}

TEST_F(VelocityEstimatorTest, EstimatesTurnRateAndStopsWhenFinished) {
  GameObject* go = GameObject::Create("Blade");
  auto* est = go->AddComponent<VelocityEstimator>();
  // Each pass turns the object by 1.5 degrees and then runs one frame to sample it; twelve passes
  // are more than the five frames averaged.
  for (int i = 0; i < 12; ++i) {
    go->transform().Rotate(Vector3(0, 90.f / 60.f, 0));  // 90 degrees a second about y
    FrameLoop::RunFrames(1);
  }
  // The estimate is in radians per second, about 1.571 for 90 degrees.
  EXPECT_NEAR(est->GetAngularVelocityEstimate().y, Mathf::Deg2Rad * 90.f, 0.02f);
  est->FinishEstimatingVelocity();
  const Vector3 kept = est->GetAngularVelocityEstimate();
  // A large turn after estimation has ended must not show in the result, which stays exactly equal
  // to the kept one.
  go->transform().Rotate(Vector3(0, 45, 0));
  FrameLoop::RunFrames(3);
  EXPECT_EQ(est->GetAngularVelocityEstimate(), kept);
}

TEST(DampedSpring, CriticalDampingSettlesWithoutOvershootAndLowDampingOvershoots) {
  DampedSpring critical, loose;
  critical.Reset({0, 1, 0});
  loose.Reset({0, 1, 0});
  float lowest = 1, looseLowest = 1;
  // 120 steps of 0.02 s cover 2.4 s. The two springs differ only in damping, 1 against 0.2, and
  // the lowest y of each records how far it passed the target of 0.
  for (int i = 0; i < 120; ++i) {
    critical.Track({0, 0, 0}, 30.f, 1.f, 0.02f);
    loose.Track({0, 0, 0}, 30.f, 0.2f, 0.02f);
    lowest = std::min(lowest, critical.value.y);
    looseLowest = std::min(looseLowest, loose.value.y);
  }
  EXPECT_GE(lowest, -1e-4f);
  EXPECT_LT(looseLowest, -0.1f);
  EXPECT_NEAR(critical.value.y, 0.f, 1e-3f);
  EXPECT_NEAR(critical.velocity.y, 0.f, 1e-2f);
}

TEST(DampedSpring, StaysStableWithHugeTimeSteps) {
  float x = 5, v = 0;
  // A whole second per step is far too long for simple explicit integration of so stiff a spring,
  // which would diverge. The value must still settle on the target of 1 with a finite velocity.
  for (int i = 0; i < 50; ++i) SpringStep(x, v, 1.f, 30.f, 0.8f, 1.f);
  EXPECT_NEAR(x, 1.f, 1e-3f);
  EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
