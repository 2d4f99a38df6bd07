// The Hole level as shipped: the replay steers the hole over every object, which grows it step by step until the
// floor is empty and the level is complete.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "games/find/hole/collectible.h"
#include "games/find/hole/collectible_manager.h"
#include "games/find/hole/gauge_bar_controller.h"
#include "games/find/hole/player_size.h"
#include "kit/game_manager.h"
#include "tests/games/find/common/find_scene.h"

namespace hole_test {
namespace {

class HoleScene : public find_test::FindScene {
 protected:
  HoleScene() : FindScene("Hole") {}
};

TEST_F(HoleScene, TheFloorStartsFullAndTheHoleStandsStillWithoutInput) {
  StepSeconds(3);
  EXPECT_EQ(engine::FindObjectsOfType<hole::Collectible>().size(), 16u);
  EXPECT_EQ(Find("Hole").GetComponent<hole::PlayerSize>()->ScaleIncreaseCount(), 0);
  EXPECT_FALSE(Shown("Canvas/MenuPanel"));
  EXPECT_FALSE(Shown("ClearCanvas"));
}

TEST_F(HoleScene, TheReplaySwallowsEverythingAndClearsTheLevel) {
  Play("replays/hole_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 90));
  EXPECT_TRUE(engine::FindObjectsOfType<hole::Collectible>().empty());
  auto* size = Find("Hole").GetComponent<hole::PlayerSize>();
  // 44 of size swallowed from a threshold of 5: steps at 5, 10.5, 17, 25 and 35.
  EXPECT_EQ(size->ScaleIncreaseCount(), 5);
  EXPECT_NEAR(size->transform().localScale().x, 3.f, 1e-3f);
  EXPECT_FLOAT_EQ(Find("Canvas/LevelGauge").GetComponent<hole::GaugeBarController>()->CurrentGaugeValue(), 100);
  auto* counter = hole::CollectibleManager::Instance();
  for (auto kind : {hole::CollectibleType::RedSmall, hole::CollectibleType::BlueMid, hole::CollectibleType::WhiteBottle,
                    hole::CollectibleType::PinkBottle})
    EXPECT_EQ(counter->GetCollectibleCount(kind), 4);
  EXPECT_EQ(Find("GameManager").GetComponent<kit::GameManager>()->gameState, kit::GameState::LEVELCOMPLETE);
}

}  // namespace
}  // namespace hole_test
