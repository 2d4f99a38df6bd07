// Bodies: forces and their modes, explosion fall-off, kinematic rules, constraints, mass properties, rest.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Pushes, spins, scales and drops a few bodies, and compares the resulting velocities and poses
// with values worked out by hand. Forces are queued and take effect in the next step, so a test
// has to call Steps before it reads their result. Many bodies have gravity off, which leaves one
// cause for each number. A step lasts 0.02 s, so a force F on mass m adds F / m * 0.02 to the
// speed. Force modes and explosion distances run as tables, with one row for each case.
class Bodies : public PhysicsFixture {};

struct ModeCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, for 10 units on a 2 kg body
};

class ForceModes : public PhysicsFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, ChangeTheVelocityByTheirRuleInTheNextStep) {
  GameObject* go = Box("Body", {0, 0, 0}, Kind::Dynamic);
  Rigidbody* rb = Body(go);
  // With a mass other than 1, the modes that divide by mass give different results from those that
  // do not.
  rb->mass = 2;
  rb->angularDrag = 0;
  rb->AddForce({10, 0, 0}, GetParam().mode);
  EXPECT_EQ(rb->velocity().x, 0);  // queued, not applied at once
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);  // applied in one step only
}

// The rows expect 0.1, 0.2, 5 and 10, all different, so no mode can pass by behaving like another.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.f / 2 * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 10.f * 0.02f},
                                           ModeCase{ForceMode::Impulse, 10.f / 2},
                                           ModeCase{ForceMode::VelocityChange, 10.f}));

// A distance from the blast, and the speed expected for strength 100 and radius 4.
struct BlastCase {
  float distance;
  float expectedSpeed;
};

class ExplosionFallOff : public PhysicsFixture, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionFallOff, IsLinearAndZeroOutsideTheRadius) {
  // Distance counts to the centre of mass. At 1 the box's nearest face is only 0.9 away, which
  // would give 77.5 instead of 75.
  GameObject* go = Box("Body", {GetParam().distance, 0, 0}, Kind::Dynamic, false, {0.2f, 0.2f, 0.2f});
  Rigidbody* rb = Body(go);
  rb->AddExplosionForce(100, {0, 0, 0}, 4, 0, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 0, 1e-5f);
}

// Speed is 100 * (1 - distance / 4): 75 at 1 and 25 at 3. At 5 the formula would go negative and
// pull the body in, so it has to stop at 0.
INSTANTIATE_TEST_SUITE_P(Table, ExplosionFallOff,
                         ::testing::Values(BlastCase{1, 75}, BlastCase{2, 50}, BlastCase{3, 25}, BlastCase{4, 0},
                                           BlastCase{5, 0}));

TEST_F(Bodies, ExplosionUpwardsModifierLiftsAndForceModeActsForOneStep) {
  GameObject* go = Box("Body", {1, 0, 0}, Kind::Dynamic, false, {0.2f, 0.2f, 0.2f});
  Rigidbody* rb = Body(go);
  // The modifier lowers the point the push comes from by 1 but leaves the fall-off distance at 1.
  // Measured from the lowered point, the distance would be 1.41 and the strength about 65.
  rb->AddExplosionForce(100, {0, 0, 0}, 4, 1, ForceMode::VelocityChange);
  Steps(1);
  // Direction from (0, -1, 0) to (1, 0, 0); strength 75 at distance 1.
  EXPECT_NEAR(rb->velocity().x, 75 / std::sqrt(2.f), 1e-2f);
  EXPECT_NEAR(rb->velocity().y, 75 / std::sqrt(2.f), 1e-2f);

  GameObject* other = Box("Other", {-2, 10, 0}, Kind::Dynamic, false, {0.2f, 0.2f, 0.2f});
  Rigidbody* ro = Body(other);
  ro->mass = 2;
  ro->AddExplosionForce(100, {-1, 10, 0}, 0);  // radius 0 reaches at full strength; Force over one step
  // Two steps, yet the speed expected is that of one, -1: a force still acting in the second step
  // would give -2.
  Steps(2);
  EXPECT_NEAR(ro->velocity().x, -100.f / 2 * 0.02f, 1e-4f);
}

TEST_F(Bodies, KinematicBodiesIgnoreForcesAndSettingTheFlagDropsVelocity) {
  GameObject* go = Box("Body", {0, 0, 0}, Kind::Dynamic);
  Rigidbody* rb = Body(go);
  rb->set_velocity({3, 0, 0});
  Steps(1);
  rb->isKinematic = true;
  EXPECT_EQ(rb->velocity(), Vector3::zero());
  rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  Steps(5);
  // Only y is checked, because the body had already moved along x in the step before it became
  // kinematic.
  EXPECT_NEAR(go->transform().position().y, 0, 1e-6f);
  rb->isKinematic = false;
  // The old 3 m/s must not return when the body becomes dynamic again.
  EXPECT_EQ(rb->velocity(), Vector3::zero());
}

