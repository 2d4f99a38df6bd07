// The shipped BURGER scene, played by its replay files as a player would: one throw from the left flipper lands
// the patty in the dish, cooked for the clear and raw for the game over.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/burger/stage_switchers.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::IsSceneObjectActive;

class BurgerScene : public test_support::ReplayScene {
 protected:
  void SetUp() override {
    ReplayScene::SetUp();
    Load("BURGER");
  }
};

TEST_F(BurgerScene, TheClearReplayThrowsTheCookedPattyOntoTheDishAndTheBurgerPopsIn) {
  Play("replays/burger_clear.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 20)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_TRUE(IsSceneObjectActive("DishPocket/Burger"));
  EXPECT_FALSE(IsSceneObjectActive("DishPocket/EmptyPlate"));
  EXPECT_FALSE(IsSceneObjectActive("Patty"));
  EXPECT_FALSE(IsSceneObjectActive("HUD/Fukidashi"));
  StepSeconds(1);
  EXPECT_NEAR(Find("DishPocket/Burger").transform().localScale().x, 1.85f, 1e-3f);
}

TEST_F(BurgerScene, TheGameOverReplayThrowsTheRawPattyOntoTheDishAndTheCrossShows) {
  Play("replays/burger_gameover.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 20)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_TRUE(IsSceneObjectActive("DishPocket/WrongCross"));
  EXPECT_TRUE(IsSceneObjectActive("Patty/PattyRaw"));
  EXPECT_EQ(Find("Patty").GetComponent<burger::PattySwitcher>()->currentIndex, 0);

  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_FALSE(IsSceneObjectActive("Patty")) << "the scene started anew";
}

}  // namespace

namespace {

TEST_F(BurgerScene, ASceneLoadedUnderAFrozenClockRunsAtFullSpeed) {
  engine::Time::set_timeScale(0);
  Load("BURGER");
  StepFrames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
