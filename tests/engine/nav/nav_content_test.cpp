// The navigation components as content writes them: a scene file with a surface, a floor, a counter and a shopper.
#include <gtest/gtest.h>

#include "nav_test_support.h"

namespace nav_test {
namespace {

TEST_F(NavTest, SceneFileShopperWalksAroundTheCounterToTheShelf) {
  LoadScene(VELTRA_SOURCE_DIR "/tests/engine/nav/fixtures/nav_walk.json");
  auto* agent = Find("Shopper").GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->obstacleAvoidanceType, engine::ObstacleAvoidanceType::NoObstacleAvoidance);
  EXPECT_EQ(agent->avoidancePriority, 99);
  ASSERT_TRUE(agent->SetDestination(Find("Shelf").transform().position()));
  // Placed on the floor at its base offset, though it was made before the floor.
  EXPECT_NEAR(agent->transform().position().y, 1, 0.03f);
  bool touched = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        const Vector3 p = agent->transform().position();
        touched = touched || (std::abs(p.x) < 1 + 0.4f - 0.05f && std::abs(p.z) < 4);
        return Arrived(*agent);
      },
      10));
  EXPECT_FALSE(touched);
  EXPECT_NEAR(FlatDistance(agent->transform().position(), {8, 0, 0}), 0.5f, 0.01f);
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace nav_test
