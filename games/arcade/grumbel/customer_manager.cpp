/*
 * Sells burgers through a chain of routines over one shared list, activeCustomers, whose order is
 * the queue order. TryStartPurchase is the gate; PurchaseProcess then awaits the payment, the
 * queue shift and, through the shift, the refill, so a completed sale tries the next one only
 * after the queue has closed up. The flags isPurchasing and isShifting keep two sales from
 * overlapping. List positions are paired with customerSpots by index during a shift.
 */
#include "games/arcade/grumbel/customer_manager.h"

#include "engine/animation/animator.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "games/arcade/common/hold_pose.h"
#include "games/arcade/common/money_pile.h"
#include "games/arcade/grumbel/bbq_van.h"

namespace grumbel {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
namespace Tweens = engine::Tweens;

namespace {

void PlayOn(GameObject& buyer, const char* state) {
  if (auto* animator = buyer.GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

// Starts the tween and returns at once, so the caller has to wait for the walk itself. The goal is
// read once; a spot that moves later is not followed.
void WalkTo(GameObject& buyer, const Transform& spot, float duration) {
  PlayOn(buyer, "Walk");
  buyer.transform().LookAt(spot.position());
  Tweens::Move(buyer.transform(), spot.position(), duration).SetEase(engine::Ease::Linear);
}

constexpr const char* kNoSpots = "CustomerManager: customerSpots is empty; no buyer can queue";

}  // namespace

// Both callers add the result only when it is not null, so a missing prefab gives a shorter queue,
// not null entries.
GameObject* CustomerManager::CreateCustomerAt(Transform& spot) {
  if (!customerPrefab) {
    engine::Log::Warning("CustomerManager: customerPrefab is not set; no buyer is added");
    return nullptr;
  }
  GameObject* buyer = engine::Instantiate(*customerPrefab, &spot, false);
  if (buyer) buyer->transform().set_localPosition(engine::Vector3::zero());
  return buyer;
}

void CustomerManager::Start() {
  activeCustomers.clear();
  if (customerSpots.empty()) {
    engine::Log::Warning(kNoSpots);
    return;
  }
  for (std::size_t i = 0; i < customerSpots.size(); ++i) {
    if (!customerSpots[i]) continue;
    if (GameObject* buyer = CreateCustomerAt(*customerSpots[i])) activeCustomers.push_back(buyer);
    // The last spot is always announced as the fourth, as the queue was first laid out with four.
    engine::Log::Info(i + 1 < customerSpots.size() ? "Added Customer to Spot " + std::to_string(i + 1)
                                                   : std::string("Added Customer to Spot 4"));
  }
  engine::Log::Info("Initial Customers List:");
  for (std::size_t i = 0; i < activeCustomers.size(); ++i)
    engine::Log::Info("Customer " + std::to_string(i) + " at Spot " + std::to_string(i + 1));
}

// A call during a sale or shift is dropped, not queued; the call that closes a completed sale
// picks up burgers finished in the meantime.
void CustomerManager::TryStartPurchase() {
  if (isPurchasing || isShifting || !bbqVan || !bbqVan->HasBurger()) return;
  StartRoutine(PurchaseProcess());
}

engine::Routine CustomerManager::PurchaseProcess() {
  isPurchasing = true;
  arcade::PruneDead(activeCustomers);
  if (activeCustomers.empty() || !purchaseSpot) {
    engine::Log::Warning("CustomerManager: no buyer or no purchaseSpot; the sale waits");
    isPurchasing = false;
    co_return;
  }
  // Held as a Ref because the buyer can be destroyed during the waits below. It stays at the front
  // of the list until its exit walk.
  Ref<GameObject> buyer = activeCustomers.front();
  engine::Log::Info("Customer from Spot1 moving to PurchaseSpot");
  buyer->transform().SetParent(nullptr, true);
  WalkTo(*buyer, *purchaseSpot, moveDuration);
  co_await engine::Seconds(moveDuration);

  auto* customer = buyer ? buyer->GetComponent<arcade::Customer>() : nullptr;
  // The hold spot is tested before a burger leaves the van, so a buyer that cannot hold one loses none.
  if (buyer && !(customer && customer->holdSpot)) {
    engine::Log::Warning("CustomerManager: " + buyer->name() +
                         " has no Customer holdSpot; the burger stays at the van");
    // No retry at once: the same buyer would fail again. The next finished burger tries the next sale.
    isPurchasing = false;
    co_return;
  }
  // The burger is tested again because the walk took moveDuration since the gate. A buyer
  // destroyed on the way also skips this block, and the closing TryStartPurchase can go on with
  // the next buyer.
  if (customer && customer->holdSpot && bbqVan && bbqVan->HasBurger()) {
    Ref<GameObject> burger = bbqVan->GetBurger();
    Transform& hold = *customer->holdSpot;
    burger->transform().SetParent(&hold, true);
    burger->transform().SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    arcade::HoldPose::Set(buyer->GetComponentInChildren<engine::Animator>(), true);
    co_await GenerateMoney(buyer);

    if (buyer && exitSpot) WalkTo(*buyer, *exitSpot, exitDuration);
    // Waits moveDuration, not exitDuration: with the defaults the buyer is removed after 0.5 s of
    // a 1.5 s walk. Raising moveDuration lengthens the visible exit too.
    co_await engine::Seconds(moveDuration);
    if (!activeCustomers.empty()) {
      engine::Destroy(activeCustomers.front());
      // Must come before the shift, which sends list entry i to spot i; the second buyer becomes
      // entry 0 here.
      activeCustomers.erase(activeCustomers.begin());
    }
    co_await ShiftCustomers();
  }
  isPurchasing = false;
  TryStartPurchase();
}

engine::Routine CustomerManager::GenerateMoney(Ref<GameObject> customer) {
  if (audioSource) audioSource->PlayOneShot(purchaseSound);
  auto* c = customer ? customer->GetComponent<arcade::Customer>() : nullptr;
  // Falls back from the hold spot to the buyer's position, then to the world origin. It is a plain
  // value, so the payment does not need the buyer to stay alive.
  const engine::Vector3 source =
      c && c->holdSpot ? c->holdSpot->position() : (customer ? customer->transform().position() : engine::Vector3{});
  co_await arcade::MoneyPile::Pay(moneyPrefab, moneySpot, source, moneyCount, arcade::MoneyPayment{});  // the common pace
}

engine::Routine CustomerManager::ShiftCustomers() {
  isShifting = true;
  engine::Log::Info("Shifting customers...");
  arcade::PruneDead(activeCustomers);
  for (std::size_t i = 0; i < activeCustomers.size(); ++i) {
    if (i >= customerSpots.size() || !customerSpots[i]) continue;
    engine::Log::Info("Customer " + std::to_string(i + 1) + " moving to Spot " + std::to_string(i + 1));
    GameObject& buyer = *activeCustomers[i];
    buyer.transform().SetParent(customerSpots[i].get(), true);
    WalkTo(buyer, *customerSpots[i], moveDuration2);
  }
  // The walks take moveDuration2 but the wait is moveDuration, 0.2 s against 0.5 s by default.
  // Keep moveDuration the longer one, or the snap to local zero below comes before the buyers
  // arrive.
  co_await engine::Seconds(moveDuration);
  arcade::PruneDead(activeCustomers);
  for (std::size_t i = 0; i < activeCustomers.size(); ++i) {
    PlayOn(*activeCustomers[i], "Idle");
    if (i < customerSpots.size()) activeCustomers[i]->transform().set_localPosition(engine::Vector3::zero());
  }
  // Cleared before the refill; during a sale isPurchasing is still set, so no new sale can start
  // in between.
  isShifting = false;
  co_await AddNewCustomer();
}

engine::Routine CustomerManager::AddNewCustomer() {
  if (customerSpots.empty() || !customerSpots.back()) {
    engine::Log::Warning(kNoSpots);
    co_return;
  }
  // Relies on the shift having emptied the last spot: with four spots and a full queue, the three
  // remaining buyers move to spots 1 to 3 and the new one joins on the fourth.
  if (GameObject* buyer = CreateCustomerAt(*customerSpots.back())) activeCustomers.push_back(buyer);
  engine::Log::Info("Added new Customer to Spot 5");
  co_await engine::NextFrame();
}

// Only writes the log; the list and the buyers stay as they are.
void CustomerManager::RearrangeCustomerList() {
  for (std::size_t i = 0; i < activeCustomers.size(); ++i)
    engine::Log::Info("Customer " + std::to_string(i) + " correctly mapped to Spot " + std::to_string(i + 1));
}

ENGINE_REGISTER_COMPONENT(CustomerManager)

}  // namespace grumbel
