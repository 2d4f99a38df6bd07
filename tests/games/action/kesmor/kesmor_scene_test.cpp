// The shipped Kesmor scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/scene_fixture.h"
#include "games/action/kesmor/stage_shatter_object.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::IsSceneObjectActive;

// Two recorded plays drop the same weights with different timing, and the end screen shows whether
// both enemies were smashed before the stage was judged. An enemy's fate is read from its
// children: an active Ragdoll means smashed, an active model means it survived.
class KesmorScene : public test_support::ReplayScene {
 protected:
  KesmorScene() : ReplayScene("Kesmor") {}
};

TEST_F(KesmorScene, TheClearReplayDropsTheBoulderThenTheAnvilAndSmashesBothEnemies) {
  Play("replays/kesmor_clear.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 15)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(log.Count("All enemies are disabled!"), 1);
  // One knock-back for each enemy; a higher count would mean that one of them was swapped twice.
  EXPECT_EQ(log.Count("Ragdoll にノックバック適用"), 2);
  EXPECT_TRUE(IsSceneObjectActive("EnemyA/Ragdoll"));
  EXPECT_TRUE(IsSceneObjectActive("EnemyB/Ragdoll"));
  EXPECT_FALSE(IsSceneObjectActive("GlassFloor"));
  EXPECT_TRUE(IsSceneObjectActive("GlassShattered"));
  EXPECT_FALSE(IsSceneObjectActive("FingerUI"));
}

TEST_F(KesmorScene, TheGameOverReplayIsJudgedBeforeTheBoulderArrivesAndTheSurvivorLaughs) {
  Play("replays/kesmor_gameover.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 15)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_TRUE(IsSceneObjectActive("EnemyA/Ragdoll")) << "the anvil smashed the enemy on the glass";
  EXPECT_TRUE(IsSceneObjectActive("EnemyB/EnemyBModel"));
  // The laugh is logged up to a frame after the screen appears, so one more frame is stepped
  // before counting.
  StepFrames(1);
  EXPECT_EQ(log.Count("EnemyBModel が Laugh アニメーションを再生"), 1);
  // Five seconds give the late boulder time to land, so a verdict that could still flip would show
  // here.
  StepSeconds(5);
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas")) << "the boulder's late smash changes nothing";

  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_TRUE(IsSceneObjectActive("SupportA")) << "the scene started anew";
}

}  // namespace
