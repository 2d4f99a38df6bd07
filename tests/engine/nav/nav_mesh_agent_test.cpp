// Agents walking the mesh: paths, arrival, step moves, stop and rotation switches, avoidance, placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "nav_test_support.h"

namespace nav_test {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::ObstacleAvoidanceType;
using engine::Quaternion;

// The floor ends at z = 10, so the gap between z = 6 and the far edge is the one way round.
TEST_F(NavTest, AgentWalksAroundAnObstacleAndArrives) {
  Floor(20, 20);
  Obstacle({0, 1, -2}, {1, 2, 16});  // wall from z = -10 to 6
  NavMeshAgent* a = Agent({-5, 0, -2});
  ASSERT_TRUE(a->SetDestination({5, 0, -2}));
  bool touched = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        const Vector3 p = a->transform().position();
        // The agent's centre must stay its radius away from the wall's side, which is at x = 0.5.
        // Beyond z = 6 it is free to round the end.
        touched = touched || (std::abs(p.x) < 0.5f + a->radius && p.z < 6.f);
        return Arrived(*a);
      },
      20));
  EXPECT_FALSE(touched) << "walked through the wall";
  EXPECT_NEAR(a->transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(a->transform().position().z, -2, 1e-3f);
  EXPECT_EQ(a->velocity(), Vector3::zero());
}

// Code that sets a destination and tests for arrival in the same frame must not see the old state.
// The path is worked out in the next frame; until then it is pending and the remaining distance is
// infinite, even for a target 0.05 away.
TEST_F(NavTest, ArrivalTestFailsInTheFrameTheDestinationIsSet) {
  Floor(20, 20);
  NavMeshAgent* a = Agent({0, 0, 0});
  StepFrames(1);
  ASSERT_TRUE(Arrived(*a)) << "an agent without destination stands where it is";
  ASSERT_TRUE(a->SetDestination({0.05f, 0, 0}));
  EXPECT_TRUE(a->pathPending());
  EXPECT_TRUE(std::isinf(a->remainingDistance()));
  EXPECT_FALSE(Arrived(*a));
  StepFrames(1);
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
}

// Uses the common arrival condition inside a coroutine. It is first tested right after
// SetDestination, when the path is still pending, and must not let the routine through then.
TEST_F(NavTest, RoutineWaitingForArrivalResumesWhenTheAgentStandsAtTheDestination) {
  struct Walker : engine::Component {
    NavMeshAgent* agent = nullptr;
    // Stays -1 until the routine gets past its wait, which the check after half a second relies
    // on.
    int arrivedFrame = -1;
    float arrivedX = 0;
    engine::Routine Walk() {
      agent->SetDestination({4, 0, 0});
      co_await engine::Until([this] {
        return !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
               agent->velocity() == Vector3::zero();
      });
      arrivedFrame = engine::Time::frameCount();
      arrivedX = agent->transform().position().x;
    }
  };
  Floor(20, 20);
  NavMeshAgent* a = Agent({0, 0, 0});
  auto* w = a->gameObject().AddComponent<Walker>();
  // Must be set before the routine starts, since Walk uses it straight away.
  w->agent = a;
  w->StartRoutine(w->Walk());
  StepSeconds(0.5);
  EXPECT_EQ(w->arrivedFrame, -1);
  StepSeconds(3);
  EXPECT_GT(w->arrivedFrame, 0);
  EXPECT_NEAR(w->arrivedX, 4, 1e-3f);
}

struct StopCase {
  float stoppingDistance;
  bool autoBraking;
  // googletest finds this by argument lookup and shows the case in words when it fails.
  friend void PrintTo(const StopCase& c, std::ostream* os) {
    *os << "stoppingDistance " << c.stoppingDistance << (c.autoBraking ? ", braking" : ", no braking");
  }
};

class StoppingCases : public NavTest, public ::testing::WithParamInterface<StopCase> {};

