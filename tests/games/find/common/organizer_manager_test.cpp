// The organiser's placement test, its clear and the hint lookup, on places and items built in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "games/find/common/held_item.h"
#include "games/find/common/organizer_manager.h"
#include "tests/games/find/common/find_rig.h"

namespace find_test {
namespace {

/// A held item with the family's defaults.
class TestItem final : public find::HeldItem {};

// Checks the organiser by calling CheckPlacement directly, with no pointer input. Build makes an
// organiser whose entries each tie a trigger place, a hidden placed version and a loose item
// together; Drop moves an item and hands it to the organiser. The results are read from which
// objects are active, whether the item still exists and what was logged. Build must run before
// Drop or ItemOf, and the entry index is the position in the placements list, which some tests
// change.
class OrganizerTest : public FindTest {
 protected:
  /// Places 1x1x1 apart along x (trigger boxes of 2), their inactive placed versions, and an item (a 1-unit box)
  /// per place lying far from every place.
  void Build(int count = 3) {
    organizer = Create("Organizer")->AddComponent<find::OrganizerManager>();
    organizer->wrongMarker = Marker();
    organizer->clearCanvas = Create("ClearCanvas");
    organizer->clearCanvas->SetActive(false);
    organizer->fingerUI = Create("Finger");
    // Entry i is named by letter and stands at x = 10 * i, with its item 20 units nearer along z.
    // With boxes of 2 and 1 units, no item touches a place until a test moves it.
    for (int i = 0; i < count; ++i) {
      const std::string name(1, static_cast<char>('A' + i));
      find::PlacementData entry;
      entry.placementObject = Spot(name + "Place", {10.f * i, 0, 0});
      entry.correctObject = After(name + "Placed", {10.f * i, 0, 0});
      entry.dragItem = Item(name, {10.f * i, 0, -20});
      organizer->placements.push_back(entry);
    }
    // One frame lets the new components start while the items still lie at home, before a drop
    // moves them.
    StepFrames(1);
  }
  GameObject* Item(const std::string& name, Vector3 position) {
    GameObject* item = Create(name);
    item->transform().set_position(position);
    item->AddComponent<engine::BoxCollider>();
    item->AddComponent<TestItem>();
    return item;
  }
  // The entry must have a dragItem, since it is dereferenced unchecked.
  GameObject& ItemOf(int i) { return *organizer->placements[i].dragItem; }
  /// Drops item i at `position`.
  void Drop(int i, Vector3 position) {
    ItemOf(i).transform().set_position(position);
    organizer->CheckPlacement(&ItemOf(i));
  }

