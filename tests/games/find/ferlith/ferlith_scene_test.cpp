// The shipped Ferlith scene, played by its replays to the clear and the game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "tests/games/find/common/find_scene.h"

namespace ferlith {
namespace {

// Plays two recordings of the real scene, one to each ending, and follows them by the outcome
// objects that become active. The waits are chained in story order, so an outcome that comes too
// late fails at its own step.
class FerlithScene : public find_test::FindScene {
 protected:
  FerlithScene() : FindScene("Ferlith") {}
};

TEST_F(FerlithScene, TheClearReplayHidesHimBehindTheBoxFeedsTheDogAndShowsTheClearScreen) {
  Play("replays/ferlith_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ObjectActivationHandlerClear1"); }, 5));
  ASSERT_TRUE(StepUntil([] { return Shown("Meat"); }, 5)) << "the meat comes after the first outcome";
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 15));
  EXPECT_TRUE(Shown("ObjectActivationMeatClear"));
  // One outcome object of each pair may show, so those of the wrong box and the wrong meat must
  // both be off.
  EXPECT_FALSE(Shown("ObjectActivationHandler") || Shown("ObjectActivationMeatFail"));
  EXPECT_FALSE(Shown("GameOverCanvas") || Shown("FailureCanvas"));
  EXPECT_FALSE(Shown("Sneaker")) << "he has sneaked away";
}

TEST_F(FerlithScene, TheGameOverReplayPutsTheBoxOnTheWrongSpotAndTheOfficerShoots) {
  Play("replays/ferlith_gameover.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ObjectActivationHandler"); }, 5));
  // Taken when the outcome starts, so the 4.8 s leave out the time the recording needs to place
  // the box.
  const double placed = engine::Time::unscaledTime();
  ASSERT_TRUE(StepUntil([] { return Shown("GameOverCanvas"); }, 10));
  EXPECT_NEAR(engine::Time::unscaledTime() - placed, 4.8, 0.05);
  EXPECT_TRUE(Shown("Gun"));
  EXPECT_TRUE(log.Contains("Police moving to target position"));
  EXPECT_FALSE(Shown("ClearCanvas"));
}

}  // namespace
}  // namespace ferlith