// Walks 20 units and checks that the agent reaches full speed, ends at its stopping distance and
// then rests. With stoppingDistance 1.5 it has to stand at x = 8.5, with 0 at x = 10, whether it
// brakes or not.
TEST_P(StoppingCases, AgentStopsAtTheStoppingDistanceWithZeroVelocity) {
  Floor(30, 10);
  NavMeshAgent* a = Agent({-10, 0, 0});
  a->stoppingDistance = GetParam().stoppingDistance;
  a->autoBraking = GetParam().autoBraking;
  a->SetDestination({10, 0, 0});
  StepFrames(1);
  EXPECT_NEAR(a->remainingDistance(), 20, 0.05f);
  float topSpeed = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Sampled in each frame, because the velocity is back at zero by the time the agent has
        // arrived.
        topSpeed = std::max(topSpeed, a->velocity().magnitude());
        return Arrived(*a);
      },
      15));
  EXPECT_NEAR(topSpeed, a->speed, 1e-3f);
  EXPECT_EQ(a->velocity(), Vector3::zero());
  EXPECT_LE(a->remainingDistance(), a->stoppingDistance);
  EXPECT_NEAR(10 - a->transform().position().x, a->stoppingDistance, 0.01f);
  const Vector3 stoodAt = a->transform().position();
  StepSeconds(1);
  EXPECT_EQ(a->transform().position(), stoodAt) << "an arrived agent stays put";
  // Arriving does not clear the path; ResetPath does that.
  EXPECT_TRUE(a->hasPath());
}

// All four combinations, as braking must change how the agent slows down but not where it stops.
INSTANTIATE_TEST_SUITE_P(NavMeshAgent, StoppingCases,
                         ::testing::Values(StopCase{0, true}, StopCase{1.5f, true}, StopCase{0, false},
                                           StopCase{1.5f, false}));

TEST_F(NavTest, AutoBrakingSlowsDownBeforeTheStopAndItsAbsenceDoesNot) {
  for (bool braking : {true, false}) {
    // Clears the previous pass, so that the second run has a single floor and a single agent too.
    engine::testing::ResetEngineState();
    Floor(30, 10);
    NavMeshAgent* a = Agent({-10, 0, 0});
    a->autoBraking = braking;
    a->SetDestination({10, 0, 0});
    // Stops within the last 0.2 units, where a braking agent is well below its top speed and the
    // other still runs at full speed. The arrival test ends the wait in case that stretch is
    // passed in one frame.
    StepUntil([&] { return a->transform().position().x > 9.8f || Arrived(*a); }, 15);
    if (braking)
      EXPECT_LT(a->velocity().magnitude(), 0.7f * a->speed);
    else
      EXPECT_NEAR(a->velocity().magnitude(), a->speed, 1e-3f);
  }
}

TEST_F(NavTest, StepMoveAgainstAWallStaysOnTheMeshAndSlides) {
  // The floor's own edge, and the side of a carved wall; both hold the agent a radius away.
  for (bool wall : {false, true}) {
    engine::testing::ResetEngineState();
    Floor(10, 10);
    if (wall) Obstacle({3, 1, 0}, {1, 2, 10});
    // Where the agent's centre is held with a radius of 0.5: the floor ends at 5, which gives 4.5,
    // and the wall's near side is at 3 - 0.5 = 2.5, which gives 2.
    const float edge = wall ? 2.f : 4.5f;
    NavMeshAgent* a = Agent({edge - 2, 0, 0});
    // Pushes 30 x 0.2 = 6 units towards an edge that is 2 units away, and 30 x 0.05 = 1.5 along
    // it. The first part is cut off at the edge, the second survives in full.
    for (int i = 0; i < 30; ++i) {
      a->Move({0.2f, 0, 0.05f});
      StepFrames(1);
    }
    const Vector3 p = a->transform().position();
    EXPECT_NEAR(p.x, edge, 0.01f) << "wall " << wall;
    EXPECT_NEAR(p.z, 1.5f, 1e-3f) << "the part along the wall is kept";
    EXPECT_NEAR(p.y, 0, 0.03f);
    NavMeshHit hit;
    // The tiny search radius makes this a test of being on the mesh, not just near it.
    EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.01f, NavMesh::AllAreas));
  }
}

