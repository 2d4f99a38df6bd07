// The engine's world against Bullet alone, materials, the registry entries, and callbacks that change the world.
#include <gtest/gtest.h>

#include "engine/content/assets.h"
#include "engine/content/registry.h"
#include "engine/core/world.h"
#include "engine/physics/detail/raw_box_world.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Runs the engine's physics beside a hand-built Bullet world, then checks how contact materials
// combine, what the type registry lists, and what happens when callbacks or a breaking joint
// change the world. Each simulated scene is built through the fixture, advanced by Steps, and read
// back from transforms or component state. Vandal supplies the hostile callbacks: its contact and
// trigger handlers all end in Act, which works through lists the test must fill before it steps.
class EngineWorld : public PhysicsFixture {};

TEST_F(EngineWorld, MovesExactlyAsTheSameBulletWorldBuiltByHand) {
  // Columns of boxes that topple: any interference of the engine with the simulation shows up at once.
  std::vector<Vector3> at;
  // Fifteen layers of four, 1.6 apart, so unit boxes start with gaps of 0.6. For i = 5 the column
  // is 1 and the layer is 1, which gives x 1.6 and y 2.6.
  for (int i = 0; i < 60; ++i) at.push_back({(i % 4) * 1.6f, 1 + (i / 4) * 1.6f, 0});
  // The raw ground takes half extents: 50 x 0.5 x 50 here matches the full size 100 x 1 x 100
  // given to Box.
  physics_detail::RawBoxWorld raw(at, {0, -0.5f, 0}, {50, 0.5f, 50});
  Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {100, 1, 100});
  std::vector<GameObject*> boxes;
  for (Vector3 p : at) boxes.push_back(Box("Box", p, Kind::Dynamic, false, Vector3::one(), true));
  for (int step = 0; step < 300; ++step) {
    raw.Step(kStep);
    Steps(1);
  }
  // Exact equality after 300 steps: even a rounding difference in one early step would grow as the
  // boxes collide and fail here.
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(boxes[i]->transform().position(), raw.Position(int(i))) << i;
}

TEST_F(EngineWorld, BouncinessCombinesByAverage) {
  auto* bouncy = static_cast<PhysicMaterial*>(AssetDatabase::Add("tests/bouncy", std::make_unique<PhysicMaterial>()));
  bouncy->bounciness = 1;
  GameObject* ground = Ground();
  ground->GetComponent<BoxCollider>()->material = bouncy;
  GameObject* ball = Create("Ball");
  ball->transform().set_position({0, 3, 0});
  ball->AddComponent<SphereCollider>()->material = bouncy;
  ball->AddComponent<Rigidbody>();
  float highest = 0;
  bool fell = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    float y = ball->transform().position().y;
    // Heights count only after the ball has come down near the floor; otherwise its starting
    // height of 3 would pass as the rebound.
    if (y < 1) fell = true;
    if (fell) highest = std::max(highest, y);
  }
  EXPECT_GT(highest, 2.5f);  // back up near where it fell from

  ball->transform().set_position({0, 3, 0});
  // Moving a body by its transform keeps its velocity, so the speed left from the first run must
  // be cleared for a clean drop.
  Body(ball)->set_velocity(Vector3::zero());
  ball->GetComponent<SphereCollider>()->material = nullptr;  // default: bounciness 0, averaged to 0.5
  highest = 0;
  fell = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    float y = ball->transform().position().y;
    if (y < 1) fell = true;
    if (fell) highest = std::max(highest, y);
  }
  // Averaged bounciness is (0 + 1) / 2 = 0.5, which returns a quarter of the drop. The centre
  // falls 2.5, from 3 to 0.5, and climbs about 0.6 to roughly 1.1.
  EXPECT_GT(highest, 0.9f);
  EXPECT_LT(highest, 2.f);
}