TEST_F(Bodies, RestingBodyReportsNoVerticalSpeed) {
  Ground();
  GameObject* ball = Create("Ball");
  ball->transform().set_position({0, 2, 0});
  ball->AddComponent<SphereCollider>();
  Rigidbody* rb = ball->AddComponent<Rigidbody>();
  Box("Box", {2, 1, 0}, Kind::Dynamic, false, Vector3::one(), true);
  Steps(60);
  // Compared exactly with zero, so even a tiny speed left over by the contact solver would fail.
  EXPECT_EQ(rb->velocity().y, 0.f);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  rb->set_velocity({0, 5, 0});  // a bounce leaves the ground at once
  Steps(1);
  // One step of gravity takes 0.2 off the 5, which leaves 4.8. Whatever zeroes the speed at rest
  // must not swallow a real upward speed.
  EXPECT_GT(rb->velocity().y, 4.5f);
}

TEST_F(Bodies, ConstraintsFreezeWorldAxes) {
  GameObject* go = Box("Body", {0, 5, 0}, Kind::Dynamic, false, Vector3::one(), true);
  Rigidbody* rb = Body(go);
  // Gravity is on for this body, so the frozen y axis has something to resist.
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  rb->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
  Steps(20);
  EXPECT_NEAR(go->transform().position().y, 5, 1e-5f);
  // 20 steps at 1 m/s cover 0.4, so the x axis stays free.
  EXPECT_GT(go->transform().position().x, 0.3f);
  EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
  EXPECT_NEAR(Quaternion::Angle(go->transform().rotation(), Quaternion::identity()), 0, 1e-3f);
}

TEST_F(Bodies, TorqueModesSpinByInertia) {
  GameObject* go = Box("Body", {0, 0, 0}, Kind::Dynamic);
  Rigidbody* rb = Body(go);
  rb->angularDrag = 0;
  // A unit cube of 1 kg: inertia 1/6 about each axis.
  EXPECT_NEAR(rb->inertiaTensor().x, 1.f / 6, 1e-3f);
  rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
  Steps(1);
  // An angular impulse of 1 divided by the inertia of 1/6 gives 6 radians per second.
  EXPECT_NEAR(rb->angularVelocity().y, 6, 1e-2f);
}

TEST_F(Bodies, CentreOfMassComesFromTheColliders) {
  GameObject* go = Create("Pair");
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->useGravity = false;
  GameObject* a = Create("A", &go->transform());
  a->AddComponent<BoxCollider>();
  GameObject* b = Create("B", &go->transform());
  b->transform().set_localPosition({2, 0, 0});
  b->AddComponent<BoxCollider>();
  // Two equal boxes at x 0 and x 2 balance at 1. No step has run, so reading the value must
  // already take in the colliders just added.
  EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-4f);

  GameObject* offset = Create("Offset");
  offset->transform().set_position({0, 10, 0});
  auto* box = offset->AddComponent<BoxCollider>();
  box->center = {0, 1, 0};
  Rigidbody* ro = offset->AddComponent<Rigidbody>();
  // The object is at height 10 and its collider's centre 1 above that.
  EXPECT_NEAR(ro->worldCenterOfMass().y, 11, 1e-4f);
}

TEST_F(Bodies, AConvexMeshCarriesItsMassAtItsVolumeCentroid) {
  // A wedge whose volume lies off its object's origin, scaled by 2: its centroid (1/3, 1/3, 1/2) x 2. The body is
  // added before the mesh is given, as code that builds a hull at run time does.
  GameObject* go = Create("Wedge");
  go->transform().set_position({5, 0, 0});
  go->transform().set_localScale({2, 2, 2});
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  rb->useGravity = false;
  auto* mesh = go->AddComponent<MeshCollider>();
  mesh->convex = true;
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}},
                {0, 1, 2, 3, 5, 4, 0, 3, 4, 0, 4, 1, 0, 2, 5, 0, 5, 3, 1, 4, 5, 1, 5, 2});
  EXPECT_NEAR(rb->centerOfMass().x, 2.f / 3, 1e-3f);
  EXPECT_NEAR(rb->centerOfMass().y, 2.f / 3, 1e-3f);
  EXPECT_NEAR(rb->centerOfMass().z, 1, 1e-3f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 5 + 2.f / 3, 1e-3f);
  // An explosion at the object's own position now pushes it away along the centroid's side.
  rb->AddExplosionForce(100, go->transform().position(), 10);
  Steps(1);
  // With the mass at the object's origin, the blast would start right on it and have no direction
  // to push in.
  EXPECT_GT(rb->velocity().x, 0);
  EXPECT_GT(rb->velocity().z, 0);
  EXPECT_NEAR(go->transform().position().y, 0, 0.2f);  // the pose is still the object's own, not the centroid's
}

