// The shipped Zirtane scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/zirtane/rotate_with_drag.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::IsSceneObjectActive;

// Plays the scene from its opening. The shoot flag is static, so it is set before the load;
// otherwise the scene would start with whatever the previous test left.
class ZirtaneScene : public test_support::ReplayScene {
 protected:
  void SetUp() override {
    ReplayScene::SetUp();
    zirtane::RotateWithDrag::canShoot = true;  // as when the program starts
    Load("Zirtane");
  }
  std::string State(const char* person) {
    return Find(person).GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
  }
};

TEST_F(ZirtaneScene, TheClearReplayShootsTargetAThenTurnsToTargetBAndShootsIt) {
  Play("replays/zirtane_clear.json");
  // The clear screen comes only after both targets are hit, so this one wait covers the two shots
  // and the turn between them.
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 20)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(log.Count("ステージクリア！"), 1);
  EXPECT_EQ(log.Count("ゲームオーバー"), 0);
  EXPECT_FALSE(IsSceneObjectActive("TargetA"));
  EXPECT_FALSE(IsSceneObjectActive("TargetB"));
  EXPECT_TRUE(IsSceneObjectActive("ShootUI/IconADone"));
  EXPECT_TRUE(IsSceneObjectActive("ShootUI/IconBDone"));
  // Shooting stays locked once the stage is cleared.
  EXPECT_FALSE(zirtane::RotateWithDrag::canShoot);
}

TEST_F(ZirtaneScene, TheGameOverReplayShootsACivilianAndTheOthersPanic) {
  Play("replays/zirtane_gameover.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 20)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_EQ(log.Count("ゲームオーバー"), 1);
  EXPECT_EQ(State("CivilianA"), "Dead");
  EXPECT_EQ(State("CivilianB"), "Panic");
  EXPECT_EQ(State("TargetA"), "Idle");
  EXPECT_FALSE(IsSceneObjectActive("ShootUI/ScopeUI"));

  // After the retry the old screen is gone and the panicked civilian is idle again, which shows
  // that the people were built anew and not just hidden.
  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(State("CivilianB"), "Idle") << "the scene started anew";
  // The flag outlives the load: a tap in this opening does not shoot; the opening's end allows it again.
  EXPECT_FALSE(zirtane::RotateWithDrag::canShoot);
  engine::testing::Pointer::Tap({360, 640});
  StepSeconds(1);
  EXPECT_FALSE(IsSceneObjectActive("ShootHand"));
  // The tap at the start was ignored, so it is the opening itself that sets the flag back to true.
  ASSERT_TRUE(StepUntil([] { return zirtane::RotateWithDrag::canShoot; }, 2));
}

TEST_F(ZirtaneScene, ASwipeAcrossTheScreenTurnsTheViewAlongTheStreetAndNotIntoTheSky) {
  // Waits until the opening is over, so that the swipe turns the player's view.
  StepSeconds(3);
  engine::testing::Pointer::Press({500, 640});
  // Fifteen moves of 20 pixels, 300 to the left in all. At about a tenth of a degree a pixel that
  // is some 30 degrees, inside the bounds below.
  for (int x = 480; x >= 200; x -= 20) engine::testing::Pointer::MoveTo({static_cast<float>(x), 640});
  engine::testing::Pointer::Release();
  StepFrames(2);
  const float yaw = engine::Mathf::DeltaAngle(0, Find("DragRig").transform().eulerAngles().y);
  EXPECT_GT(yaw, 20);
  EXPECT_LT(yaw, 60) << "about a tenth of a degree a pixel";
  engine::RaycastHit hit;
  // A ray through the middle of the view must meet something; a view turned into the sky would
  // meet nothing.
  EXPECT_TRUE(engine::Physics::Raycast(engine::Camera::main()->ViewportPointToRay({0.5f, 0.5f, 0}), hit))
      << "the sight still rests on the town";
}

// Unlike the opening after a retry, this one begins with the flag already true, so a tap half a
// second in is accepted.
TEST_F(ZirtaneScene, ATapInTheFirstOpeningShoots) {
  StepSeconds(0.5);
  engine::testing::Pointer::Tap({360, 640});
  StepSeconds(0.6);
  EXPECT_TRUE(IsSceneObjectActive("ShootHand"));
}

}  // namespace

namespace {

TEST_F(ZirtaneScene, ASceneLoadedUnderAFrozenClockRunsAtFullSpeed) {
  // The time scale is global and would stay at 0 across the load, leaving the new scene frozen,
  // unless it is set back to 1.
  engine::Time::set_timeScale(0);
  Load("Zirtane");
  StepFrames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
