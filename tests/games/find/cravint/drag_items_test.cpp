// Cravint's dragged tools with a two-place organiser, seen by a camera facing +z as in the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "games/find/common/organizer_manager.h"
#include "games/find/cravint/drag_items.h"
#include "tests/games/find/common/front_rig.h"

namespace cravint {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Pointer;

// Sets up an organiser with two tools, A and B, each 6 units below its own place, and drags tool A
// by pointer. A release is judged through the organiser: on its own place the tool is swapped for
// the placed object, elsewhere it bounces back with the marker. The tests share the path
// PressAndDrag, release, step time, and read the outcome from the organiser's entries and the log.
class DragItemsTest : public find_test::FrontRig {
 protected:
  void SetUp() override {
    FrontRig::SetUp();
    organizer = Create("Organizer")->AddComponent<find::OrganizerManager>();
    organizer->wrongMarker = Create("Marker");
    organizer->wrongMarker->SetActive(false);
    for (const auto& [name, x] : {std::pair{std::string("A"), 0.f}, std::pair{std::string("B"), 3.f}}) {
      find::PlacementData entry;
      entry.placementObject = Create(name + "Place");
      entry.placementObject->transform().set_position({x, 3, -20});
      auto* trigger = entry.placementObject->AddComponent<engine::BoxCollider>();
      trigger->isTrigger = true;
      trigger->size = {1.2f, 1.2f, 1};
      entry.correctObject = Inactive(name + "Placed");
      entry.hintUI = Inactive(name + "Hint");
      entry.hintUIComplete = Inactive(name + "Done");
      entry.dragItem = Tool(name, {x, -3, -20});
      organizer->placements.push_back(entry);
    }
    // The entries are complete before this first frame, in which each tool looks up its hint in
    // the organiser.
    StepFrames(1);
  }
  GameObject* Tool(const std::string& name, Vector3 at) {
    GameObject* tool = Create(name);
    tool->transform().set_position(at);
    tool->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.4f};
    // The places have triggers but no body, so the tool brings the rigidbody; kinematic and
    // without gravity, it stays where the drag or the bounce puts it.
    auto* body = tool->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    tool->AddComponent<DragItems>();
    return tool;
  }
  // Valid only while the tool exists: after a correct drop dragItem is empty and must not be
  // followed.
  DragItems& Item(int i) { return *organizer->placements[i].dragItem->GetComponent<DragItems>(); }
  /// Presses `tool` and drags it by `world` units (10 per screen width or height), holding at the end.
  void PressAndDrag(DragItems& tool, Vector2 world) {
    // The tool moves 10 units per screen width or height, so one unit is 72 pixels in x and 128 in
    // y. A move of {3, 6} is thus 216 by 768 pixels and takes tool A from (0, -3) to (3, 3), the
    // place of B.
    const Vector2 from = Pointer::ScreenOf(tool.transform().position());
    Pointer::Press(from);
    for (int step = 1; step <= 10; ++step)
      Pointer::MoveTo(from + Vector2(world.x / 10 * 720, world.y / 10 * 1280) * (step / 10.f));
    StepFrames(3);
  }

  find::OrganizerManager* organizer = nullptr;
};

TEST_F(DragItemsTest, TheHintShowsWhileHeldAndItsCompletedFormOnThePlacement) {
  GameObject& hint = *organizer->placements[0].hintUI;
  EXPECT_EQ(Item(0).hintUI.get(), &hint) << "taken from the organiser at start";
  PressAndDrag(Item(0), {0, 6});
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_PRED2([](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }, Item(0).transform().position(),
               Vector3(0, 3, -20));
  EXPECT_EQ(Item(0).currentPlacement.get(), organizer->placements[0].placementObject.get());
  Pointer::Release();
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_TRUE(organizer->placements[0].hintUIComplete->activeSelf());
  EXPECT_TRUE(organizer->placements[0].correctObject->activeSelf());
  EXPECT_FALSE(organizer->placements[0].dragItem) << "the placed tool is gone";
  EXPECT_FALSE(organizer->wrongMarker->activeSelf());
}