  find::OrganizerManager* organizer = nullptr;
};

TEST_F(OrganizerTest, ADropIsTestedAgainstTheItemsOwnPlaceByItsBounds) {
  // The item's box reaches 0.5 from its centre and the place's box reaches 1. At x = 1.5 the item
  // spans 1.0 to 2.0 and shares the face at 1.0, which counts as placed; at x = 1.51 it begins at
  // 1.01 and misses.
  struct Case {
    const char* what;
    Vector3 at;
    bool placed;
  };
  // A's place spans [-1, 1] on each axis; B's place stands at x = 10
  for (const Case c : {Case{"no place touched", {0, 0, -20}, false}, Case{"another item's place", {10, 0, 0}, false},
                       Case{"touching its own place at one face", {1.5f, 0, 0}, true},
                       Case{"a gap of 0.01 from its own place", {1.51f, 0, 0}, false},
                       Case{"inside its own place", {0.2f, 0.3f, 0}, true}}) {
    SCOPED_TRACE(c.what);
    Build();
    // Held as a Ref because a correct drop destroys the item; the Ref then tests false, where a
    // plain pointer would dangle.
    Ref<GameObject> item = &ItemOf(0);
    Drop(0, c.at);
    StepFrames(1);
    EXPECT_EQ(organizer->placements[0].correctObject->activeSelf(), c.placed);
    EXPECT_EQ(static_cast<bool>(item), !c.placed) << "a placed item is destroyed";
    EXPECT_EQ(organizer->wrongMarker->activeSelf(), !c.placed);
    if (c.placed) {
      EXPECT_EQ(log.Count("A を APlace に正しく配置しました。"), 1);
    } else {
      EXPECT_EQ(log.Count("A は正しい配置場所にありません。"), 1);
      StepSeconds(0.6);
      EXPECT_PRED2(Near, item->transform().position(), Vector3(0, 0, -20)) << "bounced back";
    }
    // B's entry stays hidden in every case, also when A is dropped right on B's place.
    EXPECT_FALSE(organizer->placements[1].correctObject->activeSelf());
    // Each case builds items with the same names again, so messages left from the last case would
    // spoil the counts of 1.
    log.Clear();
  }
}

TEST_F(OrganizerTest, BrokenEntriesAreLoggedAndSkippedAndAMatchLaterInTheListStillPlaces) {
  Build(1);
  find::PlacementData noCollider;
  noCollider.placementObject = Create("Bare");
  noCollider.correctObject = After("BarePlaced", {});
  // This entry names the same item as the good one, so the search has to go on after its missing
  // collider instead of giving up on the item.
  noCollider.dragItem = &ItemOf(0);
  find::PlacementData noItem;
  noItem.placementObject = Spot("Orphan", {20, 0, 0});
  noItem.correctObject = After("OrphanPlaced", {});
  // Inserting at the front moves the good entry from index 0 to index 2, which is the index used
  // from here on.
  organizer->placements.insert(organizer->placements.begin(), {noCollider, noItem});
  Drop(2, {0, 0, 0});
  EXPECT_EQ(log.Count("CheckPlacement: A または Bare の Collider が見つかりません！"), 1);
  EXPECT_EQ(log.Count("CheckPlacement: placement.dragItem が null です！（Orphan）"), 1);
  EXPECT_TRUE(organizer->placements[2].correctObject->activeSelf());
  EXPECT_FALSE(organizer->placements[0].correctObject->activeSelf());
}

TEST_F(OrganizerTest, PlacingShowsTheCompletedHintAndHidesTheDeletedObjectEachOnlyWhenSet) {
  Build(2);
  GameObject* complete = Create("Complete");
  complete->SetActive(false);
  GameObject* outline = Create("Outline");
  organizer->placements[1].hintUIComplete = complete;
  organizer->placements[1].deleteItem = outline;
  Drop(0, {0, 0, 0});  // neither set: placed all the same
  Drop(1, {10, 0, 0});
  EXPECT_TRUE(organizer->placements[0].correctObject->activeSelf());
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_FALSE(outline->activeSelf());
}

TEST_F(OrganizerTest, TheClearComesOneRealSecondAfterTheLastPlacementWhateverTheTimeScale) {
  Build(3);
  // Scaled time stands still from here, so a clear that waited on it would not come.
  engine::Time::set_timeScale(0);
  Drop(0, {0, 0, 0});
  Drop(1, {10, 0, 0});
  StepSeconds(2);
  EXPECT_FALSE(organizer->clearCanvas->activeSelf()) << "two of three placed";
  Drop(2, {20, 0, 0});
  // The wait is bracketed: nothing at 0.9 s, shown at 1.05 s. The finger goes at the same moment
  // as the canvas appears.
  StepSeconds(0.9);
  EXPECT_FALSE(organizer->clearCanvas->activeSelf());
  EXPECT_TRUE(organizer->fingerUI->activeSelf());
  StepSeconds(0.15);
  EXPECT_TRUE(organizer->clearCanvas->activeSelf());
  EXPECT_FALSE(organizer->fingerUI->activeSelf());
}

TEST_F(OrganizerTest, DropsWithoutAnItemOrWithoutTheDragComponentAreLogged) {
  Build(1);
  organizer->CheckPlacement(nullptr);
  EXPECT_EQ(log.Count("CheckPlacement: droppedObject が null です！"), 1);
  GameObject* stone = Create("Stone");
  // With a collider present, the drag component is the only thing the stone lacks.
  stone->AddComponent<engine::BoxCollider>();
  organizer->CheckPlacement(stone);
  EXPECT_EQ(log.Count("CheckPlacement: Stone に DragItems スクリプトが見つかりません！"), 1);
  EXPECT_TRUE(organizer->wrongMarker->activeSelf());
}

TEST_F(OrganizerTest, AnItemTakesTheHintOfItsFirstEntryAndKeepsItsOwnWithoutOne) {
  Build(1);
  GameObject* first = Create("FirstHint");
  organizer->placements[0].hintUI = first;
  // The copy keeps the same dragItem, so two entries now match the item and the list order decides
  // which hint it gets.
  find::PlacementData again = organizer->placements[0];
  again.hintUI = Create("SecondHint");
  organizer->placements.push_back(again);
  auto* item = ItemOf(0).GetComponent<TestItem>();
  // The item already started during Build, before the hint was set, so the lookup is repeated by
  // hand.
  item->SetupHintUI();
  EXPECT_EQ(item->hintUI.get(), first);
  GameObject* own = Create("OwnHint");
  auto* stranger = Item("Stranger", {50, 0, 0})->GetComponent<TestItem>();
  stranger->hintUI = own;
  StepFrames(1);  // its start looks the label up: no entry
  EXPECT_EQ(stranger->hintUI.get(), own);
  // The items are not children of the organiser and outlive it. The organizer pointer must not be
  // used after this line.
  engine::DestroyImmediate(&organizer->gameObject());
  item->SetupHintUI();
  EXPECT_EQ(item->hintUI.get(), first) << "no organiser: the label is kept";
}

}  // namespace
}  // namespace find_test
