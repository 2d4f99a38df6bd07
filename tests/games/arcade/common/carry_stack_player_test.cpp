// The carry-stack player: pick-up by tag on contact, the stack layout of every member, the money column, the pose
// and the pick-up pitch streak.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "games/arcade/common/hold_pose.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace arcade_test {
namespace {

using arcade::CarryStackSettings;
using arcade::HoldPose;
using engine::Quaternion;

class CarryStackPlayerTest : public ArcadeTest {};

// True only when both hold: the collider is off and the body is kinematic. Neither component is
// checked for null, so pass only objects that have both, as those made by Body do.
bool Carried(GameObject& g) {
  return !g.GetComponent<engine::Collider>()->enabled() && g.GetComponent<engine::Rigidbody>()->isKinematic;
}

TEST_F(CarryStackPlayerTest, ContactStacksTheMemberTagsAndMoneyAndIgnoresTheRest) {
  Floor();
  TestCarrier* player = Carrier(rows::DownColumn());
  // The five bodies stand within 0.5 of the player's axis, the capsule's radius, so they are
  // touched without anything having to move.
  GameObject* first = Body("Patty1", "Patty", {-0.3f, 1, 0});
  GameObject* second = Body("Patty2", "Patty", {0.3f, 1, 0});
  GameObject* coin = Body("Money1", "Money", {0, 0.4f, 0.2f});
  GameObject* cooked = Body("Cooked", "CookedPatty", {0, 1.6f, -0.2f});
  GameObject* rock = Body("Rock", "Untagged", {0, 1.2f, 0.3f});
  StepFrames(3);

  ASSERT_EQ(player->items.size(), 2u);
  // Both patties may be touched in the same step, so the test asks only that each is in the list,
  // not in which order.
  EXPECT_GE(arcade::IndexOfItem(player->items, first), 0);
  EXPECT_GE(arcade::IndexOfItem(player->items, second), 0);
  ASSERT_EQ(player->moneyStack.size(), 1u);
  EXPECT_EQ(player->moneyStack[0].get(), coin);
  for (GameObject* g : {first, second}) {
    EXPECT_EQ(g->transform().parent(), player->itemPoint.get());
    EXPECT_TRUE(Carried(*g));
  }
  EXPECT_EQ(coin->transform().parent(), player->moneyStackPoint.get());
  EXPECT_TRUE(Carried(*coin));
  // Cooked patties are no pick-up tag of this row: a member hands them over its own way.
  for (GameObject* g : {cooked, rock}) {
    // Body creates its objects without a parent, so a null parent here means the player never took
    // them.
    EXPECT_EQ(g->transform().parent(), nullptr) << g->name();
    EXPECT_FALSE(Carried(*g)) << g->name();
  }
  EXPECT_TRUE(HoldPose::IsOn(player->playerAnimator.get()));
}

struct LayoutCase {
  const char* member;
  // A function rather than a reference, so the row is fetched when the test runs and not while the
  // parameter list is being built.
  const CarryStackSettings& (*rules)();
  const char* tag;
  int count;             // items stacked
  int index;             // the one checked
  Vector3 slot;          // its resting place under the stack point
  Vector3 euler;         // its local rotation
  Vector3 overshotSlot;  // where it is when the first 0.1 s tween ends
};

class StackLayoutTest : public ArcadeTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StackLayoutTest, ItemsFlyPastTheirSlotAndSettleInTheMemberLayout) {
  const LayoutCase& c = GetParam();
  TestCarrier* player = Carrier(c.rules());
  StepFrames(1);
  engine::Time::set_timeScale(1);  // the fast rows start at 1.5; the layout is timed at 1
  std::vector<GameObject*> items;
  for (int i = 0; i < c.count; ++i) {
    // Placed well out of the player's reach: StackItem alone puts them on the stack, in loop
    // order, so the list index equals i.
    items.push_back(Body("Item" + std::to_string(i), c.tag, {5.f + i, 1, 5}));
    player->StackItem(items.back());
  }
  // Where index is not the last one, as with 4 of 6, the case also shows that items stacked later
  // leave an earlier slot alone.
  Transform& checked = items[c.index]->transform();
  StepFrames(6);  // 0.1 s: the first leg of the move
  // The tolerance has to stay below the smallest overshoot. In the down column that is 0.004
  // (-0.012 against -0.008), so 0.002 still tells flying past the slot from having arrived.
  EXPECT_TRUE(Near(checked.localPosition(), c.overshotSlot, 2e-3f))
      << c.member << " mid-flight at " << checked.localPosition().ToString();
  StepSeconds(0.3);
  EXPECT_TRUE(Near(checked.localPosition(), c.slot)) << c.member << " at " << checked.localPosition().ToString();
  // Compared by the angle between the rotations, because different Euler triples can describe the
  // same turn.
  EXPECT_LT(Quaternion::Angle(checked.localRotation(), Quaternion::Euler(c.euler)), 0.01f) << c.member;
}

