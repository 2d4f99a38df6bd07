// Joints: hinge spring, motor and limits; fixed and character joints holding bodies together.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

class Joints : public PhysicsFixture {
 protected:
  /// A 2 x 0.2 x 0.5 flipper turning about the world y axis through its left end, anchored to the world.
  HingeJoint* Flipper(GameObject*& go) {
    go = Box("Flipper", {1, 0, 0}, Kind::Dynamic, false, {2, 0.2f, 0.5f});
    auto* hinge = go->AddComponent<HingeJoint>();
    hinge->anchor = {-1, 0, 0};
    hinge->axis = {0, 1, 0};
    return hinge;
  }
};

struct SpringCase {
  float target, min, max, expected;
};

class HingeSpring : public Joints, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(HingeSpring, ReachesItsTargetWithinItsLimits) {
  GameObject* go = nullptr;
  HingeJoint* hinge = Flipper(go);
  hinge->useSpring = true;
  hinge->spring = {1000, 50, GetParam().target};
  hinge->useLimits = true;
  hinge->limits = {GetParam().min, GetParam().max, 0};
  Steps(200);
  EXPECT_NEAR(hinge->angle(), GetParam().expected, 1.5f);
  EXPECT_NEAR(hinge->velocity(), 0, 5);
  // The anchor end stays put: the flipper turns about it.
  Vector3 anchorWorld = go->transform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(anchorWorld.x, 0, 0.02f);
  EXPECT_NEAR(anchorWorld.z, 0, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Table, HingeSpring,
                         ::testing::Values(SpringCase{30, -60, 60, 30}, SpringCase{-45, -60, 60, -45},
                                           SpringCase{80, -20, 40, 40}, SpringCase{-80, -20, 40, -20}));

TEST_F(Joints, HingeAngleFollowsTheTurnSense) {
  GameObject* go = nullptr;
  HingeJoint* hinge = Flipper(go);
  hinge->useSpring = true;
  hinge->spring = {1000, 50, 30};
  Steps(200);
  // The flipper's own x axis turned by the hinge angle about the world y axis.
  Vector3 expected = Quaternion::AngleAxis(hinge->angle(), Vector3::up()) * Vector3::right();
  Vector3 seen = go->transform().right();
  EXPECT_NEAR(Vector3::Angle(expected, seen), 0, 1);
}

TEST_F(Joints, MotorSpinsUpToItsSpeedAndLimitsStopIt) {
  GameObject* go = nullptr;
  HingeJoint* hinge = Flipper(go);
  hinge->useMotor = true;
  hinge->motor = {90, 500, false};
  Body(go)->angularDrag = 0;
  Steps(10);
  EXPECT_NEAR(hinge->velocity(), 90, 3);
  hinge->useLimits = true;
  hinge->limits = {-10, 30, 0};
  Steps(100);
  EXPECT_NEAR(hinge->angle(), 30, 2);
}

TEST_F(Joints, FixedJointCarriesTheConnectedBody) {
  GameObject* a = Box("A", {0, 5, 0}, Kind::Dynamic, false, Vector3::one(), true);
  GameObject* b = Box("B", {1.5f, 5, 0}, Kind::Dynamic, false, Vector3::one(), true);
  auto* joint = b->AddComponent<FixedJoint>();
  joint->connectedBody = Body(a);
  Ground();
  Steps(150);
  EXPECT_NEAR(Vector3::Distance(a->transform().position(), b->transform().position()), 1.5f, 0.02f);
  EXPECT_NEAR(Quaternion::Angle(a->transform().rotation(), b->transform().rotation()), 0, 1);
}

TEST_F(Joints, CharacterJointsHoldARagdollChainWithinTheirSwing) {
  GameObject* torso = Box("Torso", {0, 3, 0}, Kind::Kinematic, false, {0.5f, 1, 0.3f});
  GameObject* arm = Box("Arm", {0, 2, 0}, Kind::Dynamic, false, {0.2f, 1, 0.2f}, true);
  auto* shoulder = arm->AddComponent<CharacterJoint>();
  shoulder->connectedBody = Body(torso);
  shoulder->anchor = {0, 0.5f, 0};
  shoulder->axis = {0, 1, 0};
  shoulder->swingAxis = {1, 0, 0};
  shoulder->swing1Limit = {20, 0};
  shoulder->swing2Limit = {20, 0};
  Body(arm)->AddForce({50, 0, 0}, ForceMode::VelocityChange);
  float largest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    largest = std::max(largest, Vector3::Angle(arm->transform().up(), Vector3::up()));
  }
  EXPECT_LT(largest, 26);  // held near its 20 degree swing
  EXPECT_GT(largest, 10);  // but it did swing
  Vector3 top = arm->transform().TransformPoint({0, 0.5f, 0});
  EXPECT_NEAR(Vector3::Distance(top, {0, 2.5f, 0}), 0, 0.05f);
}

TEST_F(Joints, RebuiltBodyKeepsTheRestPoseOfItsHinge) {
  GameObject* go = nullptr;
  HingeJoint* hinge = Flipper(go);
  hinge->useSpring = true;
  hinge->spring = {1000, 50, 30};
  Steps(200);
  ASSERT_NEAR(hinge->angle(), 30, 1.5f);
  // A second collider moves the centre of mass: the body is rebuilt, the hinge must still count from the old rest.
  GameObject* tip = Create("Tip", &go->transform());
  tip->transform().set_localPosition({0.8f, 0, 0});
  tip->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
  Steps(100);
  EXPECT_NEAR(hinge->angle(), 30, 1.5f);
  EXPECT_NEAR(Vector3::Angle(go->transform().right(), Vector3::right()), 30, 2);  // 30 from the first rest, not 60
  Vector3 anchorWorld = go->transform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(anchorWorld.x, 0, 0.02f);
}

TEST_F(Joints, JointWithoutABodyLogsAndDoesNothing) {
  GameObject* go = Create("Loose");
  go->AddComponent<HingeJoint>();
  Steps(2);
  EXPECT_EQ(log.Count("HingeJoint on Loose needs a Rigidbody on its object"), 1);
}

}  // namespace
}  // namespace physics_test
