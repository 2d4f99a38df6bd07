/*
 * Brings owners in on a timer and pays out their money. SpawnCustomers calls SpawnOne after each
 * interval; that picks a place and a template, initializes the new owner and tweens it in. Each
 * owner later calls back into GenerateMoney from its own routine.
 */
#include "games/arcade/pet_salon/pet_salon_customer_manager.h"

#include "engine/content/instantiate.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "games/arcade/pet_salon/pet_salon_customer.h"

namespace pet_salon {

using engine::GameObject;
using engine::Ref;

void PetSalonCustomerManager::Start() { StartRoutine(SpawnCustomers()); }

engine::Routine PetSalonCustomerManager::SpawnCustomers() {
  // The flag is read before the wait, so clearing it during a wait still lets one more owner
  // arrive; after the loop ends, nothing here restarts it.
  while (spawning) {
    co_await engine::Seconds(spawnInterval);
    SpawnOne();
  }
}

std::vector<GameObject*> PetSalonCustomerManager::GetActivePrefabs() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& prefab : customerPrefabs)
    if (prefab && prefab->activeSelf()) out.push_back(prefab.get());
  return out;
}

int PetSalonCustomerManager::GetFreeEntranceSpotIndex() const {
  // Null entries are skipped but keep their index: with place 0 taken, 1 null and 2 empty, the
  // result is 2.
  for (std::size_t i = 0; i < entranceSpots.size(); ++i)
    if (entranceSpots[i] && entranceSpots[i]->transform().childCount() == 0) return static_cast<int>(i);
  return -1;
}

void PetSalonCustomerManager::SpawnOne() {
  const int index = GetFreeEntranceSpotIndex();
  if (index < 0 || !startSpot) return;
  const std::vector<GameObject*> prefabs = GetActivePrefabs();
  if (prefabs.empty()) return;
  // The upper bound is exclusive: three templates give an index from 0 to 2.
  GameObject* prefab = prefabs[engine::Random::Range(0, static_cast<int>(prefabs.size()))];
  GameObject* owner = engine::Instantiate(*prefab, startSpot->position(), engine::Quaternion::identity());
  if (!owner) return;
  auto* customer = owner->GetComponent<PetSalonCustomer>();
  if (customer) {
    customer->Initialize(this, entranceSpots, index, resisterSpot.get(), startSpot.get());
    customer->PlayAnimation("Walk");
  }
  Ref<GameObject> ownerRef(owner);
  Ref<GameObject> place = entranceSpots[index];
  // The place gets its child only when this 1 s walk ends and looks free until then, so
  // spawnInterval must stay longer than the walk to keep two owners off one place.
  engine::Tweens::Move(owner->transform(), place->transform().position(), 1.f).OnComplete([ownerRef, place] {
    if (!ownerRef || !place) return;
    ownerRef->transform().SetParent(&place->transform(), true);
    if (auto* c = ownerRef->GetComponent<PetSalonCustomer>()) c->PlayAnimation("Idle");
  });
}

engine::Routine PetSalonCustomerManager::GenerateMoney(Ref<PetSalonCustomer> customer, int count) {
  if (audioSource) audioSource->PlayOneShot(purchaseSound);
  if (!customer) co_return;
  // Read once before the payment starts, so all the money leaves from where the owner stood then.
  const engine::Vector3 source =
      customer->holdSpot ? customer->holdSpot->position() : customer->transform().position();
  co_await arcade::MoneyPile::Pay(moneyPrefab, moneySpot, source, count, kPayment);
}

ENGINE_REGISTER_COMPONENT(PetSalonCustomerManager)

}  // namespace pet_salon
