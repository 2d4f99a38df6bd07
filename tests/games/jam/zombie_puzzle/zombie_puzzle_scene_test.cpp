// The shipped ZombiePuzzle scene, played by its replay files to the clear and the game-over screen.
#include <gtest/gtest.h>

#include "engine/render/virtual_camera.h"
#include "tests/games/jam/zombie_puzzle/zombie_puzzle_scene_rig.h"

namespace zombie_puzzle::testing {
namespace {

using engine::Vector3;

// Plays the whole game from recorded input, once to the clear and once to the defeat. Each test
// starts a replay, waits for its outcome, then checks the blocks, zombies, log and screens it left
// behind. Both finish with Retry, which must bring back a fresh scene.
TEST_F(ZombiePuzzleScene, TheClearReplayOpensTheColumnThroughTheGateAndFellsTheRow) {
  Play("replays/zombiepuzzle_clear.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 20));
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_EQ(Block("ObstacleBlock")->currentSpot.get(), Spot(0, 0));
  EXPECT_EQ(Block("GateBlock")->currentSpot.get(), Spot(0, 1)) << "the gate in the cannon's column";
  // The message is matched whole, so this also pins the muzzle position and the direction of the
  // shot.
  EXPECT_EQ(log.Count("Spawning 1 bullets at (0.00, 0.50, -3.60) in direction (0.00, 0.00, 1.00)"), 1);
  EXPECT_EQ(log.Count("Zombie down!"), 3);
  EXPECT_EQ(log.Count("Game Clear!"), 1);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(ZombieAt(k)->isDead) << k;
    EXPECT_NEAR(ZombieAt(k)->transform().position().z, 1.4f, 1e-3f) << "fell where it stood";
  }
  // The fall takes time, so the model's tilt is read half a second after the clear.
  StepSeconds(0.5);
  EXPECT_NEAR(Find("Zombies/Zombie3/Model").transform().localEulerAngles().z, 80, 1) << "lying";
  EXPECT_FALSE(Shown("Gimick"));
  // Angles are reported from 0 to 360, so a turn of -90 degrees reads as 270.
  EXPECT_NEAR(Find("Fence").transform().eulerAngles().x, 270, 1e-2f) << "the fence fell in the opening";
  TapRetry();
  EXPECT_FALSE(Shown("ClearCanvas")) << "Retry starts the scene again";
  // The zombie is looked up again here, so this reads the restarted scene's copy.
  EXPECT_FALSE(ZombieAt(1)->isDead);
}

TEST_F(ZombiePuzzleScene, TheGameOverReplayFiresIntoTheObstacleAndTheZombiesCloseIn) {
  Play("replays/zombiepuzzle_gameover.json");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Game Over!"); }, 10));
  EXPECT_TRUE(Bullets().bullets.empty());
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 3));
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_EQ(log.Count("Zombie down!"), 0);
  const Vector3 player = Find("Player").transform().position();
  // No zombie was shot, so all three stand on the ring, each at its radius of 0.25 from the
  // player.
  for (int k = 1; k <= 3; ++k)
    EXPECT_NEAR(Vector3::Distance(ZombieAt(k)->transform().position(), player), 0.25f, 1e-3f) << k;
  EXPECT_TRUE(Find("GameOverCamera").GetComponent<engine::VirtualCamera>()->IsLive());
  EXPECT_TRUE(Shown("DeadEffect"));
  EXPECT_FALSE(Shown("HUD/FireButton"));
  TapRetry();
  EXPECT_FALSE(Shown("GameOverCanvas"));
}

}  // namespace
}  // namespace zombie_puzzle::testing
