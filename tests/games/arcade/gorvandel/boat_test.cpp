// The boat: boarding through its trigger, the 1 s cooldown after a landing, drags that move the boat and not its
// rider and stay on the river, loading floating garbage, and a landing that gives any rider back what boarding
// changed.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "tests/games/arcade/gorvandel/gorvandel_rig.h"

namespace gorvandel_test {
namespace {

class BoatTest : public RiverTest {
 protected:
  void SetUp() override {
    RiverTest::SetUp();
    river = River({0, 0, 0});
    boat =
        Boat({0, 0, 8}, river->transform().Find("Trail") ? &river->transform().Find("Trail")->gameObject() : nullptr);
    ground = Create("Bank");
    ground->set_tag("Ground");
    ground->AddComponent<engine::BoxCollider>();
  }
  void Board() { boat->OnTriggerEnter(ColliderOf(*river)); }
  void Land() { boat->OnTriggerEnter(*ground->GetComponent<engine::Collider>()); }
  /// Holds a drag to the right for `seconds`.
  void DragRight(double seconds) { Drag({100, 0}, seconds); }
  /// Holds a drag from the middle of the screen by `by` pixels for `seconds`.
  void Drag(engine::Vector2 by, double seconds) {
    engine::Input::FeedPointerDown({360, 640});
    StepFrames(1);
    engine::Input::FeedPointerMove(engine::Vector2{360, 640} + by);
    StepSeconds(seconds);
    engine::Input::FeedPointerUp(engine::Vector2{360, 640} + by);
    StepFrames(1);
  }

