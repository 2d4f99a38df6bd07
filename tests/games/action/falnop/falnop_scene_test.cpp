// The shipped Falnop stages, played by their replay files as a player would, to every ending: the goal and the fall
// (Falnop), the toilet and the shut door (Falnop2), the goal and the boulder (Falnop3).
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/scene_fixture.h"
#include "engine/ui/text.h"
#include "games/action/falnop/falnop_manager.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::IsSceneObjectActive;

// Replays drive the three stages to their endings, and each test checks the end screen, the log
// and the resting places. The fixture opens on Falnop; tests of the other stages call Load before
// playing. PlayTo does the shared part, and what it leaves on screen is then examined. The log
// texts are compared literally, so a changed message in the game has to be changed here as well.
class FalnopScene : public test_support::ReplayScene {
 protected:
  FalnopScene() : ReplayScene("Falnop") {}
  /// Plays the replay until the end screen `screen` shows; the other end screen stays hidden.
  void PlayTo(const std::string& replay, const char* screen) {
    Play(replay);
    // A timeout here leaves only PlayTo; the calling test still goes on to its own checks.
    ASSERT_TRUE(StepUntil([&] { return IsSceneObjectActive(screen); }, 20)) << Story();
    // The other screen is chosen by name: waiting for "ClearCanvas" checks "GameOverCanvas", and
    // anything else checks "ClearCanvas".
    EXPECT_FALSE(IsSceneObjectActive(std::string(screen) == "ClearCanvas" ? "GameOverCanvas" : "ClearCanvas"));
  }
  engine::Vector3 At(const char* object) { return Find(object).transform().position(); }
};

TEST_F(FalnopScene, TheClearReplayTapsBothCratesAndTheCharacterRunsIntoTheGoal) {
  EXPECT_TRUE(IsSceneObjectActive("FingerUI"));
  PlayTo("replays/falnop_clear.json", "ClearCanvas");
  EXPECT_FALSE(IsSceneObjectActive("FingerUI"));
  EXPECT_FALSE(IsSceneObjectActive("Blocker1"));
  EXPECT_FALSE(IsSceneObjectActive("Blocker2"));
  EXPECT_TRUE(IsSceneObjectActive("Bridge")) << "the bridge is not listed and was left alone";
  EXPECT_EQ(log.Count("ゴール到達！"), 1);
  const engine::Vector3 at = At("Player");
  EXPECT_NEAR(at.z, At("Goal").z, 1.0f) << at.ToString();
  EXPECT_NEAR(at.y, 0, 0.1f);

  // The replay removed Blocker1, so seeing it active again proves that the stage was reloaded and
  // not merely that the screen was closed.
  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_TRUE(IsSceneObjectActive("Blocker1")) << "the scene started anew";
}

TEST_F(FalnopScene, TheGameOverReplayTakesTheBridgeAwaySoTheCharacterFallsIntoTheWater) {
  PlayTo("replays/falnop_gameover.json", "GameOverCanvas");
  EXPECT_TRUE(log.Contains("落下！"));
  EXPECT_TRUE(log.Contains("Ragdoll が Water に触れた！"));
  EXPECT_TRUE(log.Contains("Highlight を無効化しました: Ragdoll"));
  EXPECT_FALSE(IsSceneObjectActive("Player/Skin"));
  EXPECT_TRUE(IsSceneObjectActive("Player/Ragdoll"));
  EXPECT_FALSE(log.Contains("ゴール到達！"));
  // The torso is measured rather than the player, because the ragdoll's parts move on their own
  // once it is shown.
  const engine::Vector3 torso = At("Player/Ragdoll/Torso");
  EXPECT_LT(torso.y, At("FallZone").y) << "the ragdoll lies in the river below the gap";
  EXPECT_NEAR(torso.z, At("Water").z, 2) << torso.ToString();
}

