/*
 * Takes a shopper through a visit as a chain of awaited routines: SpawnCustomer starts
 * CustomerMovement, which leads through CustomerTakesCards and MoveToRegister to GenerateMoney and
 * MoveToExit. Each stage waits for the one it calls, so CustomerLeft is reached only when the
 * inner stages have ended. Shoppers of different shelves share registerSpots and claim a register
 * by becoming its child. References are tested again after waits, since a shopper or shelf may be
 * destroyed meanwhile.
 */
#include "games/arcade/ombrel/tcg_customer_manager.h"

#include "engine/animation/animator.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "games/arcade/common/carry_stack_player.h"
#include "games/arcade/common/hold_pose.h"
#include "games/arcade/ombrel/card_set.h"

namespace ombrel {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// While a path is still being computed the remaining distance does not yet describe the new
// target, so a pending path never counts as arrival.
bool Arrived(const engine::NavMeshAgent& agent) {
  return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance;
}

Transform* HoldSpotOf(GameObject& customer) {
  auto* c = customer.GetComponent<arcade::Customer>();
  return c && c->holdSpot ? c->holdSpot.get() : nullptr;
}

}  // namespace

bool TCGCustomerManager::SpawnCustomer(CardSet* shelf) {
  if (customerPrefabs.empty()) {
    engine::Log::Warning(kNoTemplates);
    return false;
  }
  const Ref<GameObject>& prefab = customerPrefabs[engine::Random::Range(0, static_cast<int>(customerPrefabs.size()))];
  if (!prefab || !entranceSpot) {
    engine::Log::Warning("TCGCustomerManager: a shopper template or entranceSpot is not set; no shopper is created");
    return false;
  }
  GameObject* customer = engine::Instantiate(*prefab, entranceSpot->position(), engine::Quaternion::identity());
  if (!customer) return false;
  activeCustomers.push_back(customer);
  if (auto* animator = customer->GetComponentInChildren<engine::Animator>()) animator->Play("Walk");
  StartRoutine(CustomerMovement(customer, shelf));
  // Answering true makes the shelf hold back further calls until CustomerLeft, so it is given only
  // after the visit has been started.
  return true;
}

engine::Routine TCGCustomerManager::WalkTo(Ref<GameObject> customer, Vector3 target) {
  if (!customer) co_return;
  Ref<engine::NavMeshAgent> agent = customer->GetComponent<engine::NavMeshAgent>();
  // A shopper that cannot walk ends this routine at once, and the caller carries on with the visit
  // from where the shopper stands.
  if (!agent || !agent->SetDestination(target)) {
    engine::Log::Warning("TCGCustomerManager: " + customer->name() + " cannot walk (no agent on the mesh)");
    co_return;
  }
  // The wait also ends when the shopper or its agent is gone, so callers must test the shopper
  // before using it again.
  co_await engine::Until([customer, agent] { return !customer || !agent || Arrived(*agent); });
}

engine::Routine TCGCustomerManager::CustomerMovement(Ref<GameObject> customer, Ref<CardSet> shelf) {
  if (!customer || !shelf || !shelf->GetCustomerPosition()) co_return;
  co_await WalkTo(customer, shelf->GetCustomerPosition()->position());
  if (customer) co_await CustomerTakesCards(customer, shelf);
}

engine::Routine TCGCustomerManager::CustomerTakesCards(Ref<GameObject> customer, Ref<CardSet> shelf) {
  if (!customer || !shelf) co_return;
  // The upper bound is exclusive, giving 1 to 8. The number asked for, not the number taken, goes
  // on to the payment: asking for 5 with 2 on the shelf takes 2 cards and pays for 5.
  const int asked = engine::Random::Range(1, 9);
  std::vector<Ref<GameObject>> cards = shelf->TakeRandomCards(asked);
  Transform* hold = HoldSpotOf(*customer);
  if (!hold) {
    engine::Log::Warning("TCGCustomerManager: " + customer->name() + " has no Customer holdSpot; it holds the cards itself");
    hold = &customer->transform();
  }
  for (std::size_t k = 0; k < cards.size(); ++k) {
    if (!cards[k]) continue;
    Transform& t = cards[k]->transform();
    // Moving the card under the shopper also frees its shelf place, which counts as free without a
    // child. Cards lie 0.0003 apart along the holder's z axis, so the third is at 0.0006.
    t.SetParent(hold, true);
    t.SetLocalPositionAndRotation({0, 0, 0.0003f * static_cast<float>(k)}, engine::Quaternion::identity());
    arcade::MakeCarried(*cards[k]);
  }
  arcade::HoldPose::Set(customer->GetComponentInChildren<engine::Animator>(), true);
  co_await MoveToRegister(customer, shelf, asked);
  if (shelf) shelf->CustomerLeft();
}

engine::Routine TCGCustomerManager::MoveToRegister(Ref<GameObject> customer, Ref<CardSet> shelf, int cards) {
  while (customer) {
    Transform* free = nullptr;
    for (const Ref<Transform>& r : registerSpots)
      if (r && r->childCount() == 0) {
        free = r.get();
        break;
      }
    if (!free) {
      co_await engine::Seconds(1.f);
      continue;
    }
    Ref<Transform> reg(free);
    // Claims the register before the walk begins. No wait lies between finding it free and this
    // line, so another shopper cannot pick the same one.
    customer->transform().SetParent(free, true);
    co_await WalkTo(customer, reg->position());
    if (!customer) co_return;
    // With 4 cards asked for and moneyPerCard 3 the count is 12; if the shelf is gone, each card
    // counts as 1, giving 4.
    co_await GenerateMoney(customer, cards * (shelf ? shelf->GetMoneyPerCard() : 1));
    if (!customer) co_return;
    // Detaching frees the register before the pause and the walk out, so a waiting shopper can
    // claim it already.
    customer->transform().SetParent(nullptr, true);
    co_await engine::Seconds(0.5f);
    co_await MoveToExit(customer);
    co_return;
  }
}

engine::Routine TCGCustomerManager::GenerateMoney(Ref<GameObject> customer, int count) {
  if (audioSource) audioSource->PlayOneShot(purchaseSound);
  if (!customer) co_return;
  Transform* hold = HoldSpotOf(*customer);
  const Vector3 source = hold ? hold->position() : customer->transform().position();
  co_await arcade::MoneyPile::Pay(moneyPrefab, moneySpot, source, count, Payment());
}

engine::Routine TCGCustomerManager::MoveToExit(Ref<GameObject> customer) {
  if (!customer || !exitSpot) co_return;
  co_await WalkTo(customer, exitSpot->position());
  if (customer) engine::Destroy(customer);
}

ENGINE_REGISTER_COMPONENT(TCGCustomerManager)

}  // namespace ombrel