// Move acts at once: the new position is read without stepping a frame. It bypasses path walking,
// so it leaves no velocity and no path, and the stop flag does not hold it back.
TEST_F(NavTest, StepMoveIsDirectAndIgnoresTheStopFlag) {
  Floor(10, 10);
  NavMeshAgent* a = Agent({0, 0, 0});
  a->set_isStopped(true);
  a->Move({1, 0, -0.5f});
  EXPECT_EQ(a->transform().position(), Vector3(1, 0, -0.5f));
  EXPECT_EQ(a->velocity(), Vector3::zero());
  EXPECT_FALSE(a->hasPath());
}

TEST_F(NavTest, StopFlagHaltsTheWalkAtOnceAndResumingFinishesIt) {
  Floor(30, 10);
  NavMeshAgent* a = Agent({-10, 0, 0});
  a->SetDestination({10, 0, 0});
  StepSeconds(1);
  ASSERT_GT(a->velocity().magnitude(), 1);
  a->set_isStopped(true);
  // Read before any frame is stepped: setting the flag clears the velocity by itself, without a
  // slowdown.
  EXPECT_EQ(a->velocity(), Vector3::zero());
  const Vector3 at = a->transform().position();
  StepSeconds(1);
  EXPECT_EQ(a->transform().position(), at);
  // The path outlives the stop, which is why clearing the flag is enough to finish the walk. The
  // agent stands still but does not count as arrived, because distance remains.
  EXPECT_TRUE(a->hasPath());
  EXPECT_FALSE(Arrived(*a));
  a->set_isStopped(false);
  EXPECT_TRUE(StepUntil([&] { return Arrived(*a); }, 10));
  EXPECT_NEAR(a->transform().position().x, 10, 1e-3f);
}

TEST_F(NavTest, UpdateRotationSwitchDecidesWhetherTheAgentTurns) {
  for (bool turn : {true, false}) {
    engine::testing::ResetEngineState();
    Floor(20, 20);
    NavMeshAgent* a = Agent({0, 0, 0});
    a->updateRotation = turn;
    a->SetDestination({5, 0, 0});  // along +x; the agent faces +z
    StepSeconds(2);
    const Vector3 facing = a->transform().forward();
    if (turn) {
      EXPECT_NEAR(facing.x, 1, 1e-3f);
    } else {
      // Exact comparison: with the switch off, the rotation must not be written at all.
      EXPECT_EQ(a->transform().rotation(), Quaternion::identity());
    }
    EXPECT_GT(a->transform().position().x, 3) << "walks either way";
  }
}

// The agent keeps its own position, read through nextPosition, and walks there while the transform
// stays at the start. Arrival follows the agent's position and not the transform's.
TEST_F(NavTest, UpdatePositionOffLeavesTheTransformWhileTheAgentWalks) {
  Floor(20, 20);
  NavMeshAgent* a = Agent({0, 0, 0});
  a->updatePosition = false;
  a->SetDestination({5, 0, 0});
  StepSeconds(3);
  EXPECT_EQ(a->transform().position(), Vector3::zero());
  EXPECT_NEAR(a->nextPosition().x, 5, 1e-3f);
  EXPECT_TRUE(Arrived(*a));
}

// Two agents walking head-on along one line; answers the least distance between their centres.
float HeadOnPass(NavTest& t, ObstacleAvoidanceType type, NavMeshAgent*& a, NavMeshAgent*& b) {
  a->obstacleAvoidanceType = b->obstacleAvoidanceType = type;
  a->SetDestination({8, 0, 0});
  b->SetDestination({-8, 0, 0});
  // Larger than any distance on the floor, so the first frame replaces it.
  float least = 1e9f;
  // Runs the full 12 s at 60 frames a second instead of stopping at the closest point, so callers
  // can also check that both agents arrived.
  for (int i = 0; i < 60 * 12; ++i) {
    engine::FrameLoop::Frame();
    least = std::min(least, Vector3::Distance(a->transform().position(), b->transform().position()));
  }
  return least;
}

TEST_F(NavTest, TwoAgentsWithAvoidancePassEachOther) {
  Floor(24, 12);
  NavMeshAgent* a = Agent({-8, 0, 0}, "A");
  NavMeshAgent* b = Agent({8, 0, 0}, "B");
  const float least = HeadOnPass(*this, ObstacleAvoidanceType::HighQualityObstacleAvoidance, a, b);
  // Two radii of 0.5 make 1, so the centres may come as near as 0.9. The tenth allows a slight
  // overlap while passing.
  EXPECT_GE(least, (a->radius + b->radius) * 0.9f);
  EXPECT_TRUE(Arrived(*a));
  EXPECT_TRUE(Arrived(*b));
  EXPECT_NEAR(a->transform().position().x, 8, 1e-3f);
  EXPECT_NEAR(b->transform().position().x, -8, 1e-3f);
}

