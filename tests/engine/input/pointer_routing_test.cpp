/*
 * Checks which objects hear a pointer press, drag and release, and in what order. Each test places
 * boxes in front of a camera at z = -10, drives the simulated pointer, and compares the hooks
 * written into one shared log. The press picks the target by raycast, and later moves and the
 * release follow that target. Further tests cover rigidbody parents, UI in front of colliders,
 * ignored layers, and a target destroyed during the press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_event_data.h"
#include "engine/input/pointer_router.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

using engine::testing::Pointer;

/// Writes every pointer hook it receives into a shared log, prefixed with its object's name.
class HookLog : public Component {
 public:
  // Borrowed from the fixture. It must be set before the first hook arrives, because Add writes
  // through it.
  std::vector<std::string>* out = nullptr;
  void OnMouseDown() override { Add("MouseDown"); }
  void OnMouseDrag() override { Add("MouseDrag"); }
  void OnMouseUp() override { Add("MouseUp"); }
  void OnMouseUpAsButton() override { Add("UpAsButton"); }
  void OnPointerDown(const PointerEventData&) override { Add("PointerDown"); }
  void OnPointerUp(const PointerEventData&) override { Add("PointerUp"); }
  void OnPointerClick(const PointerEventData&) override { Add("Click"); }
  void OnBeginDrag(const PointerEventData&) override { Add("BeginDrag"); }
  void OnDrag(const PointerEventData& e) override {
    Add("Drag");
    // Copied, because the tests look at the event after the hook has returned.
    lastDrag = e;
  }
  void OnEndDrag(const PointerEventData&) override { Add("EndDrag"); }
  PointerEventData lastDrag;

 private:
  void Add(const char* what) { out->push_back(gameObject().name() + "." + what); }
};

class PointerRouting : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::testing::MakeMainCamera({0, 0, -10});
  }
  /// A 2 x 2 x 2 box at `at` with a hook log; about 111 pixels a unit at the screen centre.
  GameObject* Box(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = Create(name, parent);
    go->transform().set_position(at);
    go->AddComponent<BoxCollider>()->size = {2, 2, 2};
    go->AddComponent<HookLog>()->out = &calls;
    return go;
  }
  // One list for all boxes of a test, so the order of calls across objects can be checked as well
  // as the order within one.
  std::vector<std::string> calls;
  const Vector2 centre{360, 640};
};

TEST_F(PointerRouting, PressDragAndReleaseGoToThePressedColliderWhereverThePointerIs) {
  Box("Front", {0, 0, 0});
  Box("Behind", {0, 0, 5});
  Pointer::Press(centre);
  EXPECT_EQ(PointerRouter::pressedObject()->name(), "Front");
  // A box reaches 1 unit to each side, which is little more than 111 pixels on screen, so 200
  // pixels is clear of it.
  Pointer::MoveTo(centre + Vector2(200, 0));  // off the box
  Pointer::MoveTo(centre + Vector2(400, 0));
  Pointer::Release();
  // BeginDrag comes once, with the first move and after its MouseDrag. The pointer is released off
  // the box, so neither UpAsButton nor Click follows.
  EXPECT_EQ(calls, (std::vector<std::string>{"Front.MouseDown", "Front.PointerDown", "Front.MouseDrag",
                                             "Front.BeginDrag", "Front.Drag", "Front.MouseDrag", "Front.Drag",
                                             "Front.MouseUp", "Front.PointerUp", "Front.EndDrag"}));
  EXPECT_EQ(PointerRouter::pressedObject(), nullptr);

  calls.clear();
  // The release happens over the pressed box this time, which adds UpAsButton and Click at the
  // end. A press without movement sends no drag hooks.
  Pointer::Tap(centre + Vector2(5, 5));
  EXPECT_EQ(calls, (std::vector<std::string>{"Front.MouseDown", "Front.PointerDown", "Front.MouseUp",
                                             "Front.PointerUp", "Front.UpAsButton", "Front.Click"}));
}

TEST_F(PointerRouting, DragEventsCarryPositionDeltaAndPressPoint) {
  GameObject* box = Box("Box", {0, 0, 0});
  Pointer::Press(centre);
  Pointer::MoveTo(centre + Vector2(30, 0));
  Pointer::MoveTo(centre + Vector2(50, 10));
  const PointerEventData& e = box->GetComponent<HookLog>()->lastDrag;
  EXPECT_EQ(e.position, centre + Vector2(50, 10));
  // The delta counts from the previous move, (50, 10) - (30, 0), and not from the press point.
  EXPECT_EQ(e.delta, Vector2(20, 10));
  EXPECT_EQ(e.pressPosition, centre);
  EXPECT_TRUE(e.dragging);
  EXPECT_EQ(e.pointerPress.get(), box);
  // The box is 2 deep around z = 0, so the ray from z = -10 meets its front face at z = -1.
  EXPECT_NEAR(e.pointerPressRaycast.worldPosition.z, -1, 1e-3f);
  Pointer::Release();
}

// The collider's own object comes before the body's. On the press one object gets both of its
// hooks before the next object does, while on the release each hook goes to both objects before
// the next hook starts.
TEST_F(PointerRouting, TheBodysObjectHearsPressesOnItsColliders) {
  GameObject* body = Create("Body");
  // Kinematic, so gravity does not pull the body and its box away from the pointer.
  body->AddComponent<Rigidbody>()->isKinematic = true;
  body->AddComponent<HookLog>()->out = &calls;
  Box("Part", {0, 0, 0}, &body->transform());
  Pointer::Tap(centre);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Part.MouseDown", "Part.PointerDown", "Body.MouseDown", "Body.PointerDown",
                                      "Part.MouseUp", "Body.MouseUp", "Part.PointerUp", "Body.PointerUp",
                                      "Part.UpAsButton", "Body.UpAsButton", "Part.Click", "Body.Click"}));
}

TEST_F(PointerRouting, UIBlocksTheColliderBehindItUnlessItOptsOut) {
  GameObject* box = Box("Box", {0, 0, 0});
  Box("Side", {0, 3, 0});  // about 330 pixels above the centre, clear of the panel
  GameObject* canvas = Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = Create("Panel", &canvas->transform());
  panel->AddComponent<RectTransform>()->sizeDelta = {300, 300};
  panel->AddComponent<Image>();

  Pointer::Tap(centre);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());

  // 333 pixels is 3 units at 111 pixels a unit, the centre of the Side box. The panel reaches 150
  // pixels from its middle.
  Pointer::Tap(centre + Vector2(0, 333));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "Side.MouseDown");
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

  // Without this, the first entry would still be Side's from the tap before.
  calls.clear();
  // Sits on the collider's object and not on the panel: the box itself asks to be hit through the
  // UI.
  box->AddComponent<PointerThroughUI>();
  Pointer::Tap(centre);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "Box.MouseDown");
}

TEST_F(PointerRouting, IgnoreRaycastLayerIsSeenThroughAndDisabledHandlersStillHear) {
  // Layer 2 is the one raycasts skip by default, so the nearer box does not take the press.
  Box("Glass", {0, 0, 0})->set_layer(2);
  GameObject* behind = Box("Behind", {0, 0, 5});
  behind->GetComponent<HookLog>()->set_enabled(false);
  Pointer::Press(centre);
  EXPECT_EQ(calls, (std::vector<std::string>{"Behind.MouseDown", "Behind.PointerDown"}));
  // The pressed object going away mid-press ends the story quietly.
  Destroy(behind);
  Pointer::MoveTo(centre + Vector2(50, 0));
  Pointer::Release();
  // Still the two entries from the press: neither the move nor the release reached the destroyed
  // object.
  EXPECT_EQ(calls.size(), 2u);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace engine
