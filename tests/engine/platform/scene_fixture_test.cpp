/*
 * Checks the scene fixture that other engine tests are built on. It covers the reset done by
 * SetUp, the scenes in the build list, loading a stage, and looking up objects by name or path,
 * including inactive ones.
 */
#include "engine/testing/scene_fixture.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/facebook_sdk.h"
#include "engine/platform/player_prefs.h"

namespace {

class Fixture : public engine::testing::SceneFixture {};

TEST_F(Fixture, SetUpBringsEveryClassWideStateBackToItsDefaults) {
  // Taken right after the fixture's own SetUp, so the same value after the second SetUp shows that
  // the random sequence starts over.
  const float firstDraw = engine::Random::value();
  engine::Time::set_timeScale(0.25f);
  engine::Application::set_targetFrameRate(30);
  engine::PlayerPrefs::SetInt("Money", 5);
  engine::Device::set_isDevelopmentBuild(true);
  engine::FacebookSdk::ActivateApp();
  Create("Leftover");
  StepFrames(10);

  // Called a second time by hand, this stands for the start of the next test after the lines above
  // have changed the shared state.
  SetUp();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(engine::Application::targetFrameRate(), -1);
  EXPECT_EQ(engine::Time::frameCount(), 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Money"));
  EXPECT_FALSE(engine::Device::isDevelopmentBuild());
  EXPECT_TRUE(engine::FacebookSdk::calls().empty());
  EXPECT_TRUE(engine::World::Get().Objects().empty());
  EXPECT_EQ(engine::Random::value(), firstDraw);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Fixture, TheBuildListStartsWithTheLaunchSceneAndHoldsTheStages) {
  const auto& build = engine::SceneManager::buildList();
  ASSERT_GE(build.size(), 12u);
  EXPECT_EQ(build[0].name, "Launch");
  int stages = 0;
  // Compares every entry with Stage1 to Stage10, so the stages may stand anywhere in the list.
  for (const auto& e : build)
    for (int i = 1; i <= 10; ++i) stages += e.name == "Stage" + std::to_string(i);
  EXPECT_EQ(stages, 10);
}

TEST_F(Fixture, LoadsAStageByNameAndFindsItsObject) {
  LoadScene("Stage3");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Stage3");
  EXPECT_TRUE(Find("Stage3").activeInHierarchy());
  EXPECT_TRUE(log.Contains("Loaded scene 'Stage3'"));
}

TEST_F(Fixture, FindReachesInactiveObjectsByNameOrPath) {
  engine::GameObject* canvas = Create("ClearCanvas");
  engine::GameObject* panel = Create("Panel", &canvas->transform());
  // A second Panel at the root, which stays active when the canvas is switched off. That makes the
  // bare name ambiguous, while the path still means the child.
  Create("Panel");
  canvas->SetActive(false);

  EXPECT_EQ(&Find("ClearCanvas"), canvas);
  EXPECT_EQ(&Find("ClearCanvas/Panel"), panel);
  EXPECT_EQ(&Find("/ClearCanvas/Panel"), panel);
  EXPECT_TRUE(Find("Panel").activeInHierarchy());  // the active one of the two wins
  EXPECT_FALSE(engine::testing::IsSceneObjectActive("ClearCanvas/Panel"));
  canvas->SetActive(true);
  EXPECT_TRUE(engine::testing::IsSceneObjectActive("ClearCanvas/Panel"));
  // A missing object gives a null pointer here, whereas the fixture's Find returns a reference.
  EXPECT_EQ(engine::testing::FindSceneObject("Nowhere"), nullptr);
}

}  // namespace