TEST_F(NavTest, TwoAgentsWithoutAvoidanceWalkThroughEachOther) {
  Floor(24, 12);
  NavMeshAgent* a = Agent({-8, 0, 0}, "A");
  NavMeshAgent* b = Agent({8, 0, 0}, "B");
  // Not compared with zero: the distance is sampled once a frame, and the moment of full overlap
  // can fall between two samples.
  EXPECT_LT(HeadOnPass(*this, ObstacleAvoidanceType::NoObstacleAvoidance, a, b), 0.1f);
}

TEST_F(NavTest, LessImportantAgentIsNotAvoided) {
  // The important agent keeps its straight line; the other one gives way.
  Floor(24, 12);
  NavMeshAgent* vip = Agent({-8, 0, 0}, "Vip");
  NavMeshAgent* other = Agent({8, 0, 0}, "Other");
  // The lower number is the more important agent. Agents do not avoid those less important than
  // themselves, so all the steering falls to the one with 90.
  vip->avoidancePriority = 10;
  other->avoidancePriority = 90;
  vip->SetDestination({8, 0, 0});
  other->SetDestination({-8, 0, 0});
  float vipDrift = 0, least = 1e9f;
  for (int i = 0; i < 60 * 12; ++i) {
    StepFrames(1);
    // Both walk along z = 0, so any sideways step of the important agent shows up here.
    vipDrift = std::max(vipDrift, std::abs(vip->transform().position().z));
    least = std::min(least, Vector3::Distance(vip->transform().position(), other->transform().position()));
  }
  EXPECT_LT(vipDrift, 1e-3f);
  EXPECT_GE(least, (vip->radius + other->radius) * 0.8f);
}

// An obstacle that does not carve leaves the mesh whole, so the path runs straight through it.
// Going round is then up to avoidance alone, and the second pass, with avoidance off, shows that
// the agent does walk through.
TEST_F(NavTest, AvoidingAgentSteersAroundANonCarvingObstacle) {
  for (auto type : {ObstacleAvoidanceType::GoodQualityObstacleAvoidance, ObstacleAvoidanceType::NoObstacleAvoidance}) {
    engine::testing::ResetEngineState();
    Floor(24, 12);
    Obstacle({0, 1, 0}, {1, 2, 1}, false);
    NavMeshAgent* a = Agent({-8, 0, 0});
    a->obstacleAvoidanceType = type;
    a->SetDestination({8, 0, 0});
    bool inside = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          const Vector3 p = a->transform().position();
          inside = inside || (std::abs(p.x) < 0.5f && std::abs(p.z) < 0.5f);
          return Arrived(*a);
        },
        15));
    // Checks both directions: the avoiding agent's centre stays out of the 1 x 1 footprint and the
    // other one's enters it.
    EXPECT_EQ(inside, type == ObstacleAvoidanceType::NoObstacleAvoidance);
  }
}

TEST_F(NavTest, AgentWithBaseOffsetStandsAboveTheMesh) {
  Floor(10, 10);
  NavMeshAgent* a = Agent({0, 0, 0});
  a->baseOffset = 2;
  // The height of 5 is dropped: the agent lands on the mesh at y = 0 and the transform is raised
  // by the offset to 2. nextPosition stays on the mesh and leaves the offset out.
  a->Warp({1, 5, 1});
  EXPECT_NEAR(a->transform().position().y, 2, 0.03f);
  EXPECT_NEAR(a->nextPosition().y, 0, 0.03f);
}

