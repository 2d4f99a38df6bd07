// Dulmire's items, dust box, manager and crate turning, on a rig seen by a camera facing +z: items stand at z = 0
// and are held at z = -20, where the box waits.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "games/find/dulmire/drag_inspect_items.h"
#include "games/find/dulmire/inspect_dust_box.h"
#include "games/find/dulmire/inspect_manager.h"
#include "games/find/dulmire/item_rotator.h"
#include "tests/games/find/common/front_rig.h"

namespace dulmire {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Pointer;

// Drags items over a dust box with a simulated pointer and checks which are dumped, which bounce
// back, and when the lid, cross and clear canvas change. A release over the box removes a marked
// item from the manager's list, and the emptied list brings the clear canvas. Other releases send
// the item back and show the cross, which the items share. The manager's static Instance and the
// time scale are global, so they reach beyond a single object or test. The last test turns a crate
// by dragging and checks what blocks the press.
bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }

class DulmireTest : public find_test::FrontRig {
 protected:
  void SetUp() override {
    FrontRig::SetUp();
    // Instance is set as soon as the component is added, so the items find the manager when they
    // register in the first frame.
    manager = Create("InspectManager")->AddComponent<InspectManager>();
    manager->clearCanvas = Inactive("ClearCanvas");
    manager->fingerUI = Create("Finger");
    cross = Inactive("Cross");
    // the box's trigger is thin in depth, so a held item (0.8 deep) stays nearer the camera than the trigger
    GameObject* boxObject = Create("DustBox");
    boxObject->transform().set_position({0, -2, -20});
    auto* trigger = boxObject->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2, 2, 0.5f};
    box = boxObject->AddComponent<InspectDustBox>();
    box->lid = &Create("Lid", &boxObject->transform())->transform();
    // The closed position, which the lid must have again after a dump.
    box->lid->set_localPosition({0, 1.048f, 0.004f});
    box->dumpSpot = &Create("DumpSpot", &boxObject->transform())->transform();
    // Two of the three are marked, so the manager's list starts with 2 entries. Items 0.8 wide and
    // 1.5 apart leave gaps of 0.7, so a press at an item's centre meets that item alone.
    fresh = Item("Fresh", {0, 5, 0}, false);
    mouldy = Item("Mouldy", {1.5f, 5, 0}, true);
    dented = Item("Dented", {3, 5, 0}, true);
    StepFrames(1);
  }
  DragInspectItems* Item(const std::string& name, Vector3 at, bool marked) {
    GameObject* item = Create(name);
    item->set_tag("Items");
    item->transform().set_position(at);
    item->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    item->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* drag = item->AddComponent<DragInspectItems>();
    // The mark has to be set before the first frame, in which marked items enter the manager's
    // list.
    drag->isCorrectItem = marked;
    drag->crossMark = cross;
    return drag;
  }
  /// Presses `item` and moves the pointer so that the held item stands at `held` (x, y in the plane z = -20).
  void HoldAt(DragInspectItems& item, Vector2 held) {
    // Read before the press, because the first drag frame already moves the item.
    const Vector3 at = item.transform().position();
    const Vector2 from = Pointer::ScreenOf(at);
    // held = press position + (-2, -10) + pointer travel x 10 / screen size
    const Vector2 travel((held.x - at.x + 2) / 10 * 720, (held.y - at.y + 10) / 10 * 1280);
    // For Fresh at (0, 5) and held = (0, -2) the travel is (144, 384) pixels, or (2, 3) units. The
    // jump puts the item at (-2, -5), and the travel then brings it to (0, -2).
    Pointer::Press(from);
    for (int step = 1; step <= 10; ++step) Pointer::MoveTo(from + travel * (step / 10.f));
    StepFrames(3);
  }
  void Dump(DragInspectItems& item) {
    // The centre of the box's trigger.
    HoldAt(item, {0, -2});
    Pointer::Release();
  }

  InspectManager* manager = nullptr;
  InspectDustBox* box = nullptr;
  GameObject* cross = nullptr;
  DragInspectItems* fresh = nullptr;
  DragInspectItems* mouldy = nullptr;
  DragInspectItems* dented = nullptr;
};