TEST_F(DragItemsTest, WrongReleasesBounceBackWithTheMarker) {
  struct Case {
    const char* what;
    Vector2 move;
    const char* log;
  };
  for (const Case c : {Case{"another tool's place: touched and logged, still wrong", {3, 6}, "A は正しい配置場所にありません。"},
                       Case{"no place at all", {1, 1}, "A は配置場所に接触していません。"}}) {
    SCOPED_TRACE(c.what);
    // Both cases use the same tool and log, so old lines must go for the count of 1 to hold.
    log.Clear();
    const Vector3 start = Item(0).transform().position();
    PressAndDrag(Item(0), c.move);
    Pointer::Release();
    EXPECT_EQ(log.Count(c.log), 1);
    EXPECT_TRUE(organizer->wrongMarker->activeSelf());
    EXPECT_FALSE(organizer->placements[1].correctObject->activeSelf());
    StepSeconds(0.6);
    EXPECT_LT(Vector3::Distance(Item(0).transform().position(), start), 1e-3f);
    // Lets the marker hide again, or the next case would find it still active from this one.
    StepSeconds(1);
  }
}

// The resting place is kept from before the first drag; a press during the bounce moves the tool
// from where it is but does not replace that place.
TEST_F(DragItemsTest, AToolCaughtOnItsWayBackFollowsTheFingerAndStillReturnsToItsRestingPlace) {
  const Vector3 rest = Item(0).transform().position();
  PressAndDrag(Item(0), {1, 1});
  Pointer::Release();
  StepSeconds(0.1);  // bouncing back
  const Vector3 caught = Item(0).transform().position();
  ASSERT_GT(Vector3::Distance(caught, rest), 0.1f);
  const Vector2 from = Pointer::ScreenOf(caught);
  Pointer::Press(from);
  Pointer::MoveTo(from + Vector2(72, 0));  // one world unit
  StepFrames(2);
  EXPECT_LT(Vector3::Distance(Item(0).transform().position(), caught + Vector3(1, 0, 0)), 1e-3f);
  Pointer::Release();
  StepSeconds(0.6);
  EXPECT_LT(Vector3::Distance(Item(0).transform().position(), rest), 1e-3f) << "not where it was caught";
}

// currentPlacement follows contact alone, whichever tool the place belongs to; whether the drop is
// right is decided on release.
TEST_F(DragItemsTest, ATouchedPlaceOfAnotherToolBecomesCurrentAndLeavingItClearsIt) {
  PressAndDrag(Item(0), {3, 6});
  EXPECT_EQ(log.Count("A は BPlace に正しく配置されました。"), 1);
  EXPECT_EQ(Item(0).currentPlacement.get(), organizer->placements[1].placementObject.get());
  // This is the point where the press began, so the tool is back at its start and out of B's
  // trigger.
  Pointer::MoveTo(Pointer::ScreenOf({0, -3, -20}));
  StepFrames(3);
  EXPECT_FALSE(Item(0).currentPlacement);
  Pointer::Release();
}

TEST_F(DragItemsTest, WithoutAnOrganizerAReleaseLeavesTheToolWhereItIs) {
  // Taken before the organiser is destroyed, because Item reads through it.
  DragItems& tool = Item(0);
  engine::DestroyImmediate(&organizer->gameObject());
  PressAndDrag(tool, {1, 1});
  const Vector3 dropped = tool.transform().position();
  Pointer::Release();
  StepSeconds(1);
  // Exact equality holds because nothing moves the tool after the release: the bounce needs the
  // organiser.
  EXPECT_EQ(tool.transform().position(), dropped);
  EXPECT_FALSE(tool.isDragging);
}

}  // namespace
}  // namespace cravint