TEST_F(Bodies, SizesFollowTheObjectScale) {
  Ground();
  GameObject* go = Box("Tall", {0, 3, 0}, Kind::Dynamic, false, Vector3::one(), true);
  go->transform().set_localScale({1, 2, 1});
  Steps(100);
  // The unit box is scaled to a height of 2, so it comes to rest with its centre at 1.
  EXPECT_NEAR(go->transform().position().y, 1, 0.02f);
  EXPECT_NEAR(go->GetComponent<BoxCollider>()->bounds().size().y, 2, 1e-4f);
}

TEST_F(Bodies, DragSlowsByItsFactorEachStep) {
  GameObject* go = Box("Body", {0, 0, 0}, Kind::Dynamic);
  Rigidbody* rb = Body(go);
  rb->drag = 5;
  rb->set_velocity({10, 0, 0});
  Steps(1);
  // The factor is 1 - 5 * 0.02 = 0.9, so 10 becomes 9. Exponential decay would give 9.05, which
  // the tolerance rules out.
  EXPECT_NEAR(rb->velocity().x, 10 * (1 - 5 * 0.02f), 1e-3f);
}

TEST_F(Bodies, KinematicMovePositionPushesAndArrivesAfterTheStep) {
  GameObject* pusher = Box("Pusher", {0, 0, 0}, Kind::Kinematic);
  // The gap between the faces is 0.05, so the pusher closes it with its first move and pushes from
  // then on.
  GameObject* crate = Box("Crate", {1.05f, 0, 0}, Kind::Dynamic);
  Rigidbody* rp = Body(pusher);
  for (int i = 1; i <= 20; ++i) {
    rp->MovePosition({0.05f * i, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1, 1e-4f);
  // The pusher's front ends at 1.5, which puts the crate's centre near 2; the slack allows a
  // little overlap in the contact.
  EXPECT_GT(crate->transform().position().x, 1.9f);
}

TEST_F(Bodies, TransformMoveTeleportsAndKeepsVelocity) {
  GameObject* go = Box("Body", {0, 0, 0}, Kind::Dynamic);
  Rigidbody* rb = Body(go);
  rb->set_velocity({1, 0, 0});
  go->transform().set_position({10, 0, 0});
  Steps(1);
  // The step starts from the new place and adds 1 * 0.02.
  EXPECT_NEAR(go->transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(Bodies, GravityDefaultsAndCanBeChanged) {
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  GameObject* go = Box("Body", {0, 0, 0}, Kind::Dynamic, false, Vector3::one(), true);
  Steps(1);
  EXPECT_NEAR(Body(go)->velocity().y, -9.81f * 0.02f, 1e-4f);
  Physics::set_gravity({0, 0, 0});
  // Clears the speed gained in the first step, so that anything but zero afterwards would have to
  // come from gravity.
  Body(go)->set_velocity(Vector3::zero());
  Steps(5);
  EXPECT_EQ(Body(go)->velocity(), Vector3::zero());
  // Now the other way round: the world's gravity is back, and the body's own flag has to keep it
  // out.
  Body(go)->useGravity = false;
  Physics::set_gravity({0, -9.81f, 0});
  Steps(5);
  EXPECT_EQ(Body(go)->velocity(), Vector3::zero());
}

TEST_F(Bodies, SameInputsGiveTheSameMotion) {
  auto run = [this] {
    Ground();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 20; ++i) {
      // Small offsets in x and z make the stack lean and tumble, so the result hangs on many
      // contacts. Box 5 starts at (0.6, 6.5, 0.2).
      GameObject* b = Box("B" + std::to_string(i), {0.3f * (i % 3), 1 + 1.1f * i, 0.2f * (i % 2)}, Kind::Dynamic,
                          false, Vector3::one(), true);
      b->transform().set_rotation(Quaternion::Euler(0, 10.f * i, 5));
      boxes.push_back(b);
    }
    Steps(150);
    std::vector<Vector3> out;
    for (GameObject* b : boxes) out.push_back(b->transform().position());
    // The second run must start from an empty world. Positions are copied out first, because the
    // reset ends the life of the objects that the pointers refer to.
    World::Reset();
    return out;
  };
  std::vector<Vector3> first = run();
  std::vector<Vector3> second = run();
  ASSERT_EQ(first.size(), second.size());
  // Exact equality: any dependence on state kept from the first run would show.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(Bodies, ChildBodyMovesWithoutItsParentsTransformBeingTouched) {
  GameObject* root = Create("Root");
  root->transform().set_position({5, 0, 0});
  GameObject* child = Box("Child", {5, 2, 0}, Kind::Dynamic, false, Vector3::one(), true);
  child->transform().SetParent(&root->transform());
  Steps(10);
  // Compared exactly: the step may write the falling child's pose but must not shift its parent.
  EXPECT_EQ(root->transform().position(), Vector3(5, 0, 0));
  // Ten steps of free fall drop it by about 0.2, to roughly 1.78.
  EXPECT_LT(child->transform().position().y, 1.9f);
}

}  // namespace
}  // namespace physics_test
