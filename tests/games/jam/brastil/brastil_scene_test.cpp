// The shipped Brastil scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "tests/games/jam/brastil/brastil_scene_rig.h"

namespace brastil::testing {
namespace {

using BrastilReplay = BrastilScene;

TEST_F(BrastilReplay, TheClearReplaySeatsBothBoxesAndShootsEveryEnemy) {
  Play("replays/brastil_clear.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 60));
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_FALSE(Shown("FingerUI"));
  // The list keeps its entries after the enemies are destroyed; each one then reads as empty. The
  // count by type below checks the scene itself, apart from the list.
  for (const auto& enemy : manager->enemies) EXPECT_FALSE(enemy);
  EXPECT_EQ(engine::FindObjectsOfType<BrastilEnemy>().size(), 0u) << "the path is empty";
  EXPECT_EQ(engine::FindObjectsOfType<BulletDragPhysics>().size(), 0u) << "both boxes used up";
  EXPECT_FALSE(log.Contains("GameOver"));
  // The manager pointer was looked up in SetUp, before Retry loads the scene again, so the new
  // scene's objects are counted by type and not through it.
  TapRetry();
  EXPECT_FALSE(Shown("ClearCanvas")) << "Retry starts the scene again";
  EXPECT_EQ(engine::FindObjectsOfType<BrastilEnemy>().size(), 6u);
}

TEST_F(BrastilReplay, TheGameOverReplayLetsTheRedHeadReachTheEndZone) {
  Play("replays/brastil_gameover.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 60));
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_TRUE(log.Contains("Enemy1R が Goal に到達しました。"));
  // Blue sits in Spot1 with all its bullets while a red enemy leads, so nothing is shot and the
  // head walks the whole path.
  EXPECT_EQ(Box("RedBox")->bulletsInBox.size(), 3u) << "the red box was never dropped";
  EXPECT_EQ(Spot(1)->CurrentBullet()->bulletColor, bulletColor::Blue);
  EXPECT_EQ(Spot(1)->CurrentBullet()->bulletsInBox.size(), 3u) << "blue never led, so it never fired";
  // The real time includes the three-second opening.
  EXPECT_GT(engine::Time::unscaledTime(), 25.f) << "the head walks about half a minute";
  TapRetry();
  EXPECT_FALSE(Shown("GameOverCanvas")) << "Retry starts the scene again";
  EXPECT_EQ(engine::FindObjectsOfType<BulletDragPhysics>().size(), 2u);
}

TEST_F(BrastilReplay, TheEnemiesPathIsInViewBelowTheTitleAndTheTableAboveTheHint) {
  StepFrames(1);
  // The 110 keeps a strip free at the top for the title, and the 90 below keeps one free at the
  // bottom for the hint.
  for (const char* part : {"Road", "EndZone", "Enemies"})
    EXPECT_TRUE(InView(DrawnBounds(part), 110)) << part << " below the title";
  EXPECT_TRUE(InView(DrawnBounds("Walls"), 0, 90)) << "the whole table, above the hint";
}

}  // namespace
}  // namespace brastil::testing
