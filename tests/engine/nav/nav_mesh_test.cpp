// The bake from walkable boxes and obstacles, and the mesh queries.
#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/detail/nav_world.h"
#include "nav_test_support.h"

namespace nav_test {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// The baked tile's bytes, to compare two bakes.
std::vector<unsigned char> TileBytes() {
  // No mesh gives an empty vector instead of a null dereference. The caller has to check for that,
  // since two empty results compare equal.
  const auto* baked = engine::nav_internal::NavWorld::Get().mesh();
  if (!baked) return {};
  const dtNavMesh* mesh = baked->mesh;
  const dtMeshTile* tile = mesh->getTile(0);
  // The bytes are copied, so the first bake's data can still be compared after a rebake has
  // replaced the mesh.
  return {tile->data, tile->data + tile->dataSize};
}

TEST_F(NavTest, BoxTopIsFloorAndItsUndersideIsNot) {
  Floor(10, 10);
  NavMeshHit hit;
  // The query starts below the floor, so a mesh on the underside would draw the hit to a y below
  // 0.
  ASSERT_TRUE(NavMesh::SamplePosition({1, -3, 1}, hit, 10, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0, 0.05f);
  EXPECT_NEAR(hit.position.x, 1, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  // The mask holds the bit of the area that was hit: 1 is 1 << 0, so an untouched walkable is in
  // area 0.
  EXPECT_EQ(hit.mask, 1);
}

// `expected` is read only when `found` is true, so the failing rows leave it empty.
struct SampleCase {
  const char* what;
  Vector3 source;
  float maxDistance;
  bool found;
  Vector3 expected;
  // GoogleTest finds this by argument-dependent lookup and prints the description instead of the
  // struct's raw bytes.
  friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.what; }
};

class SamplePositionCases : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionCases, FindsTheNearestPointOnlyWithinTheRadius) {
  // Floor 10 x 10 with the default agent radius 0.5: the mesh edge lies at |x|, |z| = 4.5.
  Floor(10, 10);
  const SampleCase& c = GetParam();
  NavMeshHit hit;
  EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::AllAreas), c.found) << c.what;
  // The return value and `hit.hit` must agree on a miss as well as on a find.
  EXPECT_EQ(hit.hit, c.found);
  if (c.found) {
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.05f) << c.what;
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.05f) << c.what;
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.05f) << c.what;
    // The distance is measured in three dimensions from the source: from y = 1.5 straight down to
    // the floor it is 1.5.
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
  } else {
    // A miss fills the hit with infinities, so it can't be mistaken for a point at the origin.
    EXPECT_TRUE(std::isinf(hit.distance));
    EXPECT_TRUE(std::isinf(hit.position.x));
  }
}

