// The card shelves and the shoppers: stocking by tag, the shopper's visit and payment, the register queue, the money
// pile and the shelf's calls.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "games/arcade/common/hold_pose.h"
#include "tests/games/arcade/ombrel/ombrel_rig.h"

namespace ombrel_test {
namespace {

class CardSetTest : public OmbrelTest {
 protected:
  /// A seed whose first integer draw in [1, 9) is `asked`, the shopper's count.
  static std::uint32_t SeedAsking(int asked) {
    // The search reseeds the global generator on each try and leaves it one draw further on when
    // it returns. A caller must pass the result to InitState again, right before the code under
    // test draws.
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
      engine::Random::InitState(seed);
      if (engine::Random::Range(1, 9) == asked) return seed;
    }
    // The function returns a value, so a fatal ASSERT cannot be used here; the failure is recorded
    // and the test runs on with seed 1.
    ADD_FAILURE() << "no seed draws " << asked;
    return 1;
  }
};

TEST_F(CardSetTest, AShelfTakesOnlyItsTagWhileItHasFreePlaces) {
  Build();
  StepFrames(1);
  GameObject* common = Carry("Common", 1)[0];
  // The stack is now the common card at the bottom with legends[0] to legends[4] above it, so the
  // walk down from the top meets all the legends before the common card.
  std::vector<GameObject*> legends = Carry("Legend", 5);
  StepSeconds(0.3);
  WalkInto(kLegendShelf);
  StepSeconds(1);
  ASSERT_EQ(legendShelf->cardStockList.size(), 4u);  // four places
  for (int i = 0; i < 4; ++i) {
    GameObject* card = legendShelf->cardStockList[i].get();
    // Place 0 gets legends[4] and place 3 gets legends[1]; legends[0] finds no free place and
    // stays with the keeper.
    EXPECT_EQ(card, legends[4 - i]);  // the top card first
    EXPECT_EQ(card->transform().parent(), legendShelf->cardSpots[i].get());
    EXPECT_TRUE(Near(card->transform().position(), legendShelf->cardSpots[i]->position(), 1e-3f));
  }
  ASSERT_EQ(keeper->cardStack.size(), 2u);
  EXPECT_EQ(keeper->cardStack[0].get(), common);
  EXPECT_EQ(keeper->cardStack[1].get(), legends[0]);
  StepSeconds(0.3);
  // The remaining legend is now second in the stack, so it settles one step of the shelf's own
  // spacing from the stack point.
  EXPECT_TRUE(Near(legends[0]->transform().localPosition(), {0, 0, legendShelf->verticalDecreasePlayer}));
  EXPECT_TRUE(commonShelf->cardStockList.empty());
}

TEST_F(CardSetTest, AShopperPaysForTheCardsItAskedFor) {
  struct Case {
    int stock, asked, taken;
  };
  // The number taken is the smaller of stock and request: all 8 of 8, but only 2 of the 5 asked
  // for.
  for (const Case c : {Case{8, 8, 8}, Case{2, 5, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.stock << " on the shelf, " << c.asked << " asked");
    // The test framework has already called SetUp once and will call TearDown after the body, so
    // tearing down first keeps the calls paired. Build then refreshes the fixture's pointers.
    TearDown();  // a fresh shop for each case
    SetUp();
    Build();
    StepFrames(1);
    Stock(*commonShelf, "Common", c.stock);
    std::vector<Ref<GameObject>> stocked(commonShelf->cardStockList.begin(), commonShelf->cardStockList.end());
    GameObject* shopper = Shopper(commonShelf->customerPosition->position());
    StepFrames(1);
    // Seeding comes directly before the routine starts, so that its first integer draw is the
    // chosen count.
    engine::Random::InitState(SeedAsking(c.asked));
    // The routine is started by hand here and not by the shelf's own call, so the test raises the
    // flag itself; it must be down again once the shopper has left.
    commonShelf->isCustomerActive = true;
    shoppers->StartRoutine(shoppers->CustomerTakesCards(shopper, commonShelf));
    auto* hold = shopper->GetComponent<arcade::Customer>()->holdSpot.get();
    // No frame is stepped after StartRoutine, so the cards must change hands before the routine
    // first waits.
    EXPECT_EQ(hold->childCount(), c.taken);
    EXPECT_EQ(static_cast<int>(commonShelf->cardStockList.size()), c.stock - c.taken);
    EXPECT_TRUE(arcade::HoldPose::IsOn(shopper->GetComponent<engine::Animator>()));
    // The Ref turns false when the shopper is destroyed, which the raw pointer could not show.
    Ref<GameObject> alive(shopper);
    ASSERT_TRUE(StepUntil([&] { return !alive; }, 20));
    // Payment follows the number asked for, not the number taken: the second case ends with 5
    // money objects for 2 cards.
    EXPECT_EQ(Money(), c.asked);
    EXPECT_EQ(log.Count(CardSet::kLeftLog), 1);
    EXPECT_FALSE(commonShelf->isCustomerActive);
    for (const auto& card : stocked) EXPECT_FALSE(card);  // gone with the shopper
  }
}

TEST_F(CardSetTest, WithOneRegisterTheSecondShopperLooksEverySecond) {
  Build({.registers = 1});
  StepFrames(1);
  Transform* reg = shoppers->registerSpots[0].get();
  GameObject* first = Shopper(reg->position() + Vector3{3, 0, 3});
  GameObject* second = Shopper(reg->position() + Vector3{-3, 0, 3});
  StepFrames(1);
  shoppers->StartRoutine(shoppers->MoveToRegister(first, commonShelf, 1));
  StepFrames(1);
  const float secondStart = Now();
  shoppers->StartRoutine(shoppers->MoveToRegister(second, legendShelf, 1));
  // Being a child of the register is what marks it as occupied, and this holds as soon as the
  // routine starts.
  EXPECT_EQ(first->transform().parent(), reg);
  float detached = -1, taken = -1;
  ASSERT_TRUE(StepUntil([&] {
    // The first shopper's departure is noted before the second is checked, so both times are
    // recorded even if they fall in the same frame.
    if (detached < 0 && first->transform().parent() == nullptr) detached = Now();
    if (second->transform().parent() == reg) {
      taken = Now();
      return true;
    }
    EXPECT_TRUE(second->transform().parent() == nullptr);
    return false;
  }, 10));
  ASSERT_GE(detached, 0);
  EXPECT_LT(detached - secondStart, 1.f);  // the first has paid and left the register before the second looks again
  // The second shopper looks at once, finds the register taken and looks again a second later,
  // although it became free in between.
  EXPECT_NEAR(taken - secondStart, 1.f, 0.02f);
  EXPECT_GT(taken, detached);
}

TEST_F(CardSetTest, APileOfThirteenPutsTheNextObjectInTheSecondLayer) {
  Build();
  StepFrames(1);
  // The fillers are plain children of the money spot, so the new object becomes child 13, counting
  // from 0.
  for (int i = 0; i < 13; ++i) Create("Old" + std::to_string(i), shoppers->moneySpot.get());
  GameObject* shopper = Shopper({0, 0, -10});
  StepFrames(1);
  shoppers->StartRoutine(shoppers->GenerateMoney(shopper, 1));
  StepSeconds(0.3);
  ASSERT_EQ(Money(), 14);
  EXPECT_TRUE(Near(shoppers->moneySpot->GetChild(13)->position(), shoppers->moneySpot->position() + Vector3{1.8f, 0.4f, 1},
                   1e-3f));
  EXPECT_EQ(engine::AudioLog::PlaysOf("purchase").size(), 1u);
}

TEST_F(CardSetTest, AnEmptiedShelfCallsNobodyUntilStockedAgain) {
  Build();
  StepFrames(1);
  Stock(*commonShelf, "Common", 1);
  StepSeconds(2.1);
  EXPECT_EQ(log.Count(CardSet::kCallLog), 1);
  EXPECT_TRUE(commonShelf->isCustomerActive);
  ASSERT_TRUE(StepUntil([&] { return log.Count(CardSet::kLeftLog) == 1; }, 20));
  EXPECT_TRUE(commonShelf->cardStockList.empty());
  // The shelf calls about every 2 s, so this wait covers several chances to call with nothing in
  // stock.
  StepSeconds(6);
  EXPECT_EQ(log.Count(CardSet::kCallLog), 1);
  EXPECT_EQ(shoppers->activeCustomers.size(), 1u);  // kept, never pruned
  Stock(*commonShelf, "Common", 1);
  StepSeconds(2.1);
  EXPECT_EQ(log.Count(CardSet::kCallLog), 2);
}

TEST_F(CardSetTest, NoShopperTemplateCreatesNobodyAndTheShelfTriesAgain) {
  Build({.shopperTemplates = false});
  StepFrames(1);
  Stock(*commonShelf, "Common", 1);
  StepSeconds(2.1);
  EXPECT_EQ(log.Count(TCGCustomerManager::kNoTemplates), 1);
  // The flag must drop when no shopper could be created, or the shelf would take one to be on the
  // way and not call again.
  EXPECT_FALSE(commonShelf->isCustomerActive);
  StepSeconds(2);
  // The call is logged on each attempt, even though nobody appears.
  EXPECT_EQ(log.Count(CardSet::kCallLog), 2);
  EXPECT_EQ(log.Count(TCGCustomerManager::kNoTemplates), 2);
  EXPECT_TRUE(shoppers->activeCustomers.empty());
}

}  // namespace
}  // namespace ombrel_test
