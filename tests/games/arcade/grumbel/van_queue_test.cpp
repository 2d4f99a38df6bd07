// The van and the buyer queue: cooking runs, burger spots, and the sale in which the front buyer takes the
// oldest burger and pays three money objects.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "games/arcade/common/hold_pose.h"
#include "tests/games/arcade/grumbel/grumbel_rig.h"

namespace grumbel_test {
namespace {

class VanQueueTest : public GrumbelTest {
 protected:
  /// Hands `count` cooked patties to the van (the player walks in past its first second).
  void HandCooked(int count) {
    Carry("CookedPatty", count);
    StepSeconds(1.1);
    WalkInto(kVan);
    StepFrames(2);
  }
  int Sold() const { return log.Count("Customer from Spot1 moving to PurchaseSpot"); }
};

TEST_F(VanQueueTest, TheVanTakesOnlyCookedPattiesWithASetSoundFromPitchOne) {
  Build();
  StepFrames(2);
  std::vector<GameObject*> raw = Carry("Patty", 1);
  Carry("CookedPatty", 2);
  StepSeconds(1.1);
  engine::AudioLog::Clear();
  WalkInto(kVan);
  StepSeconds(0.3);
  ASSERT_EQ(player->pattyStack.size(), 1u);
  EXPECT_EQ(player->pattyStack[0].get(), raw[0]);
  const auto sets = engine::AudioLog::PlaysOf("set");
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_NEAR(sets[0].pitch, 1.f, 1e-5f);
  EXPECT_NEAR(sets[1].pitch, 0.9f, 1e-5f);
}

TEST_F(VanQueueTest, WithOneBurgerSpotTheRunEndsAndTheOtherPattiesWaitForTheNextHandOff) {
  Build({.burgerSpots = 1});
  StepFrames(2);
  HandCooked(3);
  ASSERT_TRUE(StepUntil([&] { return van->cookIndicator->activeSelf(); }, 1));
  const float start = engine::Time::time();
  StepUntil([&] { return !van->burgerList.empty(); }, 3);
  EXPECT_NEAR(engine::Time::time() - start, 2.0f, 0.05f);
  StepSeconds(6);
  EXPECT_FALSE(van->isCooking);
  EXPECT_EQ(van->cookedPattyStack.size(), 2u);
  EXPECT_EQ(Sold(), 1);
  EXPECT_EQ(Money(), 3);

  // The next hand-off that moves a patty starts a new run; with one spot it again ends after one burger.
  WalkAway();
  StepSeconds(0.2);
  HandCooked(1);
  StepSeconds(6);
  EXPECT_EQ(van->cookedPattyStack.size(), 2u);
  EXPECT_EQ(Sold(), 2);
  EXPECT_EQ(Money(), 6);
}

TEST_F(VanQueueTest, WithTwoBurgerSpotsEveryPattyIsCookedTwoSecondsApartAndSold) {
  Build({.burgerSpots = 2});
  StepFrames(2);
  HandCooked(3);
  StepSeconds(0.3);
  EXPECT_EQ(van->cookedPattyStack.size(), 2u);  // the first is on the cook spot
  StepSeconds(2);
  EXPECT_EQ(van->cookedPattyStack.size(), 1u);
  StepSeconds(2);
  EXPECT_TRUE(van->cookedPattyStack.empty());
  StepSeconds(6);
  EXPECT_EQ(Sold(), 3);
  EXPECT_EQ(Money(), 9);
  // With a spot free the run keeps polling the pile, so a later hand-off is cooked by the same run.
  EXPECT_TRUE(van->isCooking);
}

TEST_F(VanQueueTest, TheFrontBuyerTakesTheOldestBurgerPaysThreeAndTheQueueMovesUp) {
  Build({.customerSpots = 4});
  StepFrames(2);
  ASSERT_EQ(queue->activeCustomers.size(), 4u);
  const Ref<GameObject> front = queue->activeCustomers[0];
  const Ref<GameObject> second = queue->activeCustomers[1];
  HandCooked(1);
  StepUntil([&] { return !van->burgerList.empty(); }, 3);
  const Ref<GameObject> oldest = van->burgerList[0];
  StepUntil([&] { return Money() == 1; }, 2);

  // The buyer stands on the purchase spot, holding the burger, in the carrying pose.
  EXPECT_TRUE(Near(front->transform().position(), queue->purchaseSpot->position(), 0.05f));
  auto* hold = front->GetComponent<arcade::Customer>()->holdSpot.get();
  EXPECT_EQ(oldest->transform().parent(), hold);
  EXPECT_TRUE(Near(oldest->transform().localPosition(), {0, 0, 0}));
  EXPECT_TRUE(arcade::HoldPose::IsOn(front->GetComponent<engine::Animator>()));
  EXPECT_TRUE(van->burgerList.empty());

  StepSeconds(2);
  EXPECT_FALSE(front);  // removed on its way to the exit, with its burger
  EXPECT_FALSE(oldest);
  EXPECT_EQ(Money(), 3);
  ASSERT_EQ(queue->activeCustomers.size(), 4u);
  EXPECT_EQ(queue->activeCustomers[0], second);
  EXPECT_EQ(second->transform().parent(), queue->customerSpots[0].get());
  EXPECT_TRUE(Near(second->transform().localPosition(), {0, 0, 0}));
  EXPECT_EQ(queue->activeCustomers[3]->transform().parent(), queue->customerSpots[3].get());
  EXPECT_EQ(engine::AudioLog::Count("purchase"), 1);
  for (const char* line : {"Shifting customers...", "Customer 1 moving to Spot 1", "Customer 3 moving to Spot 3",
                           "Added new Customer to Spot 5"})
    EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_FALSE(queue->isPurchasing);
  EXPECT_FALSE(queue->isShifting);
}

TEST_F(VanQueueTest, TheQueueSetUpNamesTheLastSpotTheFourth) {
  Build({.customerSpots = 5});
  StepFrames(1);
  for (const char* line : {"Added Customer to Spot 1", "Added Customer to Spot 3", "Initial Customers List:",
                           "Customer 0 at Spot 1", "Customer 4 at Spot 5"})
    EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_EQ(log.Count("Added Customer to Spot 4"), 2);
  EXPECT_EQ(log.Count("Added Customer to Spot 5"), 0);
}

TEST_F(VanQueueTest, ABuyerWithoutAHoldSpotLeavesTheBurgerReadyAndStaysInFront) {
  Build({.customersHoldGoods = false});
  StepFrames(2);
  const Ref<GameObject> front = queue->activeCustomers[0];
  HandCooked(1);
  StepSeconds(4);
  EXPECT_EQ(van->burgerList.size(), 1u);
  EXPECT_EQ(Money(), 0);
  ASSERT_TRUE(front);
  EXPECT_EQ(queue->activeCustomers[0], front);
  EXPECT_TRUE(Near(front->transform().position(), queue->purchaseSpot->position(), 0.05f));
  EXPECT_FALSE(queue->isPurchasing);
  EXPECT_EQ(log.Count("CustomerManager: Buyer(Clone) has no Customer holdSpot; the burger stays at the van"), 1);
}

TEST_F(VanQueueTest, AQueueWithoutSpotsIsReportedAndABurgerWaitsForNobody) {
  Build({.customerSpots = 0});
  StepFrames(2);
  EXPECT_TRUE(log.Contains("customerSpots is empty"));
  HandCooked(1);
  StepSeconds(4);
  EXPECT_EQ(van->burgerList.size(), 1u);
  EXPECT_EQ(Money(), 0);
  EXPECT_TRUE(queue->activeCustomers.empty());
}

TEST_F(VanQueueTest, ThePlayerCollectsThePaidMoneyOntoItsMoneyStack) {
  Build();
  StepFrames(2);
  HandCooked(1);
  StepUntil([&] { return Money() == 3; }, 5);
  StepSeconds(0.5);
  WalkInto(queue->moneySpot->position() + Vector3{1.8f, 0, 0});
  StepSeconds(0.5);
  EXPECT_GE(player->moneyStack.size(), 1u);
  EXPECT_EQ(Money() + static_cast<int>(player->moneyStack.size()), 3);
}

}  // namespace
}  // namespace grumbel_test
