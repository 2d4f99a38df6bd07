// Vending machines and buyers: restocking into the free slots, what a buyer takes and pays, the mended buyer
// without a Customer, the callers, and an idle stroll that finds no mesh point.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "tests/games/arcade/vending/vending_rig.h"

namespace vending_test {
namespace {

// Exercises the machine's restock trigger and the buyers' manager on a small street built in code.
// Some tests call OnTriggerEnter or start a manager routine by hand, so nobody has to walk;
// another leaves the manager to call a buyer on its own. The tests advance time with the Step
// calls, so a state read straight after a call is what that call did before its first wait. Build
// has to come first in a test, because the machines point at the manager and the loose cans go
// onto the player it creates.
class MachineTest : public VendingTest {};

TEST_F(MachineTest, ElevenCansFillTheNineSlotsTopFirstAndTheBottomTwoStayInTheGrid) {
  Build();
  VendingMachine* machine = Machine("Machine", {0, 0, 5});
  Load(11);
  StepSeconds(0.5);
  // Copied before the hand-off, because the player's own stack shrinks while the machine fills.
  // Index 10 is the can loaded last.
  const std::vector<Ref<GameObject>> carried = player->itemStack;
  machine->OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(machine->itemStockList.size(), 1u);
  // The first can moves inside the trigger call and one more follows per 0.05 s, so the ninth is
  // listed after eight steps, 0.4 s in.
  for (int k = 2; k <= 9; ++k) {
    StepSeconds(0.05);
    EXPECT_EQ(machine->itemStockList.size(), static_cast<std::size_t>(k)) << "after " << (k - 1) << " steps";
  }
  // Gives the last can time to reach its slot before positions are compared, and would also show a
  // tenth can being taken.
  StepSeconds(0.5);
  ASSERT_EQ(machine->itemStockList.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    // Slot 0 gets carried[10] and slot 8 gets carried[2], which leaves carried[0] and carried[1]
    // with the player.
    EXPECT_EQ(machine->itemStockList[i].get(), carried[10 - i].get());  // top first
    EXPECT_EQ(machine->itemSpots[i]->GetChild(0), &carried[10 - i]->transform());
    EXPECT_TRUE(Near(carried[10 - i]->transform().position(), machine->itemSpots[i]->position()));
  }
  ASSERT_EQ(player->itemStack.size(), 2u);
  EXPECT_TRUE(Near(player->itemStack[0]->transform().localPosition(), arcade::StackSlot(arcade::StackLayout::Grid, 0, 0)));
  EXPECT_TRUE(Near(player->itemStack[1]->transform().localPosition(), arcade::StackSlot(arcade::StackLayout::Grid, 1, 0)));
  EXPECT_TRUE(player->playerAnimator->GetBool("isHolding"));

  machine->OnTriggerEnter(*player->GetComponent<engine::CapsuleCollider>());  // full: nothing moves
  StepSeconds(0.3);
  EXPECT_EQ(player->itemStack.size(), 2u);
  EXPECT_TRUE(arcade::HoldPose::IsOn(player->playerAnimator.get()));
}

TEST_F(MachineTest, ABuyerAskingFourOfTwoCansTakesBothAndPaysFourOntoItsOwnMachinesPile) {
  Build();
  VendingMachine* other = Machine("Other", {-6, 0, 5});
  VendingMachine* machine = Machine("Machine", {6, 0, 5});
  Stock(*machine, 2);
  GameObject* buyer = Buyer("Buyer", {6, 0, 0});
  StepFrames(2);
  // The first draw of the buyer's purchase is the number it asks for: pick a seed that asks for 4.
  std::uint32_t seed = 1;
  for (;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(1, 5) == 4) break;
  }
  // The probing draw above has used up the first number, so the same seed is set again. A random
  // draw added between here and the routine would change the amount asked.
  engine::Random::InitState(seed);
  // The cans change hands before the routine's first wait, which is why the next checks need no
  // step in between.
  manager->StartRoutine(manager->CustomerTakesItems(buyer, machine));
  auto* hold = buyer->GetComponent<arcade::Customer>()->holdSpot.get();
  EXPECT_EQ(hold->childCount(), 2);
  EXPECT_TRUE(machine->itemStockList.empty());
  EXPECT_EQ(machine->itemSpots[0]->childCount() + machine->itemSpots[1]->childCount(), 0);  // slots free again
  EXPECT_TRUE(arcade::HoldPose::IsOn(buyer->GetComponent<engine::Animator>()));
  StepSeconds(0.5);
  // The payment follows the number asked, not the number handed over: 4 asked, 2 in stock, 4 paid.
  EXPECT_EQ(machine->moneySpot->childCount(), 4);
  EXPECT_EQ(other->moneySpot->childCount(), 0);
  EXPECT_EQ(log.Count(VendingMachine::kCustomerLeft), 1);
  ASSERT_TRUE(StepUntil([&] { return hold->childCount() == 0; }, 5));  // the cans vanish back at its start
}

TEST_F(MachineTest, ABuyerWithoutACustomerTakesAndPaysNothing) {
  Build();
  VendingMachine* machine = Machine("Machine", {0, 0, 5});
  Stock(*machine, 2);
  // The rig still creates the HoldSpot child, but without a Customer no component refers to it.
  GameObject* buyer = Buyer("Buyer", {0, 0, 0}, /*withCustomer=*/false);
  StepFrames(2);
  manager->StartRoutine(manager->CustomerTakesItems(buyer, machine));
  StepSeconds(1);
  EXPECT_EQ(machine->itemStockList.size(), 2u);
  EXPECT_EQ(machine->itemSpots[0]->childCount(), 1);
  EXPECT_EQ(machine->moneySpot->childCount(), 0);
  EXPECT_FALSE(log.Contains(VendingMachine::kCustomerLeft));
}

TEST_F(MachineTest, AStockedMachineCallsAnIdleBuyerThatWalksOverPaysAndStrollsAgain) {
  Build();
  VendingMachine* machine = Machine("Machine", {0, 0, 6});
  GameObject* buyer = Buyer("Buyer", {0, 0, -2});
  // Strolls of at most 0.5 around the start keep the buyer inside the 0.6 allowed by the distance
  // check at the end.
  manager->idleWalkRadius = 0.5f;
  StepSeconds(3);
  EXPECT_FALSE(machine->isCustomerActive);  // nothing to sell, nobody called
  Stock(*machine, 3);
  ASSERT_TRUE(StepUntil([&] { return manager->customerMovingStatus[buyer]; }, 2.1));
  ASSERT_TRUE(StepUntil([&] { return log.Contains(VendingMachine::kCustomerLeft); }, 10));
  EXPECT_LT(Vector3::Distance(buyer->transform().position(), machine->customerPosition->position()), 0.3f);
  EXPECT_FALSE(machine->isCustomerActive);
  // This test picks no seed, so the amount is only known to be at least one.
  EXPECT_GE(machine->moneySpot->childCount(), 1);
  ASSERT_TRUE(StepUntil([&] { return !manager->customerMovingStatus[buyer]; }, 10));
  EXPECT_LT(Vector3::Distance(buyer->transform().position(), manager->customerStartPositions[buyer]), 0.6f);
  EXPECT_EQ(manager->customerIdleCoroutines.count(buyer), 1u);  // one idle stroll again
  EXPECT_FALSE(arcade::HoldPose::IsOn(buyer->GetComponent<engine::Animator>()));
}

TEST_F(MachineTest, AnIdleStrollWithoutAMeshPointNearbyStaysAndTriesAgain) {
  Build();
  GameObject* buyer = Buyer("Buyer", {0, 0, 0});
  StepFrames(2);
  // Strolls already running would use the real start position. They are stopped and their path
  // dropped, so that the routine started below is the only one that could move the buyer.
  manager->StopAllRoutines();
  buyer->GetComponent<engine::NavMeshAgent>()->ResetPath();
  StepFrames(1);
  manager->customerStartPositions[buyer] = {0, 50, 0};  // far above the floor: no mesh point within 5
  const Vector3 before = buyer->transform().position();
  manager->StartRoutine(manager->CustomerIdleBehavior(buyer));
  StepSeconds(7);
  EXPECT_TRUE(Near(buyer->transform().position(), before, 1e-3f));
  EXPECT_FALSE(buyer->GetComponent<engine::NavMeshAgent>()->hasPath());
}

}  // namespace
}  // namespace vending_test
