// The spot graph rule on each of its members: neighbour choice, look-ups, the first manager, and flicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/testing/scene_fixture.h"
#include "games/jam/bus_puzzle/object_mover.h"
#include "games/jam/bus_puzzle/spot_manager_human.h"
#include "games/jam/common/spot_graph.h"
#include "games/jam/zombie_puzzle/spot_manager.h"

namespace jam::testing {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Pointer;

/// How a test reaches one member's manager and mover.
struct Member {
  std::string name;
  // The result is held as the shared base pointer, so one test body can drive either game's
  // manager.
  std::function<SpotGraph*(GameObject&, const std::vector<SpotLinks>&)> addManager;
  std::function<SpotGraph*()> instance;
  std::function<void(GameObject&, Transform&)> addMover;  ///< on the block, starting on the spot
  std::function<Transform*(GameObject&)> currentSpot;
  std::function<bool(GameObject&)> isMoving;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in failures,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const Member& m, std::ostream* os) { *os << m.name; }

// Turns the shared link records into one game's own record type, which must derive from SpotLinks
// and be default-constructible. The order is kept.
template <class Record>
std::vector<Record> Records(const std::vector<SpotLinks>& links) {
  std::vector<Record> records(links.size());
  // The cast to the base makes this assign just the SpotLinks part of the record. Fields that the
  // derived type adds keep their defaults.
  for (std::size_t i = 0; i < links.size(); ++i) static_cast<SpotLinks&>(records[i]) = links[i];
  return records;
}

// The bus game's entry. The start spot is set right after the mover is added, before the fixture
// steps a frame.
const Member kBus{
    "ObjectMover",
    [](GameObject& g, const std::vector<SpotLinks>& links) {
      auto* manager = g.AddComponent<bus_puzzle::SpotManagerHuman>();
      manager->spotConnections = Records<bus_puzzle::SpotConnectionHuman>(links);
      return manager;
    },
    [] { return bus_puzzle::SpotManagerHuman::Instance.get(); },
    [](GameObject& g, Transform& start) { g.AddComponent<bus_puzzle::ObjectMover>()->initialSpot = &start; },
    [](GameObject& g) { return g.GetComponent<bus_puzzle::ObjectMover>()->currentSpot.get(); },
    [](GameObject& g) { return g.GetComponent<bus_puzzle::ObjectMover>()->isMoving; },
};

// The zombie game's entry, with the same hooks. It is also the one member that the Blocks tests
// run on.
const Member kBlock{
    "GimickMover",
    [](GameObject& g, const std::vector<SpotLinks>& links) {
      auto* manager = g.AddComponent<zombie_puzzle::SpotManager>();
      manager->spotConnections = Records<zombie_puzzle::SpotConnection>(links);
      return manager;
    },
    [] { return zombie_puzzle::SpotManager::Instance.get(); },
    [](GameObject& g, Transform& start) { g.AddComponent<zombie_puzzle::GimickMover>()->initialSpot = &start; },
    [](GameObject& g) { return g.GetComponent<zombie_puzzle::GimickMover>()->currentSpot.get(); },
    [](GameObject& g) { return g.GetComponent<zombie_puzzle::GimickMover>()->isMoving; },
};

// Builds a small graph for the member under test: A in the centre with neighbours to the left,
// right and up. Nothing lies below A, and `stray` is in no record, so the tests have a missing
// neighbour and an unknown spot to ask for.
class Graph : public engine::testing::SceneFixture, public ::testing::WithParamInterface<Member> {
 protected:
  // The order matters: spots come before the links that point at them, and the manager before the
  // block whose mover works on its graph. Two frames then pass, so tests start with the block
  // already registered on A.
  void SetUp() override {
    SceneFixture::SetUp();
    GameObject* cam = Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    // From height 10, a pitch of 55 degrees meets the ground 10 / tan 55, about 7 units, ahead.
    // With the camera at z = -7 that is z = 0, so A lies near the centre of the view.
    cam->transform().SetPositionAndRotation({0, 10, -7}, engine::Quaternion::Euler(55, 0, 0));
    a = Spot("A", {0, 0, 0});
    left = Spot("Left", {-2.5f, 0, 0});
    right = Spot("Right", {2.5f, 0, 0});
    up = Spot("Up", {0, 0, 2.5f});
    stray = Spot("Stray", {5, 0, 5});
    SpotLinks centre;
    centre.spot = a;
    centre.leftSpot = left;
    centre.rightSpot = right;
    centre.upSpot = up;
    // The centre is copied into the list here, so its links must be complete by now. The indices
    // below follow this order: 1 is left, 2 is right and 3 is up, and each gets its link back to
    // A.
    std::vector<SpotLinks> links{centre, Only(left), Only(right), Only(up)};
    links[1].rightSpot = a;
    links[2].leftSpot = a;
    links[3].downSpot = a;
    managerObject = Create("SpotManager");
    manager = GetParam().addManager(*managerObject, links);
    block = Block("Block", *a);
    StepFrames(2);
  }
  // Makes a block that starts on the given spot. Its body is kinematic and its box a trigger, so
  // physics does not push it off the spot and its movement comes from the mover.
  GameObject* Block(const std::string& name, Transform& start) {
    GameObject* g = Create(name);
    g->AddComponent<engine::Rigidbody>()->isKinematic = true;
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    GetParam().addMover(*g, start);
    return g;
  }
  Transform* Spot(const std::string& name, Vector3 at) {
    GameObject* g = Create(name);
    g->transform().set_position(at);
    return &g->transform();
  }
  // A record for a spot with no neighbours yet. Callers add links afterwards, or use it as it is
  // for a graph of one spot.
  static SpotLinks Only(Transform* spot) {
    SpotLinks l;
    l.spot = spot;
    return l;
  }
  /// A flick from the block's pixel by `pixels`.
  void Flick(Vector2 pixels) {
    // The pixel is worked out at the time of the call, so a flick made during a slide still starts
    // on the block.
    const Vector2 from = Pointer::ScreenOf(block->transform().position());
    Pointer::Press(from);
    Pointer::Release(from + pixels);
  }

