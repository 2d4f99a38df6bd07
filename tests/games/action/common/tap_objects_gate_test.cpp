// The tap-objects gate on a plain member: it opens once every listed tap object is itself inactive, and a tapped
// TapToReplace counts as removed only when it deactivates 1 s later.
#include <gtest/gtest.h>

#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/common/tap_objects_gate.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// A manager that counts how often its gate opens.
class GateProbe final : public engine::Component, public action::TapObjectsGate {
 public:
  int opened = 0;
  void Update() override {
    // The gate is polled once a frame, so this count rises once for each frame on which it reports
    // opening. A gate that kept reporting true would push the count past the single opening the
    // tests expect.
    if (GateOpensNow()) ++opened;
  }
};

// The fixture builds a camera, a hint object and a manager holding the gate. The tests add listed
// objects, step frames and compare `opened` with each object's own active flag. Taps go through
// the simulated pointer, so they need the camera and the colliders made here.
class TapGate : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GameObject* cam = Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    // From 4 up and 10 back, a 20 degree pitch drops the view line about 3.6 by z = 0. It passes
    // roughly 0.4 above the origin, which keeps the cubes placed along x in view for the pointer.
    cam->transform().SetPositionAndRotation({0, 4, -10}, engine::Quaternion::Euler(20, 0, 0));
    hint = Create("FingerUI");
    manager = Create("Manager")->AddComponent<GateProbe>();
    manager->fingerUI = hint;
  }

  /// A tappable cube at `x` with a loose version (when `withStart`), listed in the gate.
  action::TapToReplace* AddTapObject(float x, bool withStart) {
    GameObject* go = Create("Blocker");
    go->transform().set_position({x, 0, 0});
    go->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Cube;
    go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<engine::BoxCollider>();
    auto* tap = go->AddComponent<action::TapToReplace>();
    if (withStart) {
      GameObject* loose = Create("Loose");
      // The loose version starts inactive, so finding it active after a tap proves that the tap
      // switched it on.
      loose->SetActive(false);
      tap->startObject = loose;
    }
    // The gate lists the game object rather than its TapToReplace, so a plain object can be listed
    // as well.
    manager->tapObjects.push_back(go);
    return tap;
  }

  GameObject* hint = nullptr;
  GateProbe* manager = nullptr;
};

TEST_F(TapGate, AnEmptyListOpensOnTheFirstFrameAndOnlyOnce) {
  StepFrames(1);
  EXPECT_EQ(manager->opened, 1);
  EXPECT_TRUE(manager->allObjectsDisabled);
  EXPECT_FALSE(hint->activeSelf());
  StepFrames(10);
  EXPECT_EQ(manager->opened, 1);
}

TEST_F(TapGate, ATapObjectCountsAsRemovedOneSecondAfterItsTap) {
  action::TapToReplace* first = AddTapObject(-1.5f, true);
  action::TapToReplace* second = AddTapObject(1.5f, true);
  StepFrames(2);
  engine::testing::Pointer::TapWorld(first->transform().position());
  GameObject& tapped = first->gameObject();
  EXPECT_FALSE(tapped.GetComponent<engine::Collider>()->enabled()) << "it cannot be tapped again";
  EXPECT_FALSE(tapped.GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(first->startObject->activeSelf());
  EXPECT_TRUE(tapped.activeSelf()) << "still counted until the delay ends";
  EXPECT_TRUE(second->gameObject().activeSelf());

  // No frame is stepped between the two taps, so both delays run side by side and one wait covers
  // both objects.
  engine::testing::Pointer::TapWorld(second->transform().position());
  // At 0.85 s both delays are still running. The further 0.2 s brings the total to 1.05 s, just
  // past the 1 s delay, so the two checks bracket the moment of removal.
  StepSeconds(0.85);
  EXPECT_EQ(manager->opened, 0);
  EXPECT_TRUE(hint->activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(tapped.activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(manager->opened, 1);
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(TapGate, ATapObjectWithoutAStartObjectCannotBeRemoved) {
  action::TapToReplace* stuck = AddTapObject(0, false);
  StepFrames(2);
  engine::testing::Pointer::TapWorld(stuck->transform().position());
  // Two seconds is twice the normal delay, so an object that is merely late in deactivating would
  // be caught here.
  StepSeconds(2);
  EXPECT_TRUE(stuck->gameObject().activeSelf());
  EXPECT_TRUE(stuck->GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(manager->opened, 0);
}

TEST_F(TapGate, ABodyRestingOnATappedSupportWakesAndFalls) {
  action::TapToReplace* support = AddTapObject(0, true);
  GameObject* weight = Create("Weight");
  // The support reaches up to y = 0.5 and the weight is one unit tall, so a centre at 1.0 puts it
  // in contact from the start with no drop to settle.
  weight->transform().set_position({0, 1.0f, 0});
  weight->AddComponent<engine::BoxCollider>();
  auto* body = weight->AddComponent<engine::Rigidbody>();
  StepSeconds(2);  // long enough for the resting body to fall asleep
  const float restingAt = weight->transform().position().y;
  EXPECT_NEAR(restingAt, 1.0f, 0.05f);
  // The tap aims half a unit nearer the camera than the support's centre, on its front face, clear
  // of the weight above.
  engine::testing::Pointer::TapWorld(support->transform().position() + Vector3(0, 0, -0.5f));
  // This must hold before the fall is measured, because a missed tap would otherwise look like a
  // body that failed to wake.
  ASSERT_FALSE(support->GetComponent<engine::Collider>()->enabled());
  StepSeconds(0.5);
  EXPECT_LT(weight->transform().position().y, restingAt - 0.5f) << "it falls once the support's collider is off";
  EXPECT_LT(body->velocity().y, -1.f);
}

TEST_F(TapGate, AnObjectDeactivatedUnderAnInactiveParentStillCountsByItsOwnFlag) {
  GameObject* parent = Create("Parent");
  GameObject* child = Create("Child", &parent->transform());
  manager->tapObjects.push_back(child);
  // The parent's switch makes the child inactive in the hierarchy but leaves the child's own flag
  // on. A gate reading the hierarchy state would open here too early.
  parent->SetActive(false);
  StepFrames(2);
  EXPECT_EQ(manager->opened, 0) << "the child's own flag is still on";
  child->SetActive(false);
  StepFrames(1);
  EXPECT_EQ(manager->opened, 1);
}

}  // namespace
