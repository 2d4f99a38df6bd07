// The reset and stage buttons of the kit scene, pressed with the pointer, and the opening camera sequence.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/virtual_camera.h"
#include "kit/camera_manager.h"
#include "kit/reset_button.h"
#include "kit/save_data_manager.h"
#include "kit/stage_load.h"
#include "tests/kit/kit_test_support.h"

namespace kit_test {
namespace {

using engine::PlayerPrefs;
using engine::SceneManager;

// Presses the kit scene's buttons through the pointer and follows the result in the active scene,
// the log, the preference store and the coin label. A reload brings back objects with the same
// names, so it is recognised by the log line for each load and by a reference to an old object
// that turns false. The camera test uses no input: it only steps time and reads the priorities and
// the camera on show.
class SceneButtons : public KitSceneFixture {
 protected:
  int KitLoads() {
    int n = 0;
    // Searching backwards from position 0 can match only at the start of the line; the comparison
    // adds 1 or 0.
    for (const std::string& line : log.texts()) n += line.rfind("Loaded scene 'Kit'", 0) == 0;
    return n;
  }
};

TEST_F(SceneButtons, ResetWipesEveryStoredKeyAndReloadsTheScene) {
  PlayerPrefs::SetInt("Money", 500);
  PlayerPrefs::SetInt("currentSpeedLevel", 4);
  PlayerPrefs::SetInt("priv_accept", 1);
  PlayerPrefs::SetString("other", "kept?");
  LoadKit();
  ASSERT_EQ(CoinText(), "500");
  // Finding "Managers" by name would also succeed after a reload, so the old object itself is
  // tracked.
  engine::Ref<engine::GameObject> oldManagers = &Find("Managers");

  TapUi("Canvas/Buttons/ResetButton");
  StepFrames(1);
  EXPECT_FALSE(oldManagers);
  // LoadKit accounts for the first load and the tap for the second.
  EXPECT_EQ(KitLoads(), 2) << "one reload right after the tap";
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Kit");
  EXPECT_FALSE(PlayerPrefs::HasKey("priv_accept"));
  EXPECT_FALSE(PlayerPrefs::HasKey("other"));
  // The reload stores the defaults again, so Money is 0 and not the fallback -1, while keys
  // outside the save record stay gone.
  EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSpeedLevel", -1), 1);
  const kit::SaveData& d = Get<kit::SaveDataManager>("Managers").saveData;
  EXPECT_EQ(d.money, 0);
  EXPECT_EQ(d.currentPowerLevel, 1);
  EXPECT_EQ(d.currentSpeedLevel, 1);
  EXPECT_EQ(CoinText(), "0");
}

TEST_F(SceneButtons, ResetWithoutASaveManagerOnlyRestartsTheScene) {
  PlayerPrefs::SetInt("Money", 500);
  PlayerPrefs::SetInt("priv_accept", 1);
  LoadKit();
  // Without this reference the button skips the wipe and still reloads, so the new scene reads the
  // stored 500 again.
  Get<kit::ResetButton>("Canvas/Buttons/ResetButton").saveDataManager = nullptr;
  engine::Ref<engine::GameObject> oldManagers = &Find("Managers");
  TapUi("Canvas/Buttons/ResetButton");
  StepFrames(1);
  EXPECT_FALSE(oldManagers);
  EXPECT_EQ(KitLoads(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("priv_accept", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), 500);
  EXPECT_EQ(CoinText(), "500");
}

TEST_F(SceneButtons, TheStageButtonOpensStage1AndEveryLoadOpensItsOwnNumber) {
  LoadKit();
  TapUi("Canvas/Buttons/StageButton");
  StepFrames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stage1");

  for (int n = 1; n <= 10; ++n) {
    // Each number needs a new holder, because the load before it replaced the active scene.
    engine::GameObject* holder = Create("Buttons");
    // The handler is reached by its name, built here from LoadStage1 to LoadStage10.
    holder->AddComponent<kit::StageLoad>()->SendMessage("LoadStage" + std::to_string(n));
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stage" + std::to_string(n));
  }
}

TEST_F(SceneButtons, TheCameraSequenceShowsABThenCAndLeavesCOnTop) {
  LoadKit();
  auto shown = [] {
    engine::VirtualCamera* v = engine::CameraBrain::Get()->ActiveVirtualCamera();
    return v ? v->gameObject().name() : std::string("none");
  };
  auto priorities = [this] {
    return std::to_string(Get<engine::VirtualCamera>("CameraA").Priority) + "/" +
           std::to_string(Get<engine::VirtualCamera>("CameraB").Priority) + "/" +
           std::to_string(Get<engine::VirtualCamera>("CameraC").Priority);
  };
  EXPECT_EQ(shown(), "CameraA");
  EXPECT_EQ(priorities(), "10/5/5");
  // The steps of 1.45 s and 0.1 s bracket the first switch: no change at 1.45 s, changed by 1.55
  // s.
  StepSeconds(1.45);
  EXPECT_EQ(shown(), "CameraA");
  StepSeconds(0.1);
  // Tied at 10: the camera raised last is shown.
  EXPECT_EQ(priorities(), "10/10/5");
  EXPECT_EQ(shown(), "CameraB");
  StepSeconds(1.5);
  // At about 3.05 s A has dropped to 5 and C has risen to 10, level with B.
  EXPECT_EQ(priorities(), "5/10/10");
  EXPECT_EQ(shown(), "CameraC");
  StepSeconds(1.5);
  // By 4.55 s C stands at 11, so its place on top no longer rests on a tie.
  EXPECT_EQ(priorities(), "5/10/11");
  EXPECT_EQ(shown(), "CameraC");
  StepSeconds(3);
  // Three more seconds change nothing: the sequence does not loop.
  EXPECT_EQ(priorities(), "5/10/11");
  EXPECT_EQ(shown(), "CameraC");
}

}  // namespace
}  // namespace kit_test
