// The station hand-off: one item every step from the top, other tags left with the player, the re-lay and the
// pose, spot stations that fill up, and walks that meet a stack changed under them.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "games/arcade/common/hold_pose.h"
#include "games/arcade/common/stack_hand_off.h"
#include "games/arcade/common/streak_pitch.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace arcade_test {
namespace {

using arcade::CarryStackSettings;
using arcade::HandOffSettings;
using arcade::HoldPose;

/// A station of either kind with its tag, rows and destinations set by the test.
class TestStation final : public arcade::StackHandOff {
 public:
  std::string tag = "Patty";
  // Points at rows with static storage, so a test can swap in other rules after the station is
  // built and HandOff() follows at its next call.
  const HandOffSettings* rules = &rows::RaisedPile();
  Ref<Transform> point;
  std::vector<Ref<GameObject>> pile;
  std::vector<Ref<Transform>> spots;
  std::vector<Ref<GameObject>> stock;
  Ref<arcade::CarryStackPlayer> player;
  Ref<engine::AudioSource> audioSource;
  engine::AudioClip* clip = nullptr;
  // From these defaults a set played within the first second counts as a continuation and drops
  // the pitch from 1 to 0.9, so a test that expects 1.5 first must wait that second out.
  float lastSetTime = 0, pitch = 1;
  int setStreak = 0;
  // lastMoved starts at -1 so that a walk that moved nothing, which reports 0, can be told from a
  // walk that never reached its follow-up.
  int followUps = 0, lastMoved = -1;

  // The walk empties the player set by the test, not the collider that entered. Every entry starts
  // another routine, even while an earlier one is still running.
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag("Player")) StartRoutine(TransferFromPlayer(player));
  }
  void PlaySetSound() override {
    arcade::StreakPitch::StationSet(1.5f).Play(audioSource.get(), clip, lastSetTime, pitch, setStreak);
  }

 protected:
  const HandOffSettings& HandOff() const override { return *rules; }
  std::string_view HandOffTag() const override { return tag; }
  Transform* PilePoint() const override { return point.get(); }
  std::vector<Ref<GameObject>>* Pile() override { return &pile; }
  const std::vector<Ref<Transform>>* Spots() const override { return &spots; }
  std::vector<Ref<GameObject>>* Stock() override { return &stock; }
  void OnTransferred(arcade::CarryStackPlayer&, int moved) override {
    ++followUps;
    lastMoved = moved;
  }
};