TEST_F(EngineWorld, PhysicsTypesAreRegisteredWithTheirFields) {
  struct Entry {
    const char* type;
    std::vector<std::string> someFields;
  };
  for (const Entry& e : {Entry{"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic"}},
                         Entry{"BoxCollider", {"isTrigger", "material", "center", "size"}},
                         Entry{"SphereCollider", {"center", "radius"}},
                         Entry{"CapsuleCollider", {"center", "radius", "height", "direction"}},
                         Entry{"MeshCollider", {"convex", "vertices", "triangles"}},
                         Entry{"HingeJoint", {"connectedBody", "anchor", "axis", "useSpring", "spring", "limits"}},
                         Entry{"FixedJoint", {"connectedBody"}},
                         Entry{"CharacterJoint", {"swingAxis", "lowTwistLimit", "swing1Limit"}},
                         Entry{"PhysicMaterial", {"dynamicFriction", "bounciness", "frictionCombine"}}}) {
    const TypeInfo* info = Registry::Get().Find(e.type);
    // Stops the test here because info is dereferenced next; a missing field below is only noted,
    // so the others still get checked.
    ASSERT_NE(info, nullptr) << e.type;
    for (const auto& f : e.someFields)
      EXPECT_NE(std::find(info->fields.begin(), info->fields.end(), f), info->fields.end()) << e.type << "." << f;
  }
}

/// Disables, destroys or re-parents things from inside its callbacks.
class Vandal : public Component {
 public:
  // Refs rather than raw pointers, since Act can run again after its targets are gone and must
  // then skip them.
  std::vector<Ref<GameObject>> destroyNow;
  std::vector<Ref<Collider>> disable;
  int calls = 0;
  void OnCollisionEnter(const Collision& c) override { Act(); }
  void OnTriggerEnter(Collider&) override { Act(); }
  void Act() {
    ++calls;
    for (auto& c : disable)
      if (c) c->set_enabled(false);
    for (auto& g : destroyNow)
      if (g) DestroyImmediate(g.get());
    Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}));  // a query from inside a callback syncs the world
  }
};

TEST_F(EngineWorld, CallbacksMayDisableOrDestroyWhatTheyTouch) {
  GameObject* zone = Box("Zone", {0, 0, 0}, Kind::Static, true, {4, 4, 4});
  auto* vandal = zone->AddComponent<Vandal>();
  GameObject* a = Box("A", {0, 0, 0}, Kind::Dynamic);
  GameObject* b = Box("B", {1, 0, 0}, Kind::Dynamic);
  GameObject* c = Box("C", {-1, 0, 0}, Kind::Dynamic);
  Recorder* rc = Record(c);
  // All three boxes start inside the zone, so the first Act destroys A and B and disables C while
  // the step's other callbacks may still be due. The pointers a and b must not be used after the
  // steps.
  vandal->destroyNow = {a, b};
  vandal->disable = {c->GetComponent<BoxCollider>()};
  Steps(3);
  EXPECT_GE(vandal->calls, 1);
  EXPECT_TRUE(rc->events.empty() || rc->Count("TriggerStay") == 0);
  // The query box stays within the zone and ignores triggers, so a hit could only be a collider
  // left behind by A, B or C.
  EXPECT_FALSE(Physics::CheckBox({0, 0, 0}, {1.9f, 1.9f, 1.9f}, Quaternion::identity(), LayerMask(),
                                 QueryTriggerInteraction::Ignore));
}

TEST_F(EngineWorld, JointBreaksPastItsForceAndIsRemoved) {
  GameObject* hanger = Box("Hanger", {0, 0, 0}, Kind::Dynamic, false, Vector3::one(), true);
  auto* joint = hanger->AddComponent<FixedJoint>();
  joint->breakForce = 50;  // holds the 9.81 N of its own weight
  // A Ref can still be asked once the joint is destroyed; the raw pointer cannot.
  Ref<Joint> alive = joint;
  Steps(10);
  EXPECT_NEAR(hanger->transform().position().y, 0, 0.01f);
  // Stopping 20 m/s within one 0.02 s step would take about 1000 N on this 1 kg box, far past the
  // limit of 50.
  Body(hanger)->AddForce({0, -20, 0}, ForceMode::VelocityChange);
  Steps(2);
  StepFrames(1);
  EXPECT_FALSE(alive);
  Steps(10);
  EXPECT_LT(hanger->transform().position().y, -1);
}

}  // namespace
}  // namespace physics_test
