// Which pairs report, Enter/Stay/Exit over steps, and what the callbacks receive.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// `contacts` and `triggers` say which callbacks the pair must produce. A row with both false must
// stay silent on both sides.
struct PairCase {
  const char* name;
  Kind a;
  bool aTrigger;
  Kind b;
  bool bTrigger;
  bool contacts;
  bool triggers;
};

class PairKinds : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, ReportExactlyTheCallbacksOfTheirKind) {
  const PairCase& p = GetParam();
  GameObject* a = Box("A", {0, 0, 0}, p.a, p.aTrigger);
  GameObject* b = Box("B", {0.6f, 0, 0}, p.b, p.bTrigger);
  // Recorders are attached before the first step, or the Enter events would be missed.
  Recorder* ra = Record(a);
  Recorder* rb = Record(b);
  Steps(2);
  // The short name counts Enter, Stay and Exit together, so a zero below rules out every callback
  // of that family.
  const int contactA = ra->Count("Collision"), contactB = rb->Count("Collision");
  const int triggerA = ra->Count("Trigger"), triggerB = rb->Count("Trigger");
  if (p.contacts) {
    EXPECT_EQ(ra->Count("CollisionEnter"), 1);
    EXPECT_EQ(rb->Count("CollisionEnter"), 1);
  } else {
    EXPECT_EQ(contactA + contactB, 0);
  }
  if (p.triggers) {
    // Each side's first event must be the Enter, and it names the other object, not the receiver.
    EXPECT_EQ(ra->events.front(), "TriggerEnter:B");
    EXPECT_EQ(rb->events.front(), "TriggerEnter:A");
    // Of the two steps the first gives Enter and the second gives Stay.
    EXPECT_EQ(ra->Count("TriggerStay"), 1);
  } else {
    EXPECT_EQ(triggerA + triggerB, 0);
  }
}

