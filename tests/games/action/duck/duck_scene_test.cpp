// The shipped DUCK scene, played by its replay files as a player would, to its clear screen and to the game-over
// screen by each danger that crosses the chick's line: the shark and the car.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/virtual_camera.h"
#include "engine/testing/scene_fixture.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::FindSceneObject;
using engine::testing::IsSceneObjectActive;

// Each test plays a recorded input file on the shipped scene, steps until an end screen shows and
// then checks which dangers are left and where things came to rest. The limits are generous, and a
// timeout prints the replay's story. Object names, log lines and positions tie these tests to the
// scene file, so renaming or moving an object there can break them.
class DuckScene : public test_support::ReplayScene {
 protected:
  DuckScene() : ReplayScene("DUCK") {}
  engine::Vector3 At(const char* object) { return Find(object).transform().position(); }
};

TEST_F(DuckScene, TheClearReplayKnocksTheSharkAndTheCarOffTheLineAndTheChickGlidesHome) {
  Play("replays/duck_clear.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 45)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(log.Count("Goal reached!"), 1);
  EXPECT_FALSE(log.Contains("Obstacle hit"));
  EXPECT_EQ(log.Count("Player entered trigger zone"), 1) << "the duck crossed the car's zone";
  EXPECT_EQ(FindSceneObject("Shark"), nullptr) << "the knocked shark faded out and was removed";
  EXPECT_EQ(FindSceneObject("Car"), nullptr) << "and so did the knocked car";
  // The confetti and the camera change trail the clear screen by up to about two seconds, and the
  // chick still has to finish its glide from z = −13 to 17.
  StepSeconds(2.5);
  EXPECT_EQ(At("Chick"), engine::Vector3(0, 0.05f, 17)) << "it rests at its target";
  EXPECT_TRUE(IsSceneObjectActive("Goal/Confetti"));
  EXPECT_TRUE(Find("ClearCamera").GetComponent<engine::VirtualCamera>()->IsLive());
}

TEST_F(DuckScene, TheGameOverReplayLetsTheChickGlideIntoTheWaitingSharkAndSinkOntoTheCatchBelow) {
  Play("replays/duck_gameover.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 45)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_EQ(log.Count("Obstacle hit"), 1);
  EXPECT_NEAR(At("Shark").x, 0, 0.01f) << "the shark waits on the chick's line";
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  StepSeconds(3);
  // A hit makes the body dynamic, so being kinematic again means the catch has stopped it.
  EXPECT_TRUE(Find("Chick").GetComponent<engine::Rigidbody>()->isKinematic) << "caught below the pond";
  EXPECT_LT(At("Chick").y, 0);
  EXPECT_GT(At("Chick").y, At("FallCatcher").y - 1);

  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_TRUE(Find("Chick").GetComponent<engine::Rigidbody>()->isKinematic) << "the scene started anew";
  // The caught chick was kinematic too, so its return to the start of the line is what proves the
  // reload.
  EXPECT_NEAR(At("Chick").z, -13, 0.1f);
}

TEST_F(DuckScene, TheCarReplayDrawsTheCarOntoTheChicksLineWhereTheChickRunsIntoIt) {
  Play("replays/duck_car.json");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Player entered trigger zone"); }, 20)) << Story();
  const engine::Vector3 parked = At("CarSpot");
  EXPECT_NEAR(parked.x, At("Chick").x, 0.01f) << "the car's spot lies on the chick's line";
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 45)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_EQ(log.Count("Obstacle hit"), 1);
  // A shark left on the line could have caused the single hit, so its absence pins the loss on the
  // car.
  EXPECT_EQ(FindSceneObject("Shark"), nullptr) << "the shark was knocked away first";
  // Standing exactly at its spot shows that the car had arrived and that the chick's hit did not
  // throw it.
  EXPECT_EQ(At("Car"), parked) << "the car waits where the road crosses the line";
}

}  // namespace