TEST_F(FalnopScene, TheToiletReplayOpensTheDoorAndSeatsTheCharacterOnTheToilet) {
  Load("Falnop2");
  PlayTo("replays/falnop2_toilet.json", "ClearCanvas");
  EXPECT_EQ(log.Count("トイレ到達！"), 1);
  EXPECT_TRUE(log.Contains("プレイヤーをトイレに移動"));
  EXPECT_FALSE(log.Contains("移動不可！"));
  EXPECT_FALSE(IsSceneObjectActive("Door"));
  EXPECT_NEAR((At("Player") - At("Toilet/SeatPoint")).magnitude(), 0, 0.1f);
  const engine::Transform& lid = Find("Toilet/LidMount/Lid").transform();
  // Euler angles read from 0 to 360, so a lid turned by −86.782° about x reports 273.218°.
  EXPECT_NEAR(lid.localEulerAngles().x, 360 - 86.782f, 0.1f) << "the lid stands open";
  // The angle alone would not tell which way the lid swings; the panel standing over 0.3 above the
  // hinge object shows that it opened upward.
  EXPECT_GT(Find("Toilet/LidMount/Lid/Panel").transform().position().y, At("Toilet/LidMount/Lid").y + 0.3f);
}

TEST_F(FalnopScene, TheStuckReplayLeavesTheDoorShutAndTheCharacterStopsAtIt) {
  Load("Falnop2");
  PlayTo("replays/falnop2_stuck.json", "GameOverCanvas");
  EXPECT_EQ(log.Count("移動不可！"), 1);
  EXPECT_FALSE(log.Contains("トイレ到達！"));
  const engine::Vector3 at = At("Player");
  // The character runs towards +z, so stopping at the door means a z below the door's by less than
  // 1.
  EXPECT_LT(at.z, At("Door").z);
  EXPECT_GT(at.z, At("Door").z - 1) << at.ToString();
  EXPECT_FALSE(Find("GameManager").GetComponent<falnop::FalnopManager>()->isMoving);
  // The position was taken when the screen appeared; two more seconds show that the character does
  // not creep on.
  StepSeconds(2);
  EXPECT_NEAR((At("Player") - at).magnitude(), 0, 0.05f) << "it stays at the door";
}

TEST_F(FalnopScene, TheClearReplayOfTheBoulderStageLeavesThePegAndRunsIntoTheGoal) {
  Load("Falnop3");
  // The boulder's place is noted before the replay starts, as the comparison at the end needs the
  // untouched position.
  const engine::Vector3 boulder = At("Boulder");
  PlayTo("replays/falnop3_clear.json", "ClearCanvas");
  EXPECT_EQ(log.Count("ゴール到達！"), 1);
  EXPECT_FALSE(log.Contains("障害物に衝突！"));
  EXPECT_NEAR((At("Boulder") - boulder).magnitude(), 0, 0.05f) << "the peg holds the boulder";
}

TEST_F(FalnopScene, TheObstacleReplayTapsThePegAndTheBoulderKnocksTheCharacterDown) {
  Load("Falnop3");
  PlayTo("replays/falnop3_obstacle.json", "GameOverCanvas");
  // One collision and one knock-back: further contacts with the boulder must not start the swap
  // again.
  EXPECT_EQ(log.Count("障害物に衝突！"), 1);
  EXPECT_EQ(log.Count("Ragdoll にノックバック適用"), 1);
  EXPECT_FALSE(IsSceneObjectActive("Player/Skin"));
  EXPECT_TRUE(IsSceneObjectActive("Player/Ragdoll"));
  EXPECT_FALSE(log.Contains("ゴール到達！"));
  EXPECT_LT(At("Player").z, At("Boulder").z) << "it met the boulder on the way";
}

TEST_F(FalnopScene, EveryStageSaysOneLossTextThatFitsEveryKindOfLoss) {
  for (const char* stage : {"Falnop", "Falnop2", "Falnop3"}) {
    // No replay is needed, as the text is read from the stage as loaded. The stage name in the
    // message tells which round of the loop failed.
    Load(stage);
    EXPECT_EQ(Find("GameOverCanvas/Banner/Subtitle").GetComponent<engine::Text>()->text, "He didn't make it!") << stage;
  }
}

}  // namespace
