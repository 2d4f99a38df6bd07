// The shipped Oblenth scene, played by its replay to the clear screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "engine/testing/scene_lookup.h"
#include "games/find/oblenth/stage_controller.h"

namespace oblenth {
namespace {

class OblenthScene : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::SetOutput(engine::AudioOutput::Silent);
    LoadScene("Oblenth");
  }
  void Play(const std::string& replay) {
    std::string error;
    ASSERT_TRUE(engine::Input::LoadReplayFile(std::string(VELTRA_SOURCE_DIR) + "/content/" + replay, error)) << error;
  }
  static bool Shown(const std::string& name) { return engine::testing::IsSceneObjectActive(name); }
};

TEST_F(OblenthScene, TheClearReplayRepairsTheHouseAndShowsTheClearScreen) {
  Play("replays/oblenth_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 30));
  for (const char* piece : {"RepairedDoor", "RepairedWindow", "RepairedChimney"}) EXPECT_TRUE(Shown(piece)) << piece;
  EXPECT_FALSE(Shown("PlayArea"));
  EXPECT_TRUE(Shown("ClearCamera"));
  EXPECT_EQ(log.Count("StageController: Object deactivated - Count: 3"), 1);
  EXPECT_FALSE(log.Contains("Trace")) << "no failure inside a callback";
  auto* controller = engine::FindObjectOfType<StageController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_NEAR(controller->objectToRotate->eulerAngles().y, controller->finalRotation.y, 1e-2);
}

}  // namespace
}  // namespace oblenth