TEST_F(DulmireTest, APressLiftsTheItemIntoTheNearPlaneWithItsGravityOff) {
  const Vector2 from = Pointer::ScreenOf(fresh->transform().position());
  Pointer::Press(from);
  // A move without travel still makes a drag frame, which shows the jump on its own.
  Pointer::MoveTo(from);
  EXPECT_PRED2(Near, fresh->transform().position(), Vector3(-2, -5, -20)) << "the first drag frame jumps by (-2, -10)";
  EXPECT_FALSE(fresh->rb->useGravity);
  // 72 of 720 and 128 of 1280 pixels are a tenth of the screen, so one unit each way.
  Pointer::MoveTo(from + Vector2(72, 128));
  EXPECT_PRED2(Near, fresh->transform().position(), Vector3(-1, -4, -20));
  Pointer::Release();
  EXPECT_TRUE(fresh->rb->useGravity);
}

TEST_F(DulmireTest, WrongReleasesBounceBackWithTheCrossForOneRealSecond) {
  struct Case {
    const char* what;
    bool marked;
    Vector2 held;
  };
  // The marked item jumps from (1.5, 5) to (-0.5, -5) and then slides left at y = -5. The trigger
  // ends at y = -3, so the item does not cross it on the way.
  for (const Case c : {Case{"an unmarked item over the box", false, {0, -2}},
                       Case{"a marked item away from the box", true, {-2.5f, -5}}}) {
    SCOPED_TRACE(c.what);
    DragInspectItems& item = c.marked ? *mouldy : *fresh;
    const Vector3 start = item.transform().position();
    // At half speed a cross timed in game seconds would stay for two real seconds and fail the
    // check at 1.1.
    engine::Time::set_timeScale(0.5f);
    HoldAt(item, c.held);
    // The lid opens for an item over the box whether it is marked or not. In this table the
    // unmarked item is the one over the box, so !c.marked means just that.
    EXPECT_EQ(box->isLidOpen, !c.marked);
    Pointer::Release();
    EXPECT_TRUE(item.gameObject().activeSelf());
    EXPECT_TRUE(cross->activeSelf());
    EXPECT_EQ(box->isLidOpen, !c.marked) << "the lid stays open while the item is still over the box";
    StepSeconds(0.9);
    EXPECT_TRUE(cross->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(cross->activeSelf()) << "1.0 s of real time at half speed";
    EXPECT_PRED2(Near, item.transform().position(), start);
    EXPECT_FALSE(box->isLidOpen) << "closed once the item left";
    engine::Time::set_timeScale(1);
  }
  // The bounced marked item is still to be found, so the list keeps both.
  EXPECT_EQ(manager->correctItems.size(), 2u);
}

TEST_F(DulmireTest, ADumpRemovesTheItemAndTheLidClosesHalfASecondLaterWithoutAnExit) {
  // The Ref reads as unset once the object is destroyed, while the raw pointer mouldy would
  // dangle.
  Ref<GameObject> item = &mouldy->gameObject();
  Dump(*mouldy);
  EXPECT_TRUE(box->isLidOpen);
  StepSeconds(0.35);
  EXPECT_FALSE(item) << "destroyed at the dump spot";
  EXPECT_EQ(manager->correctItems.size(), 1u);
  EXPECT_TRUE(box->isLidOpen) << "a destroyed item gives no exit";
  StepSeconds(0.4);
  EXPECT_TRUE(box->isLidOpen);
  // The checks fall 0.35, 0.75 and 1.05 s after the release, so the lid must close between the
  // last two. With no exit to react to, the box has to close it by itself.
  StepSeconds(0.3);
  EXPECT_FALSE(box->isLidOpen);
  EXPECT_PRED2(Near, box->lid->localPosition(), Vector3(0, 1.048f, 0.004f));
  EXPECT_FALSE(cross->activeSelf());
}

TEST_F(DulmireTest, TheClearShowsSevenTenthsOfARealSecondAfterTheLastMarkedItem) {
  Dump(*mouldy);
  // Long enough for the canvas to come if one dumped item were enough, but Dented is still in the
  // list.
  StepSeconds(2);
  EXPECT_FALSE(manager->clearCanvas->activeSelf());
  EXPECT_TRUE(manager->fingerUI->activeSelf());
  Ref<GameObject> last = &dented->gameObject();
  Dump(*dented);
  ASSERT_TRUE(StepUntil([&] { return !last; }, 1));
  EXPECT_FALSE(manager->fingerUI->activeSelf()) << "the hand hint goes at once";
  // Game time stops only after the item has gone, so its flight is not held up. The wait for the
  // canvas must then run on real time, and the checks at 0.6 and 0.75 s enclose its 0.7 s.
  engine::Time::set_timeScale(0);
  StepSeconds(0.6);
  EXPECT_FALSE(manager->clearCanvas->activeSelf());
  StepSeconds(0.15);
  EXPECT_TRUE(manager->clearCanvas->activeSelf());
}

TEST_F(DulmireTest, APressDuringTheFlightIntoTheBoxIsIgnored) {
  Ref<GameObject> item = &mouldy->gameObject();
  Dump(*mouldy);
  // No frame is stepped after the release, so the item is still on its way to the dump spot.
  Pointer::Press(Pointer::ScreenOf(mouldy->transform().position()));
  EXPECT_FALSE(mouldy->isDragging);
  Pointer::Release();
  EXPECT_FALSE(cross->activeSelf()) << "no bounce back";
  StepSeconds(1);
  EXPECT_FALSE(item);
  // The item has left the list once, and Dented keeps the game from ending.
  EXPECT_EQ(manager->correctItems.size(), 1u);
  EXPECT_FALSE(manager->clearCanvas->activeSelf());
}

TEST_F(DulmireTest, TheFirstManagerStaysAndALaterOneRemovesItselfUntilTheFirstIsGone) {
  EXPECT_EQ(InspectManager::Instance.get(), manager) << "a manager of an earlier test was destroyed: unset";
  Ref<GameObject> second = Create("Second");
  second->AddComponent<InspectManager>();
  // The second manager's removal shows only after a frame.
  StepFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(InspectManager::Instance.get(), manager);
  // Destroyed at once, so that Instance is already unset when the third manager is added. The
  // fixture's manager pointer must not be used after this.
  engine::DestroyImmediate(&manager->gameObject());
  auto* third = Create("Third")->AddComponent<InspectManager>();
  EXPECT_EQ(InspectManager::Instance.get(), third);
}

TEST_F(DulmireTest, TheCrateTurnsOnlyWhenThePressRayFirstHitsIt) {
  // an item in front of the crate, updated before the rotator: its press lifts it away on the press frame
  DragInspectItems* lifted = Item("Lifted", {-2, 0, -3}, false);
  // Off until its own case, or it would stand before the crate in the others.
  lifted->gameObject().SetActive(false);
  GameObject* crate = Create("Crate");
  crate->transform().set_position({-2, 0, 0});
  crate->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
  auto* rotator = Create("ItemRotator")->AddComponent<ItemRotator>();
  rotator->objectToRotate = &crate->transform();
  rotator->isObjectBeingDragged = true;  // not read by this member
  StepFrames(1);
  struct Case {
    const char* what;
    const char* front;  // what stands in front of the crate, if anything
    bool trigger;
    float turned;
  };
  for (const Case c : {Case{"nothing in front", nullptr, false, -1}, Case{"a box in front", "Blocker", false, 0},
                       Case{"a trigger in front", "Zone", true, 0}, Case{"an item in front", "Item", false, 0}}) {
    SCOPED_TRACE(c.what);
    // The crate keeps its angle between cases, so each starts again from zero.
    crate->transform().set_rotation(engine::Quaternion::identity());
    Ref<GameObject> front;
    if (c.front && std::string(c.front) == "Item") {
      lifted->gameObject().SetActive(true);
      StepFrames(1);
    } else if (c.front) {
      front = Create(c.front);
      front->transform().set_position({-2, 0, -5});
      front->AddComponent<engine::BoxCollider>()->isTrigger = c.trigger;
      StepFrames(1);
    }
    // The centre of the crate's front face: the cube is 2 deep around z = 0. The blockers at z =
    // -5 and the item at z = -3 lie between it and the camera.
    const Vector2 from = Pointer::ScreenOf({-2, 0, -1});
    Pointer::Press(from);
    Pointer::MoveTo(from + Vector2(10, 0));
    Pointer::Release();
    // Ten pixels to the right turn the crate by -1 degree, and eulerAngles gives that as 359.
    EXPECT_NEAR(crate->transform().eulerAngles().y, c.turned < 0 ? 360 + c.turned : 0, 1e-3);
    if (front) engine::DestroyImmediate(front.get());
    lifted->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace dulmire
