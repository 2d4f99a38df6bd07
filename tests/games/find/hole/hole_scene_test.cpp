// The Hole level as shipped: the replay steers the hole over every object, which grows it step by step until the
// floor is empty and the level is complete; the arena's rim stops the hole however long a drag is held.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/rigidbody.h"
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

TEST_F(HoleScene, AHeldDragStopsTheHoleAtTheRimAndWhatLiesThereStillFallsIn) {
  // The arena's inside is x -6..6 and z -8.5..11.5; the rim keeps the hole's edge (0.85 across its centre) in it.
  constexpr float kEdge = 0.85f;
  struct Case {
    const char* name;
    engine::Vector2 toward;  // screen direction of the drag
    engine::Vector3 lying;   // where a small object lies against the rim, in the hole's path
    engine::Vector3 stop;    // where the hole's centre stops
  };
  const Case cases[] = {
      {"left", {-1, 0}, {-5.7f, 0.26f, -7}, {-6 + kEdge, 0, -7}},
      {"right", {1, 0}, {5.7f, 0.26f, -7}, {6 - kEdge, 0, -7}},
      {"near", {0, -1}, {0, 0.26f, -8.2f}, {0, 0, -8.5f + kEdge}},
      {"far", {0, 1}, {0, 0.26f, 11.2f}, {0, 0, 11.5f - kEdge}},
      {"near left corner", {-0.7f, -0.7f}, {-5.7f, 0.26f, -8.2f}, {-6 + kEdge, 0, -8.5f + kEdge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    engine::GameObject& object = Find("Collectibles/RedSmall1");
    object.GetComponent<engine::Rigidbody>()->set_position(c.lying);
    engine::Transform& hole = Find("Hole").transform();
    const engine::Vector2 from{360, 640};
    const engine::Vector2 to{from.x + c.toward.x * 300, from.y + c.toward.y * 300};
    engine::testing::Pointer::Press(from);
    for (int i = 0; i < 600; ++i) {  // ten seconds held at the edge of the screen
      engine::testing::Pointer::MoveTo(to);
      ASSERT_GE(hole.position().x, -6 + kEdge - 0.02f);
      ASSERT_LE(hole.position().x, 6 - kEdge + 0.02f);
      ASSERT_GE(hole.position().z, -8.5f + kEdge - 0.02f);
      ASSERT_LE(hole.position().z, 11.5f - kEdge + 0.02f);
    }
    EXPECT_LT(engine::Vector3::Distance(hole.position(), c.stop), 0.05f);
    engine::testing::Pointer::Release();
    StepSeconds(3);
    EXPECT_FALSE(engine::testing::FindSceneObject("Collectibles/RedSmall1")) << "fell in and was taken";
    TearDown();
  }
}

}  // namespace
}  // namespace hole_test
