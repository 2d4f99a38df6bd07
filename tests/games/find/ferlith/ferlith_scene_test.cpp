// The shipped Ferlith scene, played by its replays to the clear and the game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "tests/games/find/common/find_scene.h"

namespace ferlith {
namespace {

// Plays three recorded runs of the Ferlith scene, one for each ending: clear, game over and
// failure. Each test waits for the object that marks an outcome, then for the end screen, and
// checks that the other end screens stay hidden. The two losing runs also measure the time between
// the two.
class FerlithScene : public find_test::FindScene {
 protected:
  FerlithScene() : FindScene("Ferlith") {}
};

TEST_F(FerlithScene, TheClearReplayHidesHimBehindTheBoxFeedsTheDogAndShowsTheClearScreen) {
  Play("replays/ferlith_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ObjectActivationHandlerClear1"); }, 5));
  // The waits follow the order of play, so each limit counts from the step before and not from the
  // start of the replay.
  ASSERT_TRUE(StepUntil([] { return Shown("Meat"); }, 5)) << "the meat comes after the first outcome";
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 15));
  EXPECT_TRUE(Shown("ObjectActivationMeatClear"));
  EXPECT_FALSE(Shown("ObjectActivationHandler") || Shown("ObjectActivationMeatFail"));
  EXPECT_FALSE(Shown("GameOverCanvas") || Shown("FailureCanvas"));
  EXPECT_FALSE(Shown("Sneaker")) << "he has sneaked away";
}

TEST_F(FerlithScene, TheGameOverReplayPutsTheBoxOnTheWrongSpotAndTheOfficerShoots) {
  Play("replays/ferlith_gameover.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ObjectActivationHandler"); }, 5));
  // Read in the frame the outcome first shows, on the unscaled clock, so a change of time scale
  // during the sequence would not alter the measured 4.8 s.
  const double placed = engine::Time::unscaledTime();
  ASSERT_TRUE(StepUntil([] { return Shown("GameOverCanvas"); }, 10));
  EXPECT_NEAR(engine::Time::unscaledTime() - placed, 4.8, 0.05);
  EXPECT_TRUE(Shown("Gun"));
  EXPECT_TRUE(log.Contains("Police moving to target position"));
  EXPECT_FALSE(Shown("ClearCanvas"));
}

TEST_F(FerlithScene, TheFailureReplayFeedsTheMeatToTheWrongSpotAndTheDogWakesThePolice) {
  Play("replays/ferlith_failure.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ObjectActivationMeatFail"); }, 10));
  const double placed = engine::Time::unscaledTime();
  ASSERT_TRUE(StepUntil([] { return Shown("FailureCanvas"); }, 10));
  EXPECT_NEAR(engine::Time::unscaledTime() - placed, 3, 0.05);
  EXPECT_TRUE(Shown("TrashFallen"));
  EXPECT_FALSE(Shown("ClearCanvas") || Shown("GameOverCanvas"));
  engine::testing::Pointer::Tap({360, 160});  // the Retry button
  // The checks below need the reloaded scene, so the tap gets two frames to take effect.
  StepFrames(2);
  EXPECT_FALSE(Shown("FailureCanvas"));
  EXPECT_TRUE(Shown("DragArea/Box")) << "the scene started anew";
}

}  // namespace
}  // namespace ferlith