  RiverPlayerController* river = nullptr;
  BoatController* boat = nullptr;
  GameObject* ground = nullptr;
};

// Boarding switches off what could move the rider by itself: the body turns kinematic, and the
// collider and agent are disabled. The rider then follows the boat only as a child of playerSpot.
TEST_F(BoatTest, BoardingPutsTheCharacterAboardAndDragsMoveOnlyTheBoat) {
  Board();
  EXPECT_EQ(river->transform().parent(), boat->playerSpot.get());
  EXPECT_TRUE(Near(river->transform().localPosition(), Vector3::zero()));
  EXPECT_TRUE(river->rb->isKinematic);
  EXPECT_FALSE(river->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(river->GetComponent<engine::NavMeshAgent>()->enabled());
  EXPECT_FALSE(river->transform().Find("Trail")->gameObject().activeSelf());
  EXPECT_TRUE(river->isOnBoat);
  EXPECT_EQ(river->currentBoat.get(), boat);
  EXPECT_TRUE(log.Contains("Player is now on the boat."));
  EXPECT_TRUE(log.Contains("Player boarded the boat."));

  DragRight(0.5);
  // 0.5 s at 10 units per second is 5 units; the tolerance covers the frames around the press and
  // release.
  EXPECT_NEAR(boat->transform().position().x, 5, 0.4f);  // 10 units per second
  EXPECT_NEAR(boat->transform().position().z, 8, 1e-3f);
  EXPECT_TRUE(Near(river->transform().localPosition(), Vector3::zero()));  // it rides along, never steers
  // The character would read the same drag when on foot, so a direction other than zero would mean
  // it still steers itself.
  EXPECT_TRUE(Near(river->lastDirection, Vector3::zero()));

  // garbage the moving boat meets is loaded
  GameObject* floating = Garbage({5, 0, 8});
  boat->OnTriggerEnter(ColliderOf(*floating));
  EXPECT_EQ(floating->transform().parent(), boat->garbageCollectSpot.get());
  // The piece is first set 0.5 above its slot and then moves down to it, and the message gives
  // both points.
  EXPECT_TRUE(
      log.Contains("Garbage temporarily positioned at (0.00, 0.50, 0.00), then moving to (0.00, 0.00, 0.00). "
                   "Total items: 1"));
  // a second character touching the occupied boat is ignored
  GameObject* other = Body("Other", "Player", {5, 0, 8});
  boat->OnTriggerEnter(ColliderOf(*other));
  EXPECT_EQ(other->transform().parent(), nullptr);
}

// Follows one full round: a landing without a rider, a trip, the landing that ends it, a refused
// boarding, and a second boarding once the second has passed.
TEST_F(BoatTest, LandingUnloadsReturnsToTheMooringAndBlocksBoardingForASecond) {
  Land();  // without a rider: nothing
  EXPECT_FALSE(log.Contains("Unloading"));
  Board();
  // Takes the boat about 3 units off its mooring, so the position check after landing proves that
  // it went back.
  DragRight(0.3);
  Land();
  EXPECT_EQ(river->transform().parent(), nullptr);
  EXPECT_FALSE(river->isOnBoat);
  EXPECT_FALSE(river->rb->isKinematic);
  EXPECT_TRUE(river->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(river->GetComponent<engine::NavMeshAgent>()->enabled());
  EXPECT_TRUE(river->transform().Find("Trail")->gameObject().activeSelf());
  EXPECT_TRUE(Near(boat->transform().position(), {0, 0, 8}));
  EXPECT_TRUE(log.Contains("Player left the boat. Boat returned to initial position."));
  EXPECT_FALSE(boat->boatCollider->enabled());

  StepSeconds(0.9);
  // The direct call gets past the disabled collider, so the handler itself has to refuse boarding
  // during the cooldown.
  Board();  // during the cooldown
  EXPECT_EQ(river->transform().parent(), nullptr);
  EXPECT_FALSE(log.Contains("Boat is now available for boarding."));
  // 0.9 s and 0.2 s add up to 1.1 s, just past the one-second limit.
  StepSeconds(0.2);
  EXPECT_TRUE(log.Contains("Boat is now available for boarding."));
  EXPECT_TRUE(boat->boatCollider->enabled());

  const Vector3 before = river->transform().position();
  DragRight(0.3);  // on foot again: the character walks
  // Shows that landing gave control back as well: the same kind of drag that left the rider still
  // on the boat now moves the character.
  EXPECT_GT(river->transform().position().x, before.x + 1);
  Board();
  EXPECT_EQ(river->transform().parent(), boat->playerSpot.get());
}

TEST_F(BoatTest, TheRiverHoldsTheBoatWhereverItIsSteered) {
  // the water: x from -5 to 5, z from 4 to 20; a disabled collider only marks it
  GameObject* water = Create("Water");
  water->transform().set_position({0, 0, 12});
  auto* area = water->AddComponent<engine::BoxCollider>();
  area->size = {10, 1, 16};
  area->set_enabled(false);
  boat->riverArea = area;
  Board();
  struct Case {
    engine::Vector2 drag;
    Vector3 stopsAt;
  };
  for (Case c : {Case{{100, 0}, {5, 0, 8}}, Case{{0, 100}, {5, 0, 20}}, Case{{-100, -100}, {-5, 0, 4}}}) {
    SCOPED_TRACE(testing::Message() << c.drag.x << ", " << c.drag.y);
    Drag(c.drag, 3);  // 30 units of travel
    EXPECT_TRUE(Near(boat->transform().position(), c.stopsAt)) << boat->transform().position().ToString();
  }
}

TEST_F(BoatTest, AFingerStillDownWhenTheBoatLandsDoesNotWalkTheCharacterOff) {
  Board();
  engine::Input::FeedPointerDown({360, 640});
  StepFrames(1);
  engine::Input::FeedPointerMove({360, 540});
  StepSeconds(0.2);
  Land();
  const Vector3 ashore = river->transform().position();
  StepSeconds(0.5);
  EXPECT_TRUE(Near(river->transform().position(), ashore)) << river->transform().position().ToString();
  engine::Input::FeedPointerMove({460, 540});  // the finger moves on: now it steers
  StepSeconds(0.3);
  EXPECT_GT(river->transform().position().x, ashore.x + 1);
}

// The visitor is a plain body tagged "Player", with no use made of the river character's fields.
// Boarding and landing must therefore work on the rider's own components.
TEST_F(BoatTest, AnyRiderGetsBackWhatBoardingChanged) {
  GameObject* rider = Body("Visitor", "Player", {0, 0, 5});
  // Set by hand so that the value before boarding is known, and a body left kinematic after
  // landing would fail the check.
  rider->GetComponent<engine::Rigidbody>()->isKinematic = false;
  auto* agent = rider->AddComponent<engine::NavMeshAgent>();
  StepFrames(1);
  boat->OnTriggerEnter(ColliderOf(*rider));
  EXPECT_EQ(rider->transform().parent(), boat->playerSpot.get());
  EXPECT_TRUE(rider->GetComponent<engine::Rigidbody>()->isKinematic);
  Land();
  EXPECT_EQ(rider->transform().parent(), nullptr);
  EXPECT_FALSE(rider->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(rider->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(agent->enabled());
}

}  // namespace
}  // namespace gorvandel_test