// The rows follow two rules. Contacts need at least one dynamic body and no trigger; trigger
// events need at least one trigger and at least one side that isn't static. So a kinematic box
// against a static one is silent until either becomes a trigger, and two statics are silent even
// then.
INSTANTIATE_TEST_SUITE_P(
    Table, PairKinds,
    ::testing::Values(PairCase{"DynamicStatic", Kind::Dynamic, false, Kind::Static, false, true, false},
                      PairCase{"DynamicKinematic", Kind::Dynamic, false, Kind::Kinematic, false, true, false},
                      PairCase{"DynamicDynamic", Kind::Dynamic, false, Kind::Dynamic, false, true, false},
                      PairCase{"KinematicStatic", Kind::Kinematic, false, Kind::Static, false, false, false},
                      PairCase{"KinematicKinematic", Kind::Kinematic, false, Kind::Kinematic, false, false, false},
                      PairCase{"StaticStatic", Kind::Static, false, Kind::Static, false, false, false},
                      PairCase{"DynamicTriggerStatic", Kind::Dynamic, true, Kind::Static, false, false, true},
                      PairCase{"KinematicTriggerStatic", Kind::Kinematic, true, Kind::Static, false, false, true},
                      PairCase{"StaticTriggerDynamic", Kind::Static, true, Kind::Dynamic, false, false, true},
                      PairCase{"StaticTriggerKinematic", Kind::Static, true, Kind::Kinematic, false, false, true},
                      PairCase{"StaticTriggerKinematicTrigger", Kind::Static, true, Kind::Kinematic, true, false,
                               true},
                      PairCase{"KinematicTriggers", Kind::Kinematic, true, Kind::Kinematic, true, false, true},
                      PairCase{"DynamicTriggerDynamic", Kind::Dynamic, true, Kind::Dynamic, false, false, true},
                      PairCase{"StaticTriggerStatic", Kind::Static, true, Kind::Static, false, false, false},
                      PairCase{"StaticTriggers", Kind::Static, true, Kind::Static, true, false, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

class Contacts : public PhysicsFixture {};

TEST_F(Contacts, RestingPairStaysEveryStepAndExitsWhenLifted) {
  Ground();
  GameObject* box = Box("Box", {0, 0.5f, 0}, Kind::Dynamic, false, Vector3::one(), true);
  Recorder* r = Record(box);
  Steps(10);
  EXPECT_EQ(r->Count("CollisionEnter"), 1);
  // Ten steps split into one Enter and nine Stays: the step that enters doesn't also report a
  // Stay.
  EXPECT_EQ(r->Count("CollisionStay"), 9);
  box->transform().set_position({0, 3, 0});
  Steps(1);
  EXPECT_EQ(r->events.back(), "CollisionExit:Ground");
  // An Exit carries no contact points, so handlers must not read contacts[0] there.
  EXPECT_TRUE(r->collisions.back().contacts.empty());
}

TEST_F(Contacts, SleepingBodyStillStays) {
  Ground();
  GameObject* box = Box("Box", {0, 0.5f, 0}, Kind::Dynamic, false, Vector3::one(), true);
  Steps(200);
  // Without this guard the test could pass with a body that never fell asleep.
  ASSERT_TRUE(Body(box)->IsSleeping());
  // The recorder is added only after the body sleeps, so the three Stays counted below all come
  // from a resting pair.
  Recorder* r = Record(box);
  Steps(3);
  EXPECT_EQ(r->Count("CollisionStay"), 3);
}

TEST_F(Contacts, SleepingBodyOnOneThatGoesWakesAndFalls) {
  Ground();
  GameObject* lower = Box("Lower", {0, 0.5f, 0}, Kind::Dynamic, false, Vector3::one(), true);
  GameObject* upper = Box("Upper", {0, 1.5f, 0}, Kind::Dynamic, false, Vector3::one(), true);
  Steps(250);
  // The upper box must be asleep first; an awake one would fall anyway and prove nothing about
  // waking.
  ASSERT_TRUE(Body(upper)->IsSleeping());
  Destroy(lower);
  // The box has to drop from 1.5 to 0.5. At 50 steps per second, 40 steps are 0.8 seconds, while a
  // free fall of 1 takes about 0.45.
  Steps(40);
  EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.05f);
}

TEST_F(Contacts, CollisionSeesTheOtherSideWithNormalsTowardTheReceiver) {
  GameObject* ground = Ground();
  GameObject* ball = Create("Ball");
  ball->transform().set_position({0, 0.6f, 0});
  ball->AddComponent<SphereCollider>();
  auto* body = ball->AddComponent<Rigidbody>();
  // At 3 units per second and 50 steps per second the ball sinks about 0.06 per step, so it
  // reaches the ground within the three steps.
  body->set_velocity({0, -3, 0});
  Recorder* onBall = Record(ball);
  Recorder* onGround = Record(ground);
  Steps(3);
  ASSERT_FALSE(onBall->collisions.empty());
  const Collision& seenByBall = onBall->collisions.front();
  EXPECT_EQ(seenByBall.collider, ground->GetComponent<BoxCollider>());
  // The ground has a collider but no body, so receivers must expect a null rigidbody here.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByBall.gameObject, ground);
  EXPECT_EQ(seenByBall.transform, &ground->transform());
  ASSERT_GT(seenByBall.contactCount(), 0);
  EXPECT_GT(seenByBall.contacts[0].normal.y, 0.99f);  // from the ground up toward the ball
  EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.05f);
  EXPECT_EQ(seenByBall.contacts[0].thisCollider, ball->GetComponent<SphereCollider>());
  // Relative velocity is the receiver's minus the other side's, taken before the impact stops the
  // ball: about -3 for the ball and, further down, about +3 for the ground.
  EXPECT_LT(seenByBall.relativeVelocity.y, -2.5f);

  ASSERT_FALSE(onGround->collisions.empty());
  const Collision& seenByGround = onGround->collisions.front();
  EXPECT_EQ(seenByGround.gameObject, ball);
  EXPECT_EQ(seenByGround.rigidbody, body);
  // Same contact with the normal flipped, since for the ground the receiver is the lower side.
  EXPECT_LT(seenByGround.contacts[0].normal.y, -0.99f);
  EXPECT_GT(seenByGround.relativeVelocity.y, 2.5f);
}

TEST_F(Contacts, ColliderOnAChildReportsToItsObjectAndToTheBodyObject) {
  Ground();
  GameObject* car = Create("Car");
  car->transform().set_position({0, 0.5f, 0});
  auto* body = car->AddComponent<Rigidbody>();
  // The wheel has a collider but no body of its own, so it belongs to the body on its parent.
  GameObject* wheel = Create("Wheel", &car->transform());
  wheel->AddComponent<BoxCollider>();
  Recorder* onCar = Record(car);
  Recorder* onWheel = Record(wheel);
  Steps(3);
  EXPECT_EQ(wheel->GetComponent<BoxCollider>()->attachedRigidbody(), body);
  EXPECT_GE(onCar->Count("CollisionEnter"), 1);
  EXPECT_GE(onWheel->Count("CollisionEnter"), 1);
  // Even in the car's own callback, thisCollider is the wheel's collider that touched, which tells
  // the parts of a compound body apart.
  EXPECT_EQ(onCar->collisions.front().contacts[0].thisCollider, wheel->GetComponent<BoxCollider>());
}

TEST_F(Contacts, CompoundChildrenReportAsSeparatePairs) {
  GameObject* wall = Box("Wall", {0, 0, 0}, Kind::Static);
  GameObject* cart = Create("Cart");
  cart->transform().set_position({0, 3, 0});
  // Without gravity the cart stays where the test puts it.
  cart->AddComponent<Rigidbody>()->useGravity = false;
  GameObject* left = Create("Left", &cart->transform());
  left->transform().set_localPosition({-0.6f, 0, 0});
  left->AddComponent<BoxCollider>();
  GameObject* right = Create("Right", &cart->transform());
  right->transform().set_localPosition({4, 0, 0});
  right->AddComponent<BoxCollider>();
  Recorder* onWall = Record(wall);
  // The cart waits at y = 3, clear of the wall, until the recorder is in place. After the move
  // Left is at x = -0.6 and Right at x = 4.
  cart->transform().set_position({0, 0.2f, 0});  // Left overlaps the wall, Right is far away
  Steps(1);
  ASSERT_EQ(onWall->Count("CollisionEnter"), 1);
  // The event is named after the collider's object, while `gameObject` below is the one that holds
  // the body.
  EXPECT_EQ(onWall->events[0], "CollisionEnter:Left");
  EXPECT_EQ(onWall->collisions[0].collider, left->GetComponent<BoxCollider>());
  EXPECT_EQ(onWall->collisions[0].gameObject, cart);  // the body's object
}

TEST_F(Contacts, TriggerEnabledAroundABodyEntersOnTheNextStep) {
  GameObject* body = Box("Body", {0, 0, 0}, Kind::Dynamic);
  GameObject* zone = Box("Zone", {0, 0, 0}, Kind::Static, true, {3, 3, 3});
  Recorder* r = Record(zone);
  Steps(2);
  ASSERT_EQ(r->Count("TriggerEnter"), 1);
  zone->GetComponent<BoxCollider>()->set_enabled(false);
  Steps(2);
  EXPECT_EQ(r->Count("TriggerExit"), 0);  // disabling ends the pair without an exit
  zone->GetComponent<BoxCollider>()->set_enabled(true);
  Steps(1);
  // Counts add up over the whole test, so 2 means one new Enter after the collider was enabled
  // again.
  EXPECT_EQ(r->Count("TriggerEnter"), 2);
  // Deactivating the whole object follows the same rule as disabling the collider: no Exit, then a
  // new Enter on return.
  zone->SetActive(false);
  Steps(1);
  zone->SetActive(true);
  Steps(1);
  EXPECT_EQ(r->Count("TriggerEnter"), 3);
  EXPECT_EQ(r->Count("TriggerExit"), 0);
  (void)body;
}

TEST_F(Contacts, DestroyedObjectDropsOutAtOnceWithoutExit) {
  GameObject* zone = Box("Zone", {0, 0, 0}, Kind::Static, true, {3, 3, 3});
  GameObject* a = Box("A", {0, 0, 0}, Kind::Kinematic);
  Box("B", {1, 0, 0}, Kind::Kinematic);
  Recorder* r = Record(zone);
  Steps(1);
  ASSERT_EQ(r->Count("TriggerEnter"), 2);
  Destroy(a);  // pending until the end of the frame
  // The query ignores the trigger zone, and B is too far away for a radius of 0.1, so only A could
  // be found. An empty result shows that A is gone before it is really destroyed.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f, LayerMask(), QueryTriggerInteraction::Ignore).empty());
  Steps(2);
  EXPECT_EQ(r->Count("TriggerStay:A"), 0);
  // B overlaps the zone throughout and gives one Stay for each of the two steps, so removing A
  // doesn't disturb the other pair.
  EXPECT_EQ(r->Count("TriggerStay:B"), 2);
  StepFrames(1);  // the destroy happens
  Steps(1);
  // Neither marking A for destruction nor carrying it out later may produce an Exit.
  EXPECT_EQ(r->Count("TriggerExit"), 0);
}

/// Destroys its own object on the first contact, as a breakable prop does.
class BreakOnContact : public Component {
 public:
  int hits = 0;
  void OnCollisionEnter(const Collision&) override {
    ++hits;
    // The destroy is only pending until the end of the frame, so the component can finish its
    // callback and the test can still read `hits` after the step.
    Destroy(&gameObject());
  }
};

TEST_F(Contacts, ObjectDestroyedInACallbackGetsNoMoreCallbacksThatStep) {
  GameObject* prop = Box("Prop", {0, 0, 0}, Kind::Static);
  auto* breaker = prop->AddComponent<BreakOnContact>();
  Recorder* second = Record(prop);
  // Both balls touch the prop in the same step, so a second hit would be counted if callbacks went
  // on after the destroy.
  Box("Ball1", {0.6f, 0, 0}, Kind::Dynamic);
  Box("Ball2", {-0.6f, 0, 0}, Kind::Dynamic);
  Steps(1);
  EXPECT_EQ(breaker->hits, 1);
  EXPECT_TRUE(second->events.empty());  // the recorder comes after the breaker on the same object
}

TEST_F(Contacts, MovedByTransformStillEntersAndExits) {
  GameObject* zone = Box("Zone", {0, 0, 0}, Kind::Static, true);
  GameObject* kinematic = Box("Mover", {5, 0, 0}, Kind::Kinematic);
  Recorder* r = Record(zone);
  Steps(1);
  EXPECT_TRUE(r->events.empty());
  // The mover is placed directly, with no velocity, so the step must find the new overlap from the
  // positions alone.
  kinematic->transform().set_position({0.5f, 0, 0});
  Steps(1);
  EXPECT_EQ(r->Count("TriggerEnter:Mover"), 1);
  kinematic->transform().set_position({5, 0, 0});
  Steps(1);
  EXPECT_EQ(r->Count("TriggerExit:Mover"), 1);

  // A static collider moved by its transform against a sleeping body wakes it and reports.
  GameObject* wall = Box("Wall", {-5, 0, 0}, Kind::Static);
  GameObject* body = Box("Body", {0, 5, 0}, Kind::Dynamic);
  Recorder* rb = Record(body);
  // Put to sleep by hand, so only the arriving wall can wake it.
  Body(body)->Sleep();
  wall->transform().set_position({0, 5.6f, 0});
  Steps(1);
  EXPECT_EQ(rb->Count("CollisionEnter:Wall"), 1);
}

TEST_F(Contacts, IgnoredLayersStopPairingFromTheNextStep) {
  LayerMask::SetLayerName(8, "Ghost");
  GameObject* ground = Ground();
  GameObject* box = Box("Box", {0, 0.5f, 0}, Kind::Dynamic, false, Vector3::one(), true);
  box->set_layer(8);
  Recorder* r = Record(box);
  Steps(2);
  ASSERT_EQ(r->Count("CollisionEnter"), 1);
  // Unlike disabling a collider, ignoring the layers ends the running pair with an Exit, which is
  // counted below.
  Physics::IgnoreLayerCollision(8, ground->layer());
  // The setting is symmetric: it is made as (8, 0) and read back as (0, 8).
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
  Steps(30);
  EXPECT_LT(box->transform().position().y, 0);  // falls through
  EXPECT_EQ(r->Count("CollisionExit"), 1);
  // Passing false lets the two layers collide again.
  Physics::IgnoreLayerCollision(8, 0, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
}

class Thrower : public Component {
 public:
  void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

TEST_F(Contacts, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  Ground();
  GameObject* box = Box("Box", {0, 0.5f, 0}, Kind::Dynamic);
  // Added before the recorder, so the exception is thrown first and the recorder's Enter shows
  // that the remaining callbacks still ran.
  box->AddComponent<Thrower>();
  Recorder* r = Record(box);
  Steps(1);
  EXPECT_EQ(r->Count("CollisionEnter"), 1);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(Contacts, FrameLoopStepsAtTheFixedRateOfScaledTime) {
  Ground();
  GameObject* box = Box("Box", {0, 0.5f, 0}, Kind::Dynamic, false, Vector3::one(), true);
  Recorder* r = Record(box);
  StepFrames(60);  // one second at 60 frames per second: 50 steps
  // One Enter and 49 Stays make 50, so this count is also the number of physics steps.
  EXPECT_EQ(r->Count("Collision"), 50);
  Time::set_timeScale(0);
  StepFrames(30);
  // With time scale 0 no simulated time passes and no step runs. The resting pair would otherwise
  // add a Stay for each step.
  EXPECT_EQ(r->Count("Collision"), 50);
}

}  // namespace
}  // namespace physics_test
