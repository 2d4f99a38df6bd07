// The shipped Kesmor scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/kesmor/stage_shatter_object.h"

namespace {

using engine::testing::IsSceneObjectActive;

class KesmorScene : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::SetOutput(engine::AudioOutput::Silent);
    LoadScene("Kesmor");
  }
  void Play(const std::string& replay) {
    std::string error;
    ASSERT_TRUE(engine::Input::LoadReplayFile(std::string(VELTRA_SOURCE_DIR) + "/content/" + replay, error)) << error;
  }
  std::string Story() const {
    std::string out;
    for (const auto& line : log.lines()) out += line.text + "\n";
    return out;
  }
};

TEST_F(KesmorScene, TheClearReplayDropsTheBoulderThenTheAnvilAndSmashesBothEnemies) {
  Play("replays/kesmor_clear.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 15)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(log.Count("All enemies are disabled!"), 1);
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
  StepFrames(1);
  EXPECT_EQ(log.Count("EnemyBModel が Laugh アニメーションを再生"), 1);
  StepSeconds(5);
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas")) << "the boulder's late smash changes nothing";
}

}  // namespace
