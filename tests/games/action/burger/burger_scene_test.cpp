// The shipped BURGER scene, played by its replay files as a player would: one throw from the left flipper lands
// the patty in the dish, cooked for the clear and raw for the game over; and tapped at steady rhythms, fast and
// slow, the table keeps the patty in play until the dish or the cutter ends the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/burger/stage_switchers.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::testing::IsSceneObjectActive;

class BurgerScene : public test_support::ReplayScene {
 protected:
  BurgerScene() : ReplayScene("BURGER") {}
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

TEST_F(BurgerScene, TheCutterReplayDrainsThePattyBetweenTheFlippersAndTheCutterEndsTheGame) {
  Play("replays/burger_cutter.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 20)) << Story();
  EXPECT_TRUE(IsSceneObjectActive("Patty/PattyCut"));
  EXPECT_FALSE(IsSceneObjectActive("DishPocket/WrongCross"));
  EXPECT_LT(Find("Patty").transform().position().y, 0.f) << "below the flippers";
}

TEST_F(BurgerScene, TappingAtAnySteadyRhythmEndsTheLevelWithThePattyOnTheTable) {
  struct Rhythm {
    double period, hold;
  };
  // The inner faces of the walls, the ceiling, and the lowest point of the drain.
  const float left = -7.4f, right = 5.0f, top = 12.8f, bottom = -2.0f;
  for (const Rhythm r :
       {Rhythm{0.2, 0.05}, Rhythm{0.25, 0.1}, Rhythm{0.4, 0.1}, Rhythm{0.6, 0.1}, Rhythm{1.0, 0.3}, Rhythm{2.0, 0.1}}) {
    Load("BURGER");
    StepSeconds(2);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    auto ended = [] { return IsSceneObjectActive("ClearCanvas") || IsSceneObjectActive("GameOverCanvas"); };
    for (int tap = 0; tap < 100 && !ended(); ++tap) {
      bool down = true;
      engine::testing::Pointer::Press({360, 640});
      for (double t = 1.0 / 60; t < r.period && !ended(); t += 1.0 / 60) {
        if (down && t >= r.hold) {
          engine::testing::Pointer::Release();
          down = false;
        } else {
          StepFrames(1);
        }
        const engine::Vector3 at = Find("Patty").transform().position();
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
      }
      if (down) engine::testing::Pointer::Release();
    }
    StepSeconds(1);
    EXPECT_TRUE(ended()) << "tapping every " << r.period << " s: no end";
    EXPECT_TRUE(minX > left && maxX < right && minY > bottom && maxY < top)
        << "tapping every " << r.period << " s took the patty to x " << minX << ".." << maxX << ", y " << minY << ".."
        << maxY;
  }
}

// The two-stage level: the cooked patty first, then the tomato, sliced twice by the cutter over the drain. A body
// that drains here rolls to the lane at the right wall, whose upward bumper throws it back up into play.
class TomatoLevel : public test_support::ReplayScene {
 protected:
  TomatoLevel() : ReplayScene("BURGERTomato") {}
};

TEST_F(TomatoLevel, TheClearReplayServesTheCookedPattyThenTheTomatoSlicedTwice) {
  Play("replays/burgertomato_clear.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("Tomato"); }, 20)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GrillStation"));
  EXPECT_TRUE(IsSceneObjectActive("Cutter"));
  EXPECT_TRUE(IsSceneObjectActive("HUD/TomatoFukidashi"));
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("ClearCanvas"); }, 60)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(Find("Tomato").GetComponent<burger::TomatoSwitcher>()->currentIndex, 2);
  EXPECT_TRUE(IsSceneObjectActive("DishPocket/Burger"));
  EXPECT_FALSE(IsSceneObjectActive("Tomato"));
  EXPECT_FALSE(IsSceneObjectActive("Patty"));
}

TEST_F(TomatoLevel, TheGameOverReplayFlipsTheWholeTomatoOntoTheDish) {
  Play("replays/burgertomato_gameover.json");
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 30)) << Story();
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  EXPECT_TRUE(IsSceneObjectActive("DishPocket/WrongCross"));
  EXPECT_TRUE(IsSceneObjectActive("Tomato/TomatoWhole"));

  TapRetry();
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_FALSE(IsSceneObjectActive("Tomato")) << "the scene started anew";
}

TEST_F(TomatoLevel, ADrainedPattyIsThrownBackUpTheLaneIntoPlay) {
  StepSeconds(2.5);  // the opening shows the patty
  engine::GameObject& patty = Find("Patty");
  patty.transform().set_position({0, 0, 0});  // between the flippers, over the drain
  float highest = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        highest = std::max(highest, patty.transform().position().y);
        return highest > 10 && patty.transform().position().x < 3;
      },
      8))
      << "highest " << highest << ", now at x " << patty.transform().position().x;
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
