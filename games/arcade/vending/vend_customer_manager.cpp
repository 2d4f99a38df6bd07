/*
 * Gives each buyer a stroll routine and, when it is sent to a machine, replaces that with a trip
 * routine: walk, purchase, return, stroll again. Both share the per-buyer maps, keyed by the buyer
 * object. Start positions must be recorded before the first stroll starts, as both routines read
 * them. A buyer can be destroyed during a wait, so the routines hold Refs and test them again
 * afterwards.
 */
#include "games/arcade/vending/vend_customer_manager.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "games/arcade/common/carry_stack_player.h"
#include "games/arcade/common/hold_pose.h"
#include "games/arcade/vending/vending_machine.h"

namespace vending {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::Ref;
using engine::Vector3;

namespace {

engine::Animator* AnimatorOf(const GameObject& customer) { return customer.GetComponentInChildren<engine::Animator>(); }

// A path still being computed counts as not arrived, whatever distance the agent reports.
bool AtDestination(const NavMeshAgent& agent) {
  return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance;
}

}  // namespace

bool VendCustomerManager::IsIdle(const GameObject* customer) {
  if (!customer) return false;
  const auto* agent = customer->GetComponent<NavMeshAgent>();
  return agent && AtDestination(*agent);
}

void VendCustomerManager::Start() {
  vendingMachines = engine::FindObjectsOfType<VendingMachine>();
  for (GameObject* customer : GameObject::FindGameObjectsWithTag("Customer")) {
    activeCustomers.push_back(customer);
    customerStartPositions[customer] = customer->transform().position();
    StartIdle(customer);
    if (auto* animator = AnimatorOf(*customer)) animator->Play("Walk");
  }
  StartRoutine(ManageCustomerBehavior());
}

void VendCustomerManager::StartIdle(GameObject* customer) {
  auto it = customerIdleCoroutines.find(customer);
  // Stopping the earlier routine keeps one stroll per buyer; two would overwrite each other's
  // destinations.
  if (it != customerIdleCoroutines.end()) StopRoutine(it->second);
  customerIdleCoroutines[customer] = StartRoutine(CustomerIdleBehavior(customer));
}

engine::Routine VendCustomerManager::CustomerIdleBehavior(Ref<GameObject> customer) {
  // Also ends the carrying pose after a purchase, since the way home finishes in StartIdle.
  if (customer) arcade::HoldPose::Set(AnimatorOf(*customer), false);
  while (customer) {
    // While a trip is running the stroll sets no destination. The first lookup of a buyer creates
    // a false entry, so a new buyer strolls at once.
    if (customerMovingStatus[customer.get()]) {
      co_await engine::NextFrame();
      continue;
    }
    auto* agent = customer->GetComponent<NavMeshAgent>();
    // With the radius at 5, the random point is up to 5 from the start and the mesh point up to 5
    // from that, so a stroll can end almost 10 away.
    const Vector3 target = customerStartPositions[customer.get()] + engine::Random::insideUnitSphere() * idleWalkRadius;
    engine::NavMeshHit hit;
    // No mesh point near enough: the buyer stays where it is and tries another point after its pause.
    if (agent && engine::NavMesh::SamplePosition(target, hit, idleWalkRadius, engine::NavMesh::AllAreas)) {
      agent->SetDestination(hit.position);
      co_await engine::Until([customer] { return !customer || IsIdle(customer.get()); });
    }
    co_await engine::Seconds(idleWalkWaitTime);
  }
}

std::vector<GameObject*> VendCustomerManager::GetIdleCustomers() {
  std::vector<GameObject*> idle;
  for (const Ref<GameObject>& customer : activeCustomers)
    if (IsIdle(customer.get())) idle.push_back(customer.get());
  return idle;
}

std::vector<VendingMachine*> VendCustomerManager::GetActiveVendingMachines() {
  std::vector<VendingMachine*> stocked;
  for (VendingMachine* machine : vendingMachines)
    if (machine && machine->HasItems()) stocked.push_back(machine);
  return stocked;
}

engine::Routine VendCustomerManager::ManageCustomerBehavior() {
  while (true) {
    co_await engine::Seconds(kCallInterval);
    const std::vector<VendingMachine*> machines = GetActiveVendingMachines();
    const std::vector<GameObject*> idle = GetIdleCustomers();
    // The shorter list sets the number of pairs: 3 stocked machines and 2 idle buyers send buyers
    // 0 and 1, and machine 2 gets none this round.
    for (std::size_t i = 0; i < machines.size() && i < idle.size(); ++i)
      SendCustomerToVendingMachine(idle[i], machines[i]);
  }
}

void VendCustomerManager::SendCustomerToVendingMachine(GameObject* customer, VendingMachine* machine) {
  if (!customer) return;
  auto it = customerIdleCoroutines.find(customer);
  if (it != customerIdleCoroutines.end()) {
    StopRoutine(it->second);
    // Erased once stopped, so a later StartIdle does not stop the same routine again.
    customerIdleCoroutines.erase(it);
  }
  StartRoutine(CustomerMovement(customer, machine));
}

engine::Routine VendCustomerManager::CustomerMovement(Ref<GameObject> customer, Ref<VendingMachine> machine) {
  if (!customer) co_return;
  auto* agent = customer->GetComponent<NavMeshAgent>();
  if (agent && machine && machine->customerPosition) agent->SetDestination(machine->customerPosition->position());
  customerMovingStatus[customer.get()] = true;
  // Arrival alone is not enough: within the stopping distance the agent may still be moving, so
  // the velocity must be zero too.
  auto standsStill = [customer] {
    const auto* a = customer ? customer->GetComponent<NavMeshAgent>() : nullptr;
    return a && AtDestination(*a) && a->velocity() == Vector3::zero();
  };
  co_await engine::Until([customer, standsStill] { return !customer || standsStill(); });
  if (customer && standsStill() && machine) co_await CustomerTakesItems(customer, machine);
  // Runs also when nothing was bought, so the buyer gets its stroll back. After a completed
  // purchase the buyer is already home, and StartIdle just replaces the stroll.
  co_await ReturnToStartPosition(customer);
  if (customer) customerMovingStatus[customer.get()] = false;
}

engine::Routine VendCustomerManager::CustomerTakesItems(Ref<GameObject> customer, Ref<VendingMachine> machine) {
  const int asked = engine::Random::Range(1, 5);
  auto* buyer = customer ? customer->GetComponent<arcade::Customer>() : nullptr;
  // Tested before the draw: cans drawn for a buyer who cannot hold them would leave the stock but stay in their
  // slots for ever.
  if (!buyer || !buyer->holdSpot || !machine) co_return;
  const std::vector<Ref<GameObject>> cans = machine->TakeRandomItems(asked);
  for (std::size_t j = 0; j < cans.size(); ++j) {
    if (!cans[j]) continue;
    // Parented first, because the position set next is local to the hold spot: the can at j = 2
    // lies 0.0014 along its z.
    cans[j]->transform().SetParent(buyer->holdSpot.get(), true);
    cans[j]->transform().set_localPosition({0, 0, 0.0007f * static_cast<float>(j)});
    arcade::MakeCarried(*cans[j]);
  }
  arcade::HoldPose::Set(AnimatorOf(*customer), true);
  // The price follows the number asked, not the cans received: asked 4 with 2 in stock and
  // moneyPerCard 1 pays 4.
  co_await GenerateMoney(customer, asked * machine->moneyPerCard, machine);
  // Comes after the awaited payment, so the machine may call its next buyer while this one walks
  // home.
  if (machine) machine->CustomerLeft();
  co_await ReturnToStartPosition(customer);
  if (!customer || !buyer->holdSpot) co_return;
  std::vector<engine::Transform*> held = buyer->holdSpot->children();
  for (engine::Transform* can : held) engine::Destroy(&can->gameObject());
}

engine::Routine VendCustomerManager::GenerateMoney(Ref<GameObject> customer, int count, Ref<VendingMachine> machine) {
  if (audioSource) audioSource->PlayOneShot(purchaseSound);
  if (!customer || !machine) co_return;
  auto* buyer = customer->GetComponent<arcade::Customer>();
  // Without a hold spot the money starts at the buyer itself.
  const Vector3 source = buyer && buyer->holdSpot ? buyer->holdSpot->position() : customer->transform().position();
  co_await arcade::MoneyPile::Pay(moneyPrefab, machine->moneySpot, source, count, kPayment);
}

engine::Routine VendCustomerManager::ReturnToStartPosition(Ref<GameObject> customer) {
  if (!customer) co_return;
  if (auto* agent = customer->GetComponent<NavMeshAgent>()) {
    agent->SetDestination(customerStartPositions[customer.get()]);
    co_await engine::Until([customer] { return !customer || IsIdle(customer.get()); });
  }
  if (customer) StartIdle(customer.get());
}

ENGINE_REGISTER_COMPONENT(VendCustomerManager)
ENGINE_REGISTER_COMPONENT(VendingCustomer)

}  // namespace vending
