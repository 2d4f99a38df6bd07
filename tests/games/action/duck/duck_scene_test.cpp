// The shipped DUCK scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/virtual_camera.h"
#include "engine/testing/scene_fixture.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::IsSceneObjectActive;

// Each test starts from a freshly loaded scene, lets a replay supply the input and waits for an
// ending screen. It then reads the log and the named scene objects to confirm how that ending came
// about.
class DuckScene : public test_support::ReplayScene {
 protected:
  void SetUp() override {
    ReplayScene::SetUp();
    Load("DUCK");
  }
};

TEST_F(DuckScene, TheClearReplayKnocksTheSharkOffTheLineAndTheChickGlidesHome) {
  Play("replays/duck_clear.json");
  // The limit ends a run that never reaches its screen, and Story() is added to the failure
  // message.
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 45)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(log.Count("Goal reached!"), 1);
  EXPECT_FALSE(log.Contains("Obstacle hit"));
  EXPECT_EQ(engine::testing::FindSceneObject("Shark"), nullptr) << "the knocked shark faded out and was removed";
  EXPECT_TRUE(IsSceneObjectActive("Car")) << "nobody entered the car's zone";
  // The screen appears as the chick touches the goal, before its glide ends. The wait lets it
  // reach its target and leaves time for the delayed confetti.
  StepSeconds(2.5);
  EXPECT_EQ(Find("Chick").transform().position(), engine::Vector3(0, 0.05f, 17)) << "it rests at its target";
  EXPECT_TRUE(IsSceneObjectActive("Goal/Confetti"));
  EXPECT_TRUE(Find("ClearCamera").GetComponent<engine::VirtualCamera>()->IsLive());
}

TEST_F(DuckScene, TheGameOverReplayLetsTheChickGlideIntoTheWaitingShark) {
  Play("replays/duck_gameover.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 45)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_EQ(log.Count("Obstacle hit"), 1);
  EXPECT_NEAR(Find("Shark").transform().position().x, 0, 0.01f) << "the shark waits on the chick's line";
  EXPECT_FALSE(Find("Chick").GetComponent<engine::Rigidbody>()->isKinematic) << "the chick was thrown";
  // Slow motion ends before the screen appears, so normal speed is expected already.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);

  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  // The chick is looked up again because the retry replaces the scene's objects. A kinematic body
  // shows that this one has not been thrown.
  EXPECT_TRUE(Find("Chick").GetComponent<engine::Rigidbody>()->isKinematic) << "the scene started anew";
}

}  // namespace
