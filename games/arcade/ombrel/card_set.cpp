/*
 * Runs a shelf from two sides that meet in cardStockList: the keeper's visit fills it through the
 * base class hand-off, while a timer routine begun in Start calls shoppers who empty it.
 * GenerateCustomer raises isCustomerActive once the manager has accepted the call, the shopper's
 * routine takes stock through TakeRandomCards, and CustomerLeft lowers the flag so that a later
 * tick can call again.
 */
#include "games/arcade/ombrel/card_set.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "games/arcade/common/streak_pitch.h"
#include "games/arcade/ombrel/tcg_customer_manager.h"

namespace ombrel {

using engine::GameObject;
using engine::Ref;

namespace {

constexpr const char* kPlayerTag = "Player";

arcade::HandOffSettings MakeHandOff() {
  arcade::HandOffSettings s;
  s.kind = arcade::HandOffKind::Spot;
  s.slotTime = 0.1f;
  s.stepTime = 0.1f;
  s.playerLayout = arcade::StackLayout::ColumnForward;
  s.keepHolding = arcade::KeepHolding::WhenNothingMoved;
  s.refreshPoseAfterMove = true;
  return s;
}

}  // namespace

const arcade::HandOffSettings& CardSet::HandOff() const {
  // Built on the first call and shared by every shelf, so these settings must not depend on the
  // fields of one shelf.
  static const arcade::HandOffSettings s = MakeHandOff();
  return s;
}

void CardSet::Start() {
  playerController = FindPlayer<TCGPlayerController>("TCGPlayerController");
  StartRoutine(CallCustomers());
}

void CardSet::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  isInShelfArea = true;
  StartRoutine(TransferCardFromPlayer());
}

void CardSet::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(kPlayerTag)) isInShelfArea = false;
}

engine::Routine CardSet::TransferCardFromPlayer() { co_await TransferFromPlayer(playerController); }

void CardSet::PlaySetSound() {
  arcade::StreakPitch::StationSet(1.5f).Play(audioSource.get(), pattySetSound.get(), lastSetTime, pitch, setStreak);
}

engine::Routine CardSet::CallCustomers() {
  while (true) {
    co_await engine::Seconds(kCallInterval);
    arcade::PruneDead(cardStockList);
    if (!isCustomerActive && !cardStockList.empty()) GenerateCustomer();
  }
}

void CardSet::GenerateCustomer() {
  // This method is public and can be called outside the timer, so it repeats the pruning and both
  // checks instead of relying on CallCustomers.
  arcade::PruneDead(cardStockList);
  if (isCustomerActive || cardStockList.empty()) return;
  engine::Log::Info(kCallLog);
  if (!customerManager) {
    engine::Log::Warning(name() + ": customerManager is not set; no shopper comes");
    return;
  }
  // Marked only when somebody was created, so a failed call is tried again at the next tick.
  if (customerManager->SpawnCustomer(this)) isCustomerActive = true;
}

void CardSet::CustomerLeft() {
  engine::Log::Info(kLeftLog);
  isCustomerActive = false;
}

std::vector<Ref<GameObject>> CardSet::TakeRandomCards(int count) {
  std::vector<Ref<GameObject>> taken;
  arcade::PruneDead(cardStockList);
  for (int i = 0; i < count && !cardStockList.empty(); ++i) {
    // The upper bound is exclusive, so the index is valid. Erasing after each pick keeps a card
    // from being taken twice: with 3 cards in stock and a count of 8, the loop ends after 3.
    const int at = engine::Random::Range(0, static_cast<int>(cardStockList.size()));
    taken.push_back(cardStockList[at]);
    cardStockList.erase(cardStockList.begin() + at);
  }
  return taken;
}

ENGINE_REGISTER_COMPONENT(CardSet)

}  // namespace ombrel