TEST_F(NavTest, ReEnabledAgentSnapsToTheNearestMeshPoint) {
  Floor(10, 10);
  NavMeshAgent* a = Agent({0, 0, 0});
  StepFrames(1);
  a->set_enabled(false);
  a->transform().set_position({7, 3, 1});
  StepFrames(1);
  EXPECT_EQ(a->transform().position(), Vector3(7, 3, 1)) << "a disabled agent leaves its transform alone";
  a->set_enabled(true);
  // Read without stepping a frame, since enabling places the agent at once. The floor ends at x =
  // 5 and the mesh a radius earlier, so x = 7 comes back to 4.5 while z stays 1.
  const Vector3 p = a->transform().position();
  EXPECT_NEAR(p.x, 4.5f, 1e-3f);
  EXPECT_NEAR(p.y, 0, 0.03f);
  EXPECT_NEAR(p.z, 1, 1e-3f);
  EXPECT_TRUE(a->isOnNavMesh());
}

// The usual spawning pattern: an inactive template is copied to a spot beside the mesh, switched
// on and sent off in the same frame. The copy must be on the mesh by the time SetDestination is
// called, or that call would fail.
TEST_F(NavTest, CopyCreatedOffTheMeshIsPlacedOnIt) {
  Floor(10, 10);
  NavMeshAgent* original = Agent({0, 0, 0}, "Shopper");
  original->gameObject().SetActive(false);
  StepFrames(1);
  GameObject* copy = engine::Instantiate(original->gameObject(), Vector3{2, 1.5f, 8}, Quaternion::identity());
  copy->SetActive(true);
  auto* agent = copy->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
  const Vector3 p = copy->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_NEAR(p.y, 0, 0.03f);
  // z = 8 lies beyond the floor, so the copy is pulled back to the mesh edge at 5 - 0.5.
  EXPECT_NEAR(p.z, 4.5f, 1e-3f);
  EXPECT_TRUE(StepUntil([&] { return Arrived(*agent); }, 5));
}

TEST_F(NavTest, AgentUnderAMovingParentWalksInWorldSpace) {
  Floor(30, 30);
  GameObject* cart = Create("Cart");
  NavMeshAgent* a = Agent({0, 0, 0});
  a->transform().SetParent(&cart->transform());
  a->SetDestination({5, 0, 0});
  StepFrames(1);
  for (int i = 0; i < 60 * 4; ++i) {
    // 240 frames of 0.05 carry the parent 12 units along z. The agent must still end at z = 0, so
    // the parent's movement must not be added to its walk.
    cart->transform().set_position(cart->transform().position() + Vector3{0, 0, 0.05f});
    StepFrames(1);
  }
  ASSERT_TRUE(Arrived(*a));
  EXPECT_NEAR(a->transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(a->transform().position().z, 0, 1e-3f);
  EXPECT_NEAR(cart->transform().position().z, 12, 1e-3f);
}

// A script's change of the transform is taken up in the next frame: the agent accepts the new x
// and z, and the height returns to the mesh.
TEST_F(NavTest, TransformMovedByAScriptIsPutBackOnTheMesh) {
  Floor(10, 10);
  NavMeshAgent* a = Agent({0, 0, 0});
  StepFrames(1);
  a->transform().set_position({2, 4, 2});
  StepFrames(1);
  const Vector3 p = a->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_NEAR(p.y, 0, 0.03f);
  EXPECT_NEAR(p.z, 2, 1e-3f);
}

TEST_F(NavTest, SmallOutsidePushesEachFrameKeepTheWalkGoing) {
  // As a rigid body settling under gravity and bumping sideways would do to the transform.
  Floor(30, 10);
  NavMeshAgent* a = Agent({-10, 0, 0});
  a->SetDestination({10, 0, 0});
  float topSpeed = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The push happens inside the condition, between the frames, as an outside script or
        // physics would do it. A push this small must neither stop the walk nor count towards the
        // agent's velocity.
        a->transform().set_position(a->transform().position() + Vector3{0, -0.02f, 0.002f});
        topSpeed = std::max(topSpeed, a->velocity().magnitude());
        return Arrived(*a);
      },
      10));
  EXPECT_NEAR(topSpeed, a->speed, 1e-3f);
  // Reads the agent's own position, because the transform still carries the last push.
  EXPECT_NEAR(a->nextPosition().x, 10, 1e-3f);
}