// Columns move 0.002 per item, so index 4 rests at 4 * 0.002 = 0.008 from the stack point,
// downward or upward by row. The grid values fit layers of nine, three wide: index 4 is column 1
// of row 1, index 9 opens the second layer at height 0.6, and index 11 = 9 + 2 is column 2 of that
// layer, x = 1. The member text becomes part of the test name, so it must be unique and
// alphanumeric; hence LoadedGridRow beside LoadedGrid.
INSTANTIATE_TEST_SUITE_P(
    EveryMember, StackLayoutTest,
    ::testing::Values(
        LayoutCase{"DownColumn", &rows::DownColumn, "Patty", 5, 4, {0, -0.008f, 0}, {0, 0, 180},
                   {0, -0.012f, 0}},
        LayoutCase{"UpColumn", &rows::UpColumn, "Animal", 5, 4, {0, 0.008f, 0}, {0, 90, 0},
                   {0, 10.008f, 0}},
        LayoutCase{"LoadedGrid", &rows::LoadedGrid, "Can", 10, 9, {0, 0.6f, 0}, {0, 0, 0},
                   {0, 0.61f, 0}},
        LayoutCase{"LoadedGridRow", &rows::LoadedGrid, "Can", 6, 4, {0.5f, 0, -0.4f}, {0, 0, 0},
                   {0.5f, 0.01f, -0.4f}},
        LayoutCase{"TwoTagUpColumn", &rows::TwoTagUpColumn, "Garbage", 3, 2, {0, 0.004f, 0}, {0, 90, 0},
                   {0, 10.004f, 0}},
        LayoutCase{"SteepFastBodyGrid", &rows::SteepFastBodyGrid, "Can", 12, 11, {1, 0.6f, 0}, {0, 0, 0},
                   {1, 0.61f, 0}},
        LayoutCase{"ForwardColumnPack", &rows::ForwardColumn, "CardPack", 3, 2, {0, 0, 0.004f}, {90, 0, 180},
                   {0, 0, 0.008f}},
        LayoutCase{"ForwardColumnCard", &rows::ForwardColumn, "Rare", 2, 1, {0, 0, 0.002f}, {0, 0, 180},
                   {0, 0, 0.006f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.member); });

TEST_F(CarryStackPlayerTest, MoneyGrowsDownwardAndNeverChangesThePose) {
  TestCarrier* player = Carrier(rows::DownColumn());
  std::vector<GameObject*> coins;
  for (int i = 0; i < 3; ++i) {
    coins.push_back(Body("Coin" + std::to_string(i), "Money", {4, 1, 4}));
    player->StackMoney(coins.back());
  }
  StepSeconds(0.4);
  // Each coin lies 0.01 below the one before, so index 2 rests at -0.02.
  EXPECT_TRUE(Near(coins[2]->transform().localPosition(), {0, -0.02f, 0}));
  EXPECT_FALSE(HoldPose::IsOn(player->playerAnimator.get()));
  player->StackItem(Body("Patty", "Patty", {4, 1, 4}));
  // No frame is stepped in between: stacking the first item must switch the pose on within the
  // call itself.
  EXPECT_TRUE(HoldPose::IsOn(player->playerAnimator.get()));
}

TEST_F(CarryStackPlayerTest, EmptiedStackDropsThePoseExceptForMembersThatAlwaysLookLoaded) {
  for (const CarryStackSettings* rules : {&rows::DownColumn(), &rows::LoadedGrid()}) {
    TestCarrier* player = Carrier(*rules);
    player->StackItem(Body("Item", rules->itemTags[0], {3, 1, 3}));
    StepFrames(2);
    // Clearing the list directly bypasses the player's own removal, so RefreshPose has to be
    // called to bring the pose in line.
    player->items.clear();
    player->RefreshPose();
    StepFrames(2);
    EXPECT_EQ(HoldPose::IsOn(player->playerAnimator.get()), rules->poseWhenEmpty) << rules->itemTags[0];
    // Layer 0 has only Idle and Walk; the pose must not disturb it, whichever way it ends up.
    EXPECT_EQ(player->playerAnimator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    // The next pass puts its player at the same spot, so this one has to be gone at once rather
    // than at the end of a frame.
    engine::DestroyImmediate(&player->gameObject());
  }
}

TEST_F(CarryStackPlayerTest, PickUpPitchClimbsWithinASecondAndStartsOverAfterAPause) {
  Floor();
  TestCarrier* player = Carrier(rows::DownColumn());
  // Within the first second the streak continues from the field default, pitch 1.
  Body("Early", "Patty", {0, 1, 0});
  // Longer than the one second that keeps a streak alive, so the next pick-up starts over.
  StepSeconds(1.5);
  for (int i = 0; i < 3; ++i) {
    Body("Patty" + std::to_string(i), "Patty", {0, 1, 0.1f * i});
    StepSeconds(0.2);
  }
  StepSeconds(1.2);
  Body("Late", "Patty", {0, 1, 0});
  StepFrames(3);
  const std::vector<float> pitches = Pitches("pick");
  ASSERT_EQ(pitches.size(), 5u);
  // Early continues from 1 to 1.1. After the 1.5 s pause the streak restarts at 0.5 and climbs 0.1
  // per pick-up, 0.2 s apart, to 0.7. Late comes about 1.4 s after the last of those and is back
  // at 0.5.
  const float expected[] = {1.1f, 0.5f, 0.6f, 0.7f, 0.5f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << "play " << i;
  EXPECT_EQ(player->items.size(), 5u);
}

TEST_F(CarryStackPlayerTest, RemoveAndSlideChecksTheIndexAndClosesTheGap) {
  TestCarrier* player = Carrier(rows::DownColumn());
  GameObject* a = Body("A", "Patty", {3, 1, 3});
  GameObject* b = Body("B", "Patty", {3, 1, 3});
  GameObject* c = Body("C", "Patty", {3, 1, 3});
  for (GameObject* g : {a, b, c}) player->StackItem(g);
  StepSeconds(0.4);

  // With three items the valid indices are 0 to 2, so this tries one past the end and one before
  // the start. Both must log and leave the list as it was.
  player->RemoveAndSlide(3);
  player->RemoveAndSlide(-1);
  EXPECT_EQ(log.Count("Invalid index: 3. Stack count: 3"), 1);
  EXPECT_EQ(log.Count("Invalid index: -1. Stack count: 3"), 1);
  EXPECT_EQ(player->items.size(), 3u);

  // The Ref turns false once its object is destroyed, which the raw pointer b could not show.
  Ref<GameObject> removed(b);
  player->RemoveAndSlide(1);
  StepSeconds(0.3);
  EXPECT_FALSE(removed);
  ASSERT_EQ(player->items.size(), 2u);
  EXPECT_EQ(player->items[1].get(), c);
  // C moved from index 2 (-0.004) to index 1 (-0.002).
  EXPECT_TRUE(Near(c->transform().localPosition(), {0, -0.002f, 0}));
  // Two calls without a frame between them: the list closes up at once, so the second call finds C
  // at index 0.
  player->RemoveAndSlide(0);
  player->RemoveAndSlide(0);
  EXPECT_TRUE(player->items.empty());
  EXPECT_FALSE(HoldPose::IsOn(player->playerAnimator.get()));
}

TEST_F(CarryStackPlayerTest, RemoveAndSlideMoneyLogsEachStep) {
  TestCarrier* player = Carrier(rows::TwoTagUpColumn());
  for (int i = 0; i < 3; ++i) player->StackMoney(Body("Coin" + std::to_string(i), "Money", {2, 1, 2}));
  StepSeconds(0.4);
  player->RemoveAndSlideMoney(7);
  EXPECT_EQ(log.Count("Invalid index: 7. Stack count: 3"), 1);
  player->RemoveAndSlideMoney(0);
  StepSeconds(0.3);
  EXPECT_EQ(log.Count("Removed Money at index 0. Remaining stack count: 2"), 1);
  // Coin1 drops to index 0 and Coin2 to index 1, one money step of -0.01. Money grows downward in
  // this row too, although its items stack upward.
  EXPECT_EQ(log.Count("Moved Money Coin1 to (0.00, 0.00, 0.00)"), 1);
  EXPECT_EQ(log.Count("Moved Money Coin2 to (0.00, -0.01, 0.00)"), 1);
}

}  // namespace
}  // namespace arcade_test
