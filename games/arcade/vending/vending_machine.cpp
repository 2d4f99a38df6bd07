/*
 * Holds the cans the player hands over and calls buyers to take them. Entering the trigger starts
 * the hand-off into itemStockList; a separate loop sends an idle buyer through the customer
 * manager, whose purchase routine draws from the same list with TakeRandomItems. isCustomerActive
 * holds that loop back from the call until CustomerLeft clears it.
 */
#include "games/arcade/vending/vending_machine.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "games/arcade/common/streak_pitch.h"
#include "games/arcade/vending/vend_customer_manager.h"

namespace vending {

using engine::GameObject;
using engine::Ref;

const arcade::HandOffSettings& VendingMachine::HandOff() const {
  // Built once and shared by all machines, so nothing in it may depend on one machine's fields.
  static const arcade::HandOffSettings settings = [] {
    arcade::HandOffSettings s;
    s.kind = arcade::HandOffKind::Spot;
    s.slotTime = 0.05f;
    s.stepTime = 0.05f;
    s.playerLayout = arcade::StackLayout::Grid;
    s.keepHolding = arcade::KeepHolding::WhenNothingMoved;
    s.refreshPoseAfterMove = true;
    return s;
  }();
  return settings;
}

void VendingMachine::Start() {
  playerController = FindPlayer<VendingPlayerController>("VendingPlayerController", "restocked");
  StartRoutine(CheckForCustomerGeneration());
}

void VendingMachine::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  isInShelfArea = true;
  StartRoutine(TransferItemFromPlayer());
}

void VendingMachine::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) isInShelfArea = false;
}

engine::Routine VendingMachine::TransferItemFromPlayer() { co_await TransferFromPlayer(playerController); }

void VendingMachine::PlaySetSound() {
  arcade::StreakPitch::StationSet(1.5f).Play(audioSource.get(), pattySetSound.get(), lastSetTime, pitch, setStreak);
}

engine::Routine VendingMachine::CheckForCustomerGeneration() {
  while (true) {
    co_await engine::Seconds(kCallInterval);
    if (isCustomerActive || !HasItems() || !customerManager) continue;
    const std::vector<GameObject*> idle = customerManager->GetIdleCustomers();
    // An empty list has no index to draw. Otherwise the upper bound is excluded, so 3 buyers give
    // 0 to 2.
    if (idle.empty()) continue;
    customerManager->SendCustomerToVendingMachine(idle[engine::Random::Range(0, static_cast<int>(idle.size()))],
                                                  this);
    isCustomerActive = true;
  }
}

bool VendingMachine::HasItems() {
  // Drops destroyed cans before the test, so asking also edits the stock.
  arcade::PruneDead(itemStockList);
  return !itemStockList.empty();
}

std::vector<Ref<GameObject>> VendingMachine::TakeRandomItems(int count) {
  std::vector<Ref<GameObject>> taken;
  arcade::PruneDead(itemStockList);
  for (int i = 0; i < count && !itemStockList.empty(); ++i) {
    // The bound is taken anew each turn because the list shrinks: count 4 on a stock of 2 ends
    // after 2 draws.
    const int at = engine::Random::Range(0, static_cast<int>(itemStockList.size()));
    taken.push_back(itemStockList[at]);
    itemStockList.erase(itemStockList.begin() + at);
  }
  return taken;
}

void VendingMachine::CustomerLeft() {
  engine::Log::Info(kCustomerLeft);
  isCustomerActive = false;
}

void VendingMachine::AddItem(GameObject* item) {
  // Only the stock list changes here; the item is not put into a slot.
  if (item) itemStockList.push_back(item);
}

ENGINE_REGISTER_COMPONENT(VendingMachine)

}  // namespace vending
