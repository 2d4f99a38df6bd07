// The shipped Falnop scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/scene_fixture.h"
#include "tests/support/replay_scene.h"
#include "games/action/falnop/falnop_manager.h"

namespace {

using engine::testing::IsSceneObjectActive;

// Loads the Falnop scene before each test, lets a recorded replay act as the player, and steps
// frames until one of the two end canvases becomes active or 20 seconds run out. Everything
// checked afterwards is read from outside the game: object paths, the captured log and world
// positions. Each test also requires the opposite canvas to be inactive, so a run that reached
// both ends would fail.
class FalnopScene : public test_support::ReplayScene {
 protected:
  void SetUp() override {
    ReplayScene::SetUp();
    Load("Falnop");
  }
};

TEST_F(FalnopScene, TheClearReplayTapsBothCratesAndTheCharacterRunsIntoTheGoal) {
  EXPECT_TRUE(IsSceneObjectActive("FingerUI"));
  Play("replays/falnop_clear.json");
  // An ASSERT, since the checks below describe the finished run and would mean nothing if the
  // screen never came.
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 20)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_FALSE(IsSceneObjectActive("FingerUI"));
  EXPECT_FALSE(IsSceneObjectActive("Blocker1"));
  EXPECT_FALSE(IsSceneObjectActive("Blocker2"));
  EXPECT_TRUE(IsSceneObjectActive("Bridge")) << "the bridge is not listed and was left alone";
  EXPECT_EQ(log.Count("ゴール到達！"), 1);
  const engine::Vector3 at = Find("Player").transform().position();
  EXPECT_NEAR(at.z, Find("Goal").transform().position().z, 1.0f) << at.ToString();
  // Height within 0.1 of zero shows a character that ran across rather than one that fell on the
  // way.
  EXPECT_NEAR(at.y, 0, 0.1f);

  // Retry has to come last, because it resets the objects that the checks above read.
  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_TRUE(IsSceneObjectActive("Blocker1")) << "the scene started anew";
}

TEST_F(FalnopScene, TheGameOverReplayTakesTheBridgeAwaySoTheCharacterFallsIntoTheWater) {
  Play("replays/falnop_gameover.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 20)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_TRUE(log.Contains("落下！"));
  EXPECT_TRUE(log.Contains("Ragdoll が Water に触れた！"));
  EXPECT_TRUE(log.Contains("Highlight を無効化しました: Ragdoll"));
  EXPECT_FALSE(IsSceneObjectActive("Player/Skin"));
  EXPECT_TRUE(IsSceneObjectActive("Player/Ragdoll"));
  EXPECT_FALSE(log.Contains("ゴール到達！"));
  const engine::Vector3 torso = Find("Player/Ragdoll/Torso").transform().position();
  EXPECT_LT(torso.y, Find("Water").transform().position().y) << "the ragdoll lies in the water";
  EXPECT_NEAR(torso.z, Find("Water").transform().position().z, 2) << torso.ToString();
}

}  // namespace