// The radii bracket the true distance. From x = 6 to the edge at 4.5 is 1.5, so 2 finds the edge
// and 1.4 doesn't; the point 1.5 above the floor is tested the same way.
INSTANTIATE_TEST_SUITE_P(
    NavMesh, SamplePositionCases,
    ::testing::Values(SampleCase{"on the floor", {2, 0, -3}, 0.1f, true, {2, 0, -3}},
                      SampleCase{"above the floor", {2, 1.5f, -3}, 2, true, {2, 0, -3}},
                      SampleCase{"above, radius too short", {2, 1.5f, -3}, 1.4f, false, {}},
                      SampleCase{"beside the edge", {6, 0, 0}, 2, true, {4.5f, 0, 0}},
                      SampleCase{"beside the edge, radius too short", {6, 0, 0}, 1.4f, false, {}},
                      SampleCase{"zero radius off the mesh", {6, 0, 0}, 0, false, {}}),
    [](const auto& info) {
      std::string s = info.param.what;
      // Test names may hold only letters, digits and underscores, so "on the floor" becomes
      // "on_the_floor". The cast matters because isalnum is undefined for negative char values.
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(NavTest, SamplingIsTheSameForTheSameInputs) {
  Floor(10, 10);
  Obstacle({0, 1, 0}, {2, 2, 2});
  NavMeshHit a, b;
  ASSERT_TRUE(NavMesh::SamplePosition({0.2f, 0, 0.1f}, a, 5, NavMesh::AllAreas));
  NavMesh::Bake();
  ASSERT_TRUE(NavMesh::SamplePosition({0.2f, 0, 0.1f}, b, 5, NavMesh::AllAreas));
  // Exact equality is intended here: a rebake of unchanged input must not shift the result even by
  // rounding.
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.distance, b.distance);
}

TEST_F(NavTest, BakingTheSameSceneTwiceGivesTheSameMesh) {
  Floor(20, 12);
  Obstacle({3, 1, 2}, {2, 2, 4});
  GameObject* turned = Obstacle({-4, 1, -2}, {1, 2, 3});
  // The turn puts the box's sides off the grid axes, so the comparison covers rotated carving too.
  turned->transform().set_eulerAngles({0, 30, 0});
  // Asking for the mesh runs the first bake, which is why one explicit Bake() below brings the
  // count to 2.
  ASSERT_TRUE(NavMesh::HasMesh());
  const auto first = TileBytes();
  NavMesh::Bake();
  EXPECT_EQ(NavMesh::BakeCount(), 2);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, TileBytes());
}

TEST_F(NavTest, CarvedObstacleKeepsTheAgentRadiusClear) {
  Floor(10, 10);
  Obstacle({0, 1, 0}, {2, 2, 2});
  NavMeshHit hit;
  // The nearest clear point is about 1.5 away, so a radius of 1.4 must find nothing and the radius
  // of 3 below must succeed.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.4f, NavMesh::AllAreas));
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 3, NavMesh::AllAreas));
  // Obstacle half size 1 plus agent radius 0.5, within a voxel.
  EXPECT_NEAR(hit.distance, 1.5f, 0.2f);
}

TEST_F(NavTest, ObstacleFarAboveTheFloorCarvesNothing) {
  Floor(10, 10);
  Obstacle({0, 3.5f, 0}, {2, 1, 2});  // bottom at 3, above the agent height of 2
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
}

TEST_F(NavTest, NonCarvingObstacleLeavesTheMeshWhole) {
  Floor(10, 10);
  // Same box as in the carving test; only the carve flag differs.
  Obstacle({0, 1, 0}, {2, 2, 2}, false);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
}

TEST_F(NavTest, PathGoesAroundAWall) {
  // A wall across the floor with a gap at its +z end.
  Floor(20, 20);
  // The wall covers z from -10 to 6 and x from -0.5 to 0.5. It closes the floor's -z end and
  // leaves z = 6 to 10 open.
  Obstacle({0, 1, -2}, {1, 2, 16});
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -2}, {5, 0, -2}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  // With bends near (-1, 6.5) and (1, 6.5) the length is about 9.4 + 2 + 9.4 = 20.8.
  EXPECT_GT(path.Length(), 18.f);  // straight would be 10; the detour runs past z = 6
  for (const Vector3& c : path.corners) {
    // Only corners beside the wall are checked; the end points at x = -5 and 5 keep z = -2.
    if (std::abs(c.x) < 1) {
      EXPECT_GT(c.z, 6.f);
    }
  }
  EXPECT_NEAR(path.corners.back().x, 5, 1e-3f);
}

TEST_F(NavTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
  Floor(10, 10);
  Floor(10, 10, {20, 0, 0});  // an island
  NavMeshPath path;
  // A partial path also returns true, so callers must read the status to learn whether the target
  // was reached.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {20, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_NEAR(path.corners.back().x, 4.5f, 0.05f);
}