  Transform *a, *left, *right, *up, *stray;
  GameObject* managerObject = nullptr;
  GameObject* block = nullptr;
  SpotGraph* manager = nullptr;
};

TEST_P(Graph, TheDominantAxisPicksTheNeighbourAndAMissingOneGivesNone) {
  struct Case {
    const char* what;
    Transform* from;
    Vector3 direction;
    Transform* expected;
  };
  // The larger of |x| and |z| picks the axis, and its sign picks the side. For (-1.01, 0, 1), 1.01
  // beats 1 and the answer is left; for (1, 0, 1) the tie falls to z and the answer is up. A y of
  // 9 changes nothing.
  const Case cases[] = {
      {"a tie goes up", a, {1, 0, 1}, up},
      {"x dominates", a, {-1.01f, 0, 1}, left},
      {"height is ignored", a, {0.5f, 9, 0}, right},
      {"empty neighbour", a, {0, 0, -1}, nullptr},
      {"unknown spot", stray, {1, 0, 0}, nullptr},
      {"no spot", nullptr, {1, 0, 0}, nullptr},
  };
  // EXPECT lets the remaining cases run after a failure, and `what` names the one that failed.
  for (const Case& c : cases) EXPECT_EQ(manager->GetConnectedSpot(c.from, c.direction), c.expected) << c.what;
}

TEST_P(Graph, TheMoverStartsOnItsSpotAndAStraySpotIsFree) {
  EXPECT_EQ(block->transform().position(), a->position());
  EXPECT_EQ(GetParam().currentSpot(*block), a);
  EXPECT_TRUE(manager->IsOccupied(a));
  // The stray spot has no record that could hold the flag, so marking it must have no effect and
  // the look-up below must give null.
  manager->SetOccupied(stray, true);
  EXPECT_FALSE(manager->IsOccupied(stray));
  EXPECT_EQ(manager->Links(stray), nullptr);
}

TEST_P(Graph, AFlickOfTwoPixelsDoesNothingAndOfTwoPointOneMoves) {
  Flick({2, 0});
  // The wait gives a slide started by mistake time to show in the position and the current spot.
  StepSeconds(1.2);
  EXPECT_EQ(GetParam().currentSpot(*block), a);
  EXPECT_EQ(block->transform().position(), a->position());
  // The threshold is exclusive: 2 pixels are still a tap, and 2.1 are enough to move.
  Flick({2.1f, 0});
  // Both conditions are needed. A block that has not started yet is not moving either, so the spot
  // must have changed too.
  ASSERT_TRUE(StepUntil([&] { return !GetParam().isMoving(*block) && GetParam().currentSpot(*block) == right; }, 2));
  EXPECT_NEAR(Vector3::Distance(block->transform().position(), right->position()), 0, 1e-4f);
  EXPECT_TRUE(manager->IsOccupied(right));
  EXPECT_FALSE(manager->IsOccupied(a));
}

TEST_P(Graph, ASecondManagerRemovesItsOwnObjectAndTheFirstStays) {
  GameObject* second = Create("SecondManager");
  GetParam().addManager(*second, {Only(stray)});
  // The raw pointer dangles once the object is destroyed. The Ref turns false instead, which is
  // what the test checks after a frame.
  const engine::Ref<GameObject> secondRef(second);
  StepFrames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GetParam().instance(), manager);
  EXPECT_TRUE(engine::Ref<GameObject>(managerObject));
}

