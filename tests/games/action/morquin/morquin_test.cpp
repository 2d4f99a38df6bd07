// Morquin: the shipped scene played by its empty replay to the game over, and the block's hit points, bounty and
// game-over timing on that scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/morquin/block_hit_point.h"
#include "games/action/morquin/bomb_spawner.h"
#include "kit/player_money_manager.h"
#include "tests/support/replay_scene.h"
#include "tests/support/upgrade_panel.h"

namespace {

using engine::Time;
using engine::testing::IsSceneObjectActive;

// Plays the Morquin scene and checks it through its live components: hit points and coins on a
// block, the launcher's stop flag, and the time scale that marks the frozen end. Control follows
// one chain: a block arrives, the launcher stops, the canvas shows, then time freezes. The
// accessors look their object up by name on each call and dereference the component unchecked, so
// the named object must carry it. Tests write public fields directly and then step frames to let
// the scene react.
class MorquinScene : public test_support::ReplayScene {
 protected:
  MorquinScene() : ReplayScene("Morquin") {}
  morquin::BlockHitPoint& Block(const char* name) { return *Find(name).GetComponent<morquin::BlockHitPoint>(); }
  kit::PlayerMoneyManager& Wallet() { return *Find("Managers").GetComponent<kit::PlayerMoneyManager>(); }
  morquin::BombSpawner& Launcher() { return *Find("BombLauncher").GetComponent<morquin::BombSpawner>(); }
};

TEST_F(MorquinScene, TheEmptyReplayEndsOnTheGameOverScreenWithThePlayerDown) {
  Play("replays/morquin_gameover.json");
  StepFrames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.4f);
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 90)) << Story();
  EXPECT_TRUE(Launcher().isGameOver);
  EXPECT_FALSE(IsSceneObjectActive("CautionBarBefore"));
  EXPECT_TRUE(IsSceneObjectActive("CautionBarAfter"));
  EXPECT_FALSE(IsSceneObjectActive("Canvas/UpGradeButton"));
  EXPECT_GT(Wallet().money(), 0) << "the two weak blocks paid their bounty";
  EXPECT_FALSE(engine::testing::FindSceneObject("Block1")) << "the weak blocks burst and went";
  EXPECT_TRUE(Block("Block3").hasArrived());
  EXPECT_FALSE(Find("Player").GetComponent<engine::Rigidbody>()->isKinematic) << "the player falls";
  // The freeze trails the canvas by about one real second, as the arrival test measures, so 1.2
  // leaves a margin.
  StepSeconds(1.2);
  EXPECT_EQ(Time::timeScale(), 0.f);

  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_TRUE(IsSceneObjectActive("CautionBarBefore")) << "the scene started anew";
}

TEST_F(MorquinScene, ATenPointBlockCountsDownAndDiesOnTheTenthBombPayingOnce) {
  auto& block = Block("Block2");
  block.hitPoint = 10;
  StepFrames(1);
  // Read as a baseline, so the later check measures only what this block pays.
  const int before = Wallet().money();
  // The label follows the remaining points: "9" after the first hit, "1" after the ninth. Zero is
  // shown as an empty text, not as "0".
  for (int hit = 1; hit <= 9; ++hit) {
    block.TakeDamage(1);
    EXPECT_EQ(block.hitPointText->text, std::to_string(10 - hit));
  }
  EXPECT_FALSE(block.isDead());
  block.TakeDamage(1);
  block.TakeDamage(1);  // a second bomb in the same step
  EXPECT_TRUE(block.isDead());
  EXPECT_EQ(block.hitPoint, 0);
  EXPECT_EQ(block.hitPointText->text, "");
  // A second payout from the extra hit would give twice coinCount here.
  EXPECT_EQ(Wallet().money(), before + block.coinCount);
  EXPECT_FALSE(block.meshRenderer->enabled());
  EXPECT_TRUE(IsSceneObjectActive("Block2/Fracture"));
  StepFrames(1);
  EXPECT_FALSE(engine::testing::FindSceneObject("Block2/Spikes"));
}

TEST_F(MorquinScene, ArrivalStopsTheLauncherThenShowsTheCanvasAndFreezesTimeOnRealSeconds) {
  ASSERT_TRUE(StepUntil([&] { return Block("Block3").hasArrived(); }, 90)) << Story();
  // Real time is needed because the scene runs at scale 1.4: one real second would read as 1.4 on
  // the scaled clock.
  const float arrived = Time::realtimeSinceStartup();
  EXPECT_TRUE(Launcher().isGameOver);
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 3));
  EXPECT_NEAR(Time::realtimeSinceStartup() - arrived, 1.0, 0.05);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.4f);
  ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0.f; }, 3));
  EXPECT_NEAR(Time::realtimeSinceStartup() - arrived, 2.0, 0.05);
  // Bombs launched earlier may still be in the scene, so the count is compared before and after
  // instead of with zero.
  const auto bombs = engine::testing::FindSceneObjects("Bomb(Clone)").size();
  Launcher().SpawnBullet();
  EXPECT_EQ(engine::testing::FindSceneObjects("Bomb(Clone)").size(), bombs) << "no bomb after the game over";
}

TEST_F(MorquinScene, TheUpgradeButtonSlidesTheEmptyPanelUpAndItsCloseButtonSlidesItAway) {
  StepFrames(1);
  test_support::ExpectUpgradePanelOpensAndCloses();
}

}  // namespace

namespace {

TEST_F(MorquinScene, ABombSpawnerFieldWithoutItsLauncherIsLoggedAndTheGameStillEnds) {
  // The player object takes the launcher's place in the field, so the arrival finds no spawner to
  // stop. That is why the real launcher's flag stays false at the end.
  Block("Block3").bombSpawner = &Find("Player");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 90)) << Story();
  EXPECT_EQ(log.Count(morquin::BlockHitPoint::kNoSpawnerText), 1);
  EXPECT_FALSE(Launcher().isGameOver);
}

}  // namespace