TEST_F(NavTest, AreaMaskFiltersSampling) {
  Floor(10, 10);
  GameObject* mud = Floor(10, 10, {20, 0, 0});
  // Set before the first query, so the first bake already sees the area.
  mud->GetComponent<engine::NavMeshWalkable>()->area = 3;
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({20, 0, 0}, hit, 1, 1 << 3));
  EXPECT_EQ(hit.mask, 1 << 3);
  EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, hit, 1, 1 << 0));
}

TEST_F(NavTest, EnablingAnObstacleRebakesAtTheNextUse) {
  Floor(10, 10);
  GameObject* box = Obstacle({0, 1, 0}, {2, 2, 2});
  box->SetActive(false);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
  box->SetActive(true);
  // Nothing calls Bake() here: the query itself must notice the change and use a fresh mesh.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
  box->SetActive(false);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
}

TEST_F(NavTest, MovedObstacleIsCarvedAnewOnceItRests) {
  Floor(20, 10);
  Agent({-8, 0, 0});  // the rebake after a move runs in the agent update
  GameObject* box = Obstacle({0, 1, 0}, {2, 2, 2});
  NavMeshHit hit;
  // This query bakes with the box at the origin, so the bake count taken below starts from a
  // settled mesh.
  ASSERT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
  StepFrames(1);
  const int bakes = NavMesh::BakeCount();
  for (int i = 1; i <= 5; ++i) {
    box->transform().set_position({i * 1.f, 1, 0});
    StepFrames(1);
  }
  EXPECT_EQ(NavMesh::BakeCount(), bakes) << "no rebake while it moves";
  // The first frame without a move triggers the rebake, so five moves cost one bake, not five.
  StepFrames(1);
  EXPECT_EQ(NavMesh::BakeCount(), bakes + 1);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
  // x = 5 is well inside the 20 wide floor, so this miss comes from the carving and not from the
  // mesh edge.
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.1f, NavMesh::AllAreas));
}

TEST_F(NavTest, SceneWithoutWalkablesHasNoMesh) {
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::HasMesh());
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100, NavMesh::AllAreas));
  // A missing mesh is an ordinary miss and must not log anything.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(NavTest, SurfaceSettingsWidenTheMargin) {
  Floor(10, 10);
  GameObject* settings = Create("NavSettings");
  settings->AddComponent<engine::NavMeshSurface>()->agentRadius = 1.5f;
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 0}, hit, 5, NavMesh::AllAreas));
  // The edge moves in from 5 - 0.5 = 4.5 to 5 - 1.5 = 3.5.
  EXPECT_NEAR(hit.position.x, 3.5f, 0.2f);
}

TEST_F(NavTest, StepHeightDecidesWhetherAPlatformJoinsTheFloor) {
  for (float rise : {0.3f, 0.8f}) {
    // Clears the previous rise's floors, which would otherwise join this round's bake.
    engine::testing::ResetEngineState();
    Floor(10, 10);
    Floor(6, 6, {8, rise, 0});  // overlaps the floor's edge, raised by `rise`
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {10, rise, 0}, NavMesh::AllAreas, path));
    // The two rises lie on either side of 0.4: 0.3 can be stepped onto, while 0.8 leaves the path
    // ending on the lower floor.
    EXPECT_EQ(path.status, rise < 0.4f ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial)
        << "rise " << rise;
  }
}

TEST_F(NavTest, SlopeSteeperThanTheLimitIsNotFloor) {
  for (float angle : {30.f, 60.f}) {
    engine::testing::ResetEngineState();
    GameObject* ramp = Floor(10, 10);
    ramp->transform().set_eulerAngles({0, 0, angle});
    NavMeshHit hit;
    // The local point is on the ramp's top face and turns with it, so the small radius tests the
    // slope and not a shifted position.
    EXPECT_EQ(NavMesh::SamplePosition(ramp->transform().TransformPoint({0, 0.5f, 0}), hit, 0.5f,
                                      NavMesh::AllAreas),
              angle < 45)
        << angle;
  }
}

}  // namespace
}  // namespace nav_test