// GoogleTest puts this name into the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Members, Graph, ::testing::Values(kBus, kBlock),
                         [](const ::testing::TestParamInfo<Member>& info) { return info.param.name; });

using Blocks = Graph;

TEST_P(Blocks, OntoATakenSpotABlockSlidesThereAndBackAndBothSpotsStayTaken) {
  // The second block's mover takes the right-hand spot as its start. The frame that follows lets
  // it register there before the flick.
  GameObject* other = Block("Other", *right);
  StepFrames(1);
  Flick({40, 0});
  float farthest = 0;
  ASSERT_TRUE(StepUntil([&] {
    // The block ends where it began, so the end position alone could not tell a slide there and
    // back from no slide. If none had started, the wait would end at once with `farthest` at 0 and
    // the check below would fail.
    farthest = std::max(farthest, block->transform().position().x);
    return !GetParam().isMoving(*block);
  }, 3));
  // The taken spot is at x = 2.5, so passing 1 means the block covered more than 40 percent of the
  // way.
  EXPECT_GT(farthest, 1.f) << "it slid toward the taken spot";
  EXPECT_EQ(GetParam().currentSpot(*block), a);
  EXPECT_NEAR(Vector3::Distance(block->transform().position(), a->position()), 0, 1e-4f);
  EXPECT_TRUE(manager->IsOccupied(a));
  EXPECT_TRUE(manager->IsOccupied(right));
  EXPECT_EQ(other->transform().position(), right->position());
}

TEST_P(Blocks, APressBesideTheBlockStartsNoFlickAndASecondFlickLeavesTheFirstTargetTaken) {
  const Vector2 onBlock = Pointer::ScreenOf(block->transform().position());
  // The press lands 150 pixels below the block and the release on it. The flick must be judged by
  // where the press began.
  Pointer::Press(onBlock + Vector2(0, -150));
  Pointer::Release(onBlock);
  StepSeconds(0.5);
  EXPECT_EQ(GetParam().currentSpot(*block), a);
  EXPECT_FALSE(log.Contains("Flick Start on Object: "));
  Flick({40, 0});
  EXPECT_TRUE(log.Contains("Flick Start on Object: Block"));
  EXPECT_TRUE(log.Contains("| Target Spot: Right"));
  // No wait comes before this flick, so it starts while the slide to the right is still running.
  // Up becomes the current spot, while the mark on the right-hand spot stays.
  Flick({0, 40});
  StepSeconds(0.5);  // both slides end (the first one clears isMoving while the second still runs)
  EXPECT_EQ(GetParam().currentSpot(*block), up);
  EXPECT_TRUE(manager->IsOccupied(up));
  EXPECT_TRUE(manager->IsOccupied(right)) << "the first slide marked its target";
  EXPECT_FALSE(manager->IsOccupied(a));
}

TEST_P(Blocks, AFlickTowardNoNeighbourLogsNoneAndNothingMoves) {
  // Down the screen means toward -z here, the one side of A without a neighbour.
  Flick({0, -40});
  EXPECT_TRUE(log.Contains("| Target Spot: None"));
  StepSeconds(0.5);
  EXPECT_EQ(block->transform().position(), a->position());
  EXPECT_TRUE(manager->IsOccupied(a));
}

// Blocks is another name for the Graph fixture, which gives these tests a suite of their own. They
// run for the zombie game's mover and not for the bus.
INSTANTIATE_TEST_SUITE_P(Member, Blocks, ::testing::Values(kBlock),
                         [](const ::testing::TestParamInfo<Member>& info) { return info.param.name; });

}  // namespace
}  // namespace jam::testing