class StackHandOffTest : public ArcadeTest {
 protected:
  /// A station whose trigger is a 2 x 2 x 2 box at `at`.
  TestStation* Station(arcade::CarryStackPlayer& p, Vector3 at = {6, 1, 0}) {
    GameObject* g = Create("Station");
    g->transform().set_position(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // At the default position the box spans x 5 to 7, y 0 to 2 and z -1 to 1, so a player moved to
    // (6, 0, 0) stands in it and one sent back to the origin is out of it.
    box->size = {2, 2, 2};
    GameObject* pilePoint = Create("Pile", &g->transform());
    auto* s = g->AddComponent<TestStation>();
    s->point = &pilePoint->transform();
    s->player = &p;
    s->audioSource = g->AddComponent<engine::AudioSource>();
    s->clip = setSound_.get();
    return s;
  }
  // Each item goes on top of the ones before, so the order of the calls is the order of the stack
  // from the bottom up.
  GameObject* Carry(TestCarrier& p, const std::string& name, const std::string& tag) {
    GameObject* g = Body(name, tag, p.transform().position() + Vector3{0, 5, 0}, 0.2f);
    p.StackItem(g);
    return g;
  }
  // Only moves the player. The trigger is noticed when the world steps, so a check right after
  // this call would still see the old state.
  void Enter(TestCarrier& p, Vector3 at = {6, 0, 0}) { p.transform().set_position(at); }
};

// The stack is raw, cooked, raw from the bottom. The walk takes the top one, passes over the
// cooked one because its tag differs, then takes the bottom one, so the pile holds them in reverse
// order.
TEST_F(StackHandOffTest, TheStationTakesItsTagFromTheTopOneEveryStepAndLeavesTheRest) {
  TestCarrier* player = Carrier(rows::DownColumn());
  GameObject* bottom = Carry(*player, "RawBottom", "Patty");
  GameObject* cooked = Carry(*player, "Cooked", "CookedPatty");
  GameObject* top = Carry(*player, "RawTop", "Patty");
  TestStation* grill = Station(*player);
  StepSeconds(1.2);  // past the first second, whose sets would continue from the field default pitch
  // Drops what was logged while the stack was built, so the plays read below belong to the
  // hand-off.
  engine::AudioLog::Clear();

  Enter(*player);
  StepFrames(2);
  ASSERT_EQ(grill->pile.size(), 1u);
  EXPECT_EQ(grill->pile[0].get(), top);
  // One hand-off step is 0.05 s, enough for exactly one more item.
  StepSeconds(0.05);
  ASSERT_EQ(grill->pile.size(), 2u);
  EXPECT_EQ(grill->pile[1].get(), bottom);
  StepSeconds(0.4);

  ASSERT_EQ(player->items.size(), 1u);
  EXPECT_EQ(player->items[0].get(), cooked);
  // The cooked item sat in slot 1. With the one below it gone it must be laid again at slot 0,
  // both in position and in sibling order.
  EXPECT_TRUE(Near(cooked->transform().localPosition(), {0, 0, 0}));
  EXPECT_EQ(cooked->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(top->transform().parent(), grill->point.get());
  // Pile slots lie 0.002 apart, so the second item rests at 1 * 0.002. The overshoot of 0.004 is
  // only a point passed on the way.
  EXPECT_TRUE(Near(bottom->transform().localPosition(), {0, 0.002f, 0}));
  const auto sets = engine::AudioLog::PlaysOf("set");
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_NEAR(sets[0].pitch, 1.5f, 1e-5f);
  EXPECT_NEAR(sets[1].pitch, 1.4f, 1e-5f);
  // The tolerance allows for waits that end on a frame boundary and not exactly at 0.05 s.
  EXPECT_NEAR(sets[1].time - sets[0].time, 0.05f, 0.02f);
  EXPECT_EQ(grill->followUps, 1);
  // The follow-up runs once for the whole walk and gets the number moved, not one call for each
  // item.
  EXPECT_EQ(grill->lastMoved, 2);
  EXPECT_TRUE(HoldPose::IsOn(player->playerAnimator.get()));
}

// The follow-up must not depend on something having moved, so a station may rely on it after every
// visit.
TEST_F(StackHandOffTest, NothingOfTheTagMovesNothingAndPlaysNothingButTheFollowUpStillRuns) {
  TestCarrier* player = Carrier(rows::DownColumn());
  GameObject* cooked = Carry(*player, "Cooked", "CookedPatty");
  TestStation* grill = Station(*player);
  StepSeconds(0.4);
  Enter(*player);
  StepSeconds(0.3);
  EXPECT_TRUE(grill->pile.empty());
  EXPECT_EQ(player->items[0].get(), cooked);
  EXPECT_EQ(engine::AudioLog::Count("set"), 0);
  EXPECT_EQ(grill->followUps, 1);
  EXPECT_EQ(grill->lastMoved, 0);
}

// Covers a row that drops the holding pose when empty and one that keeps it. The expected value is
// read from the row, while the animator state is Idle in both cases.
TEST_F(StackHandOffTest, AnEmptiedPlayerGetsItsEmptyPoseAndIdle) {
  for (const CarryStackSettings* rules : {&rows::DownColumn(), &rows::LoadedGrid()}) {
    TestCarrier* player = Carrier(*rules);
    Carry(*player, "Item", rules->itemTags[0]);
    TestStation* station = Station(*player);
    station->tag = rules->itemTags[0];
    StepSeconds(0.4);
    Enter(*player);
    StepSeconds(0.3);
    EXPECT_TRUE(player->items.empty());
    EXPECT_EQ(HoldPose::IsOn(player->playerAnimator.get()), rules->poseWhenEmpty);
    EXPECT_EQ(player->playerAnimator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    // The next round builds its station in the same place, where this player still stands. Both
    // objects have to be gone at once, or the old pair would take part in the new round.
    engine::DestroyImmediate(&player->gameObject());
    engine::DestroyImmediate(&station->gameObject());
  }
}

// Three cans meet two spots: the top one takes spot 0, the middle one spot 1, and the walk ends
// with the bottom one still carried.
TEST_F(StackHandOffTest, ASpotStationFillsItsFreeSpotsAndTheRestStaysInHand) {
  TestCarrier* player = Carrier(rows::LoadedGrid());
  GameObject* bottom = Carry(*player, "Can0", "Can");
  GameObject* middle = Carry(*player, "Can1", "Can");
  GameObject* top = Carry(*player, "Can2", "Can");
  TestStation* machine = Station(*player);
  machine->tag = "Can";
  machine->rules = &rows::GridSpots();
  for (int i = 0; i < 2; ++i) {
    GameObject* spot = Create("Spot" + std::to_string(i), &machine->transform());
    spot->transform().set_localPosition({-0.5f + i, 1, 0});
    // The quarter turn makes the rotation check below meaningful, since an item has to take over
    // its spot's rotation to pass.
    spot->transform().set_localRotation(engine::Quaternion::Euler(0, 90, 0));
    machine->spots.push_back(&spot->transform());
  }
  StepSeconds(0.4);
  Enter(*player);
  StepSeconds(0.4);

  // Items placed on spots are recorded in the stock, not in the pile.
  ASSERT_EQ(machine->stock.size(), 2u);
  EXPECT_EQ(top->transform().parent(), machine->spots[0].get());
  EXPECT_EQ(middle->transform().parent(), machine->spots[1].get());
  EXPECT_TRUE(Near(top->transform().position(), machine->spots[0]->position()));
  EXPECT_LT(engine::Quaternion::Angle(middle->transform().rotation(), machine->spots[1]->rotation()), 0.1f);
  ASSERT_EQ(player->items.size(), 1u);
  EXPECT_EQ(player->items[0].get(), bottom);
  EXPECT_TRUE(player->playerAnimator->GetBool("isHolding"));
}

// The bus hits while the walk is between two items, so the stack is emptied under a routine that
// still means to take from it. Each can must end either on the pile or loose in the world, never
// in both.
TEST_F(StackHandOffTest, AHitThatThrowsItemsOffMidWalkLeavesThemOffTheStation) {
  TestCarrier* player = Carrier(rows::LoadedGrid());
  player->playerCollider = player->GetComponent<engine::CapsuleCollider>();
  std::vector<GameObject*> cans;
  for (int i = 0; i < 4; ++i) cans.push_back(Carry(*player, "Can" + std::to_string(i), "Can"));
  TestStation* station = Station(*player);
  station->tag = "Can";
  StepSeconds(0.4);
  Enter(*player);
  StepFrames(2);
  ASSERT_EQ(station->pile.size(), 1u);

  GameObject* bus = Body("Bus", "Bus", player->transform().position() + Vector3{0.9f, 1, 0}, 1);
  bus->GetComponent<engine::Rigidbody>()->isKinematic = true;
  // Long enough for the slow motion to end and for the walk to wake up again and find the stack
  // empty.
  StepSeconds(2);

  EXPECT_TRUE(player->items.empty());
  // One can was taken before the bus appeared, and a second may leave before the hit is handled,
  // so both counts are right.
  const std::size_t taken = station->pile.size();
  EXPECT_GE(taken, 1u);
  EXPECT_LE(taken, 2u);
  int thrown = 0;
  for (GameObject* can : cans) {
    if (arcade::IndexOfItem(station->pile, can) >= 0) {
      EXPECT_EQ(can->transform().parent(), station->point.get());
    } else {
      EXPECT_EQ(can->transform().parent(), nullptr) << can->name();
      ++thrown;
    }
  }
  EXPECT_EQ(thrown + static_cast<int>(taken), 4);
  // The walk must look at the stack afresh after each wait. Holding on to an item from before the
  // hit would show up as this message.
  EXPECT_FALSE(log.Contains("destroyed or was never set"));
}

// The player steps out and back in while the first walk still has items to take, so two routines
// draw from the same stack. Six items must give six different pile entries, whichever walk took
// them.
TEST_F(StackHandOffTest, TwoWalksOverOneStackTakeEveryItemOnce) {
  TestCarrier* player = Carrier(rows::DownColumn());
  for (int i = 0; i < 6; ++i) Carry(*player, "Patty" + std::to_string(i), "Patty");
  TestStation* grill = Station(*player);
  StepSeconds(0.4);
  Enter(*player);
  StepFrames(3);
  // The player has to leave the box first, because a new entry is only reported after an exit.
  Enter(*player, {0, 0, 0});
  StepFrames(3);
  Enter(*player);
  StepSeconds(1);

  // Two follow-ups prove that both walks ran to their end and that the second was not simply
  // ignored.
  EXPECT_EQ(grill->followUps, 2);
  ASSERT_EQ(grill->pile.size(), 6u);
  for (std::size_t i = 0; i < grill->pile.size(); ++i)
    for (std::size_t j = i + 1; j < grill->pile.size(); ++j) EXPECT_NE(grill->pile[i].get(), grill->pile[j].get());
  EXPECT_TRUE(player->items.empty());
}

// Packs and other items are counted separately. Common, Rare and Epic are others 0, 1 and 2, at z
// 0, 0.004 and 0.008; the two packs are 0 and 1, at y 0 and -0.002. One shared count would put
// Rare at 0.008.
TEST_F(StackHandOffTest, ThePackTableRelaysPacksDownAndCardsForwardEachCountedFromTheBottom) {
  std::vector<Ref<GameObject>> stack;
  for (const char* tag : {"Common", "CardPack", "Rare", "CardPack", "Epic"}) stack.push_back(Body(tag, tag, {}));
  const std::vector<Vector3> slots = arcade::PacksAndOthersSlots(stack, "CardPack", 0.002f, 0.004f);
  const Vector3 expected[] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0.004f}, {0, -0.002f, 0}, {0, 0, 0.008f}};
  ASSERT_EQ(slots.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(slots[i], expected[i])) << i;
}

}  // namespace
}  // namespace arcade_test