TEST_F(NavTest, ObstacleAppearingOnThePathIsWalkedAround) {
  Floor(30, 20);
  NavMeshAgent* a = Agent({-10, 0, 0});
  a->SetDestination({10, 0, 0});
  StepSeconds(0.5);
  // Added while the agent is under way, so the path it already has runs through the new hole in
  // the mesh. The floor is 20 deep and the obstacle 10, which leaves a way round on both sides.
  Obstacle({0, 1, 0}, {2, 2, 10});
  bool touched = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        const Vector3 p = a->transform().position();
        touched = touched || (std::abs(p.x) < 1 && std::abs(p.z) < 5);
        return Arrived(*a);
      },
      20));
  EXPECT_FALSE(touched);
  EXPECT_NEAR(a->transform().position().x, 10, 1e-3f);
}

TEST_F(NavTest, DestinationOffTheMeshWalksToItsNearestPoint) {
  Floor(10, 10);
  NavMeshAgent* a = Agent({0, 0, 0});
  a->SetDestination({9, 0, 0});
  StepFrames(1);
  // The destination is replaced by the nearest mesh point, 5 - 0.5 = 4.5. The path to that point
  // counts as complete and not partial, although the requested spot was never reachable.
  EXPECT_NEAR(a->destination().x, 4.5f, 1e-3f);
  EXPECT_EQ(a->pathStatus(), engine::NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(StepUntil([&] { return Arrived(*a); }, 5));
}

// Unlike the stop flag, this drops the path: nothing remains to walk, the remaining distance reads
// 0, and the agent stays put in later frames.
TEST_F(NavTest, ResetPathStopsTheAgentWhereItIs) {
  Floor(30, 10);
  NavMeshAgent* a = Agent({-10, 0, 0});
  a->SetDestination({10, 0, 0});
  StepSeconds(1);
  a->ResetPath();
  const Vector3 at = a->transform().position();
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0);
  StepSeconds(1);
  EXPECT_EQ(a->transform().position(), at);
  EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST_F(NavTest, SetDestinationWithoutAMeshFailsWithAnError) {
  // No floor is built here, so there is no mesh to place the agent on.
  NavMeshAgent* a = Agent({0, 0, 0});
  EXPECT_FALSE(a->SetDestination({1, 0, 0}));
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(log.Count("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."),
            1);
  StepFrames(2);
  EXPECT_EQ(a->transform().position(), Vector3::zero());
}

TEST_F(NavTest, NonFiniteDestinationIsRefusedAndTheAgentKeepsItsState) {
  Floor(10, 10);
  NavMeshAgent* a = Agent({0, 0, 0});
  NavMeshHit miss;
  // Nothing lies within 1 unit of x = 40, so the search fails and leaves a position that is not
  // finite. Passing that on unchecked is an easy mistake to make, hence the refusal.
  ASSERT_FALSE(NavMesh::SamplePosition({40, 0, 0}, miss, 1, NavMesh::AllAreas));
  EXPECT_FALSE(a->SetDestination(miss.position));
  EXPECT_FALSE(a->pathPending());
  // The refused call leaves the agent as it was: without a destination, and so counted as arrived.
  EXPECT_TRUE(Arrived(*a));
  EXPECT_TRUE(log.Contains("not finite"));
}

// Guards against any order or timing that differs between runs, which would make replays drift
// apart. Six agents cross the floor on lines that all meet at the obstacle in the middle, so
// avoidance and path finding both come into play.
TEST_F(NavTest, SameSceneWalksTheSameWayTwice) {
  std::vector<Vector3> first;
  for (int run = 0; run < 2; ++run) {
    engine::testing::ResetEngineState();
    Floor(30, 30);
    Obstacle({0, 1, 0}, {4, 2, 4});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
      agents.push_back(Agent({-10.f, 0, -6.f + 2.4f * i}));
      agents.back()->SetDestination({10.f, 0, 6.f - 2.4f * i});
    }
    StepSeconds(4);
    for (std::size_t i = 0; i < agents.size(); ++i) {
      // The first run records where the agents are after 4 s; the second must match it exactly,
      // without a tolerance.
      if (run == 0)
        first.push_back(agents[i]->transform().position());
      else
        EXPECT_EQ(agents[i]->transform().position(), first[i]) << i;
    }
  }
}

}  // namespace
}  // namespace nav_test
