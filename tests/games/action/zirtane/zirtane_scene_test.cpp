// The shipped Zirtane scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/zirtane/rotate_with_drag.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::IsSceneObjectActive;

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
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 20)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(log.Count("ステージクリア！"), 1);
  EXPECT_EQ(log.Count("ゲームオーバー"), 0);
  EXPECT_FALSE(IsSceneObjectActive("TargetA"));
  EXPECT_FALSE(IsSceneObjectActive("TargetB"));
  EXPECT_TRUE(IsSceneObjectActive("ShootUI/IconADone"));
  EXPECT_TRUE(IsSceneObjectActive("ShootUI/IconBDone"));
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

  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(State("CivilianB"), "Idle") << "the scene started anew";
}

}  // namespace
