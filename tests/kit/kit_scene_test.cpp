// The kit scene as the app plays it: its replay drags the player over the dirt onto the upgrade pad.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "kit/bomb.h"
#include "kit/breakable_object.h"
#include "kit/camera_manager.h"
#include "kit/coin_ui.h"
#include "kit/dirt_object.h"
#include "kit/enemy_object.h"
#include "kit/finger_drag_ui_controller.h"
#include "kit/finger_uitest.h"
#include "kit/game_manager.h"
#include "kit/get_item_ui.h"
#include "kit/input_manager1.h"
#include "kit/move_object.h"
#include "kit/new_behaviour_script.h"
#include "kit/obstacles.h"
#include "kit/player_controller.h"
#include "kit/player_money_manager.h"
#include "kit/reset_button.h"
#include "kit/rope.h"
#include "kit/rotate_object.h"
#include "kit/setting_ui.h"
#include "kit/stage_load.h"
#include "kit/up_grade_button.h"
#include "kit/up_grade_ui.h"
#include "kit/upgrade_button_trigger.h"
#include "tests/kit/kit_test_support.h"

namespace kit_test {
namespace {

using engine::Vector3;

// Loads the whole kit scene and plays it, to show that its components work together and log no
// errors. One test counts components, one feeds a recorded drag through the input system, and one
// throws the player at the breakable things. Results are read from scene objects by path, so
// renaming an object in the scene breaks these tests. Things that play may destroy are held by
// Ref, which turns false once its object is gone.
class KitScene : public KitSceneFixture {};

// The types and the names are matched by position alone, and the names arrive as a bare pointer.
// Whoever adds a type must add its name at the same place, or the message names the wrong
// component or reads past the array.
template <class... T>
void ExpectOneOfEach(const char* const* names) {
  // The pack expands to one count per type in the order of the template arguments, so index i here
  // is names[i].
  const std::size_t counts[] = {engine::FindObjectsOfType<T>(true).size()...};
  for (std::size_t i = 0; i < sizeof...(T); ++i) EXPECT_EQ(counts[i], 1u) << names[i];
}

TEST_F(KitScene, HoldsOneOfEachKitComponent) {
  LoadKit();
  const char* names[] = {"GameManager", "SaveDataManager", "PlayerMoneyManager", "PlayerController",
                         "PlayerControllerSwim", "PlayerControllerUFO", "ResetButton", "StageLoad", "CameraManager",
                         "Rope", "DirtObject", "EnemyObject", "Obstacles", "MoveObject", "RotateObject",
                         "RotateObjectY", "UpGradeUI", "UpgradeButtonTrigger", "FingerDragUIController",
                         "FingerUITEST", "UpGradeButton", "CoinUI", "GetItemUI", "SettingUI", "NewBehaviourScript",
                         "InputManager1", "BreakableObject", "Bomb"};
  ExpectOneOfEach<kit::GameManager, kit::SaveDataManager, kit::PlayerMoneyManager, kit::PlayerController,
                  kit::PlayerControllerSwim, kit::PlayerControllerUFO, kit::ResetButton, kit::StageLoad,
                  kit::CameraManager, kit::Rope, kit::DirtObject, kit::EnemyObject, kit::Obstacles, kit::MoveObject,
                  kit::RotateObject, kit::RotateObjectY, kit::UpGradeUI, kit::UpgradeButtonTrigger,
                  kit::FingerDragUIController, kit::FingerUITEST, kit::UpGradeButton, kit::CoinUI, kit::GetItemUI,
                  kit::SettingUI, kit::NewBehaviourScript, kit::InputManager1, kit::BreakableObject,
                  kit::Bomb>(names);
  // A component can be present and still have failed to start, so the log of the first frame is
  // checked as well.
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(KitScene, TheReplayDragsThePlayerOverTheDirtOntoTheUpgradePad) {
  // The scene is loaded without running a frame, unlike LoadKit, so the replay is in place from
  // the first one.
  LoadScene("Kit");
  std::string error;
  // Without a replay nothing would move, so the test ends here and prints the loader's error.
  ASSERT_TRUE(engine::Input::LoadReplayFile(std::string(VELTRA_SOURCE_DIR) + "/content/replays/kit_drag.json", error))
      << error;
  engine::GameObject& player = Find("Player");
  const Vector3 start = player.transform().position();
  engine::Ref<engine::GameObject> dirt = &Find("Dirt");

  // Two seconds in, the drag is still going on: smoke is on and the run animation plays. Three
  // seconds later it is over, and both are back at rest.
  StepSeconds(2);
  EXPECT_TRUE(Find("Player/SmokeEffect").activeSelf());
  EXPECT_EQ(Get<engine::Animator>("Player").GetCurrentAnimatorStateInfo(0).name, "Run");
  StepSeconds(3);

  const Vector3 moved = player.transform().position() - start;
  EXPECT_GT(moved.x, 2.5f);
  EXPECT_GT(moved.z, 4.5f);
  // It faces the drag: up and to the right on the screen is +x and +z in the world.
  const Vector3 facing = player.transform().forward();
  // Comparing the ratio of x to z leaves the length out. 110 / 180 is about 0.61, a heading
  // roughly 31 degrees from +z towards +x.
  EXPECT_NEAR(facing.x / facing.z, 110.f / 180.f, 0.01f);
  EXPECT_FALSE(Find("Player/SmokeEffect").activeSelf());
  EXPECT_EQ(Get<engine::Animator>("Player").GetCurrentAnimatorStateInfo(0).name, "Idle_A");
  EXPECT_FALSE(dirt);
  EXPECT_EQ(CoinText(), "100");
  // This also requires the parents to be active, so the button really shows, whereas activeSelf
  // below reads the object's own flag.
  EXPECT_TRUE(Find("Canvas/UpgradeButton").activeInHierarchy());
  EXPECT_TRUE(Find("Canvas/FingerOverlay/ReleaseHand").activeSelf());
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(KitScene, ThePlayerBreaksTheCrateAndSetsTheBombOff) {
  LoadKit();
  engine::Ref<engine::GameObject> crate = &Find("Crate");
  engine::Ref<engine::GameObject> bomb = &Find("Bomb");
  engine::GameObject& player = Find("Player");
  // The player starts short of the crate and moves along +z. At 4 units per second it covers at
  // most 2 units in half a second, from z = 2.4 to 4.4.
  player.transform().set_position({-1.3f, 0, 2.4f});
  Get<engine::Rigidbody>("Player").set_velocity({0, 0, 4});
  StepSeconds(0.5);
  EXPECT_FALSE(crate);
  EXPECT_NE(engine::GameObject::Find("BrokenCrate(Clone)"), nullptr);
  player.transform().set_position({-1.2f, 0, 7.2f});
  // The crash may have changed the velocity, so it is set again for the run at the bomb.
  Get<engine::Rigidbody>("Player").set_velocity({0, 0, 4});
  StepSeconds(0.5);
  EXPECT_FALSE(bomb);
  EXPECT_NE(engine::GameObject::Find("Explosion(Clone)"), nullptr);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace kit_test
