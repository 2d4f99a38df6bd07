// The shipped Bus Puzzle scene, played by its replay files to the clear and the game-over screen.
#include <gtest/gtest.h>

#include "engine/render/virtual_camera.h"
#include "tests/games/jam/bus_puzzle/bus_puzzle_scene_rig.h"

namespace bus_puzzle::testing {
namespace {

// The replay's recorded input does the driving, so the test waits for the screen it leads to and
// then reads the scene's state. The limit of 15 turns a run that gets stuck into a failure.
TEST_F(BusPuzzleScene, TheClearReplayPicksEveryoneUpAndEndsInTheGoal) {
  Play("replays/buspuzzle_clear.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 15));
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_FALSE(bus->hasCollided);
  // The clear screen can come up before the bus has stopped, so this wait has to precede the look
  // at its final spot.
  ASSERT_TRUE(StepUntil([&] { return !mover->isMoving; }, 1)) << "the clear shows while the bus rolls in";
  EXPECT_EQ(mover->currentSpot.get(), Spot(3, 1)) << "in the goal";
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Rider(k)) << k;
  EXPECT_FALSE(Shown("Stops/Stop1"));
  EXPECT_FALSE(Shown("Stops/Stop2"));
  EXPECT_TRUE(Find("ClearCamera").GetComponent<engine::VirtualCamera>()->IsLive());
  EXPECT_EQ(log.Count("Game Clear!"), 1);
  // The retry loads a fresh scene. `bus` and `mover` were fetched in SetUp from the old one, so
  // the checks after this look objects up by name.
  TapRetry();
  EXPECT_FALSE(Shown("ClearCanvas")) << "Retry starts the scene again";
  EXPECT_FALSE(Shown("Bus/BusModel/Rider1"));
}

TEST_F(BusPuzzleScene, TheGameOverReplayDrivesIntoTheObstaclesRowAndWrecksTheBus) {
  Play("replays/buspuzzle_gameover.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 15));
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_TRUE(bus->hasCollided);
  EXPECT_EQ(mover->currentSpot.get(), Spot(1, 0));
  EXPECT_FALSE(Shown("Bus/BusModel/Body"));
  EXPECT_TRUE(Shown("Bus/BusModel/Wreck"));
  EXPECT_TRUE(Shown("Bus/CrashEffect"));
  // The crash has to halt the obstacle as well as the bus.
  EXPECT_FALSE(Find("Obstacle").GetComponent<Obstacle>()->isMoving);
  TapRetry();
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_TRUE(Shown("Bus/BusModel/Body"));
}

}  // namespace
}  // namespace bus_puzzle::testing
