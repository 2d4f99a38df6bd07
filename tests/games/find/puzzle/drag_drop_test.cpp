// DragDrop: the plainer drag of the packing puzzle, on a rig seen from above: a dragging plane on a layer of its
// own, a table tagged "PlacementArea" standing on it, and one object.
#include <gtest/gtest.h>

#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"
#include "games/find/puzzle/process.h"

namespace puzzle {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::Pointer;

// Drives DragDrop with world-space pointer moves under a top-down camera and checks where the
// object stands during the drag and after the release. The pointer is projected onto the plane's
// layer, which gives the object x and z; while held it keeps a fixed height, and the release picks
// the resting height by whether the table lies below. One object serves a whole test, so later
// drags start from where earlier ones left it.
constexpr int kPlaneLayer = 8;

class DragDropRig : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::testing::MakeTopDownCamera({0, 30, 0});
    GameObject* plane = Create("DragPlane");
    plane->set_layer(kPlaneLayer);
    // The plane's top lies at -0.2 + 0.1 = -0.1, which is also the table's underside (-0.05 -
    // 0.05); the table's top is then at 0.
    plane->transform().set_position({0, -0.2f, 0});
    plane->AddComponent<engine::BoxCollider>()->size = {40, 0.2f, 40};
    GameObject* table = Create("Table");
    table->set_tag("PlacementArea");
    table->transform().set_position({0, -0.05f, 0});
    table->AddComponent<engine::BoxCollider>()->size = {4, 0.1f, 4};
    object = Create("Box");
    object->transform().set_position({-1, 0.3f, -1});
    object->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.4f, 0.5f};
    drag = object->AddComponent<DragDrop>();
    // A mask holds one bit per layer, so the layer's index has to be shifted: layer 8 becomes 1 <<
    // 8, not 8.
    drag->draggingPlaneLayer = engine::LayerMask(1u << kPlaneLayer);
    // Lets DragDrop start and pick up the main camera, which must exist by then.
    StepFrames(1);
  }
  static bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }

  GameObject* object = nullptr;
  DragDrop* drag = nullptr;
};

TEST_F(DragDropRig, APressOnTheObjectDragsItOverThePlaneAndTheReleaseSetsItsHeightByWhatLiesBelow) {
  EXPECT_EQ(drag->mainCamera.get(), engine::Camera::main()) << "the main camera, taken at start";
  struct Case {
    const char* what;
    Vector3 to;      // pointer's world point on the plane
    float restingY;  // 0 over the table, -0.63 elsewhere
  };
  // The table covers x and z from -2 to 2. The first drop lands at (1, 0.63), inside it; the
  // second at (6, 4.63), outside.
  for (const Case c : {Case{"over the table", {1, 0, 1}, 0}, Case{"off the table", {6, 0, 5}, -0.63f}}) {
    SCOPED_TRACE(c.what);
    Pointer::PressWorld(object->transform().position());
    Pointer::MoveToWorld(c.to);
    // While held, the object trails the pointer by 0.37 in z and hovers at 0.1, whatever lies
    // below.
    EXPECT_PRED2(Near, object->transform().position(), Vector3(c.to.x, 0.1f, c.to.z - 0.37f));
    Pointer::Release();
    EXPECT_PRED2(Near, object->transform().position(), Vector3(c.to.x, c.restingY, c.to.z - 0.37f));
    Pointer::MoveToWorld({-6, 0, -6});
    EXPECT_PRED2(Near, object->transform().position(), Vector3(c.to.x, c.restingY, c.to.z - 0.37f))
        << "a released object stays";
  }
}

TEST_F(DragDropRig, APressThatBeganElsewhereDoesNotMoveTheObject) {
  const Vector3 start = object->transform().position();
  // The press lands at (5, 5), away from the box around (-1, -1), so no drag may begin.
  Pointer::DragWorld({5, 0, 5}, {1, 0, 1}, 5);
  EXPECT_PRED2(Near, object->transform().position(), start);
}

}  // namespace
}  // namespace puzzle
