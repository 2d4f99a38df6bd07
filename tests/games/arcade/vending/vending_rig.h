// A Vending street built in code for the tests: the player on a floor with a navigation mesh, machines of nine
// slots with their buyer points and money spots, the buyers' manager, buyers and loose cans.
#pragma once

#include <string>
#include <vector>

#include "games/arcade/common/hold_pose.h"
#include "games/arcade/vending/car_obstacle.h"
#include "games/arcade/vending/vend_customer_manager.h"
#include "games/arcade/vending/vending_machine.h"
#include "games/arcade/vending/vending_player_controller.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace vending_test {

using arcade_test::Near;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using namespace vending;

class VendingTest : public arcade_test::ArcadeTest {
 protected:
  void Build() {
    MainCamera();
    Floor(60, 60);
    player = Player<VendingPlayerController>({0, 0, -6});
    player->canStackPoint = player->transform().Find("PattyStackPoint");
    player->playerCollider = player->GetComponent<engine::CapsuleCollider>();
    player->audioSource = player->GetComponent<engine::AudioSource>();
    player->hitSound = setSound_.get();
    GameObject* m = Create("Customers");
    manager = m->AddComponent<VendCustomerManager>();
    manager->moneyPrefab = Template("Money", "Money");
  }

  GameObject* Template(const std::string& name, const std::string& tag) {
    GameObject* t = engine::World::Get().CreateObject(name, nullptr, /*isTemplate=*/true);
    t->set_tag(tag);
    t->AddComponent<engine::BoxCollider>()->size = Vector3::one() * 0.3f;
    t->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return t;
  }

  VendingMachine* Machine(const std::string& name, Vector3 at) {
    GameObject* g = Create(name);
    g->transform().set_position(at);
    auto* trigger = g->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2, 2, 1};
    auto* machine = g->AddComponent<VendingMachine>();
    for (int k = 0; k < 9; ++k) {
      GameObject* slot = Create(name + "Slot" + std::to_string(k), &g->transform());
      slot->transform().set_localPosition({-0.5f + 0.5f * (k % 3), 0.6f + 0.55f * (k / 3), 0.6f});
      machine->itemSpots.push_back(&slot->transform());
    }
    machine->customerPosition = &Create(name + "BuyerPoint", &g->transform())->transform();
    machine->customerPosition->set_localPosition({0, 0, -2});
    machine->moneySpot = &Create(name + "Money")->transform();
    machine->moneySpot->set_position(at + Vector3{3, 0, -2});
    machine->customerManager = manager;
    machine->audioSource = g->AddComponent<engine::AudioSource>();
    machine->pattySetSound = setSound_.get();
    return machine;
  }

  /// A buyer standing at `at`, tagged "Customer", with an agent, an animator and (optionally) a Customer.
  GameObject* Buyer(const std::string& name, Vector3 at, bool withCustomer = true) {
    GameObject* g = Create(name);
    g->set_tag("Customer");
    g->transform().set_position(at);
    g->AddComponent<engine::NavMeshAgent>()->speed = 6;
    g->AddComponent<engine::Animator>()->controller = controller_.get();
    GameObject* hold = Create("HoldSpot", &g->transform());
    hold->transform().set_localPosition({0, 1.2f, 0.5f});
    if (withCustomer) g->AddComponent<arcade::Customer>()->holdSpot = &hold->transform();
    return g;
  }

  GameObject* Can(Vector3 at) { return Body("Can", "Can", at, 0.3f); }

  /// Puts `n` cans on the player's stack.
  void Load(int n) {
    for (int i = 0; i < n; ++i) player->StackItem(Can({20, 0.5f, 20.f + i}));
  }
  /// Puts `n` cans into the machine's first slots, as a hand-off leaves them.
  void Stock(VendingMachine& m, int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* can = Can(m.itemSpots[i]->position());
      arcade::MakeCarried(*can);
      can->transform().SetParent(m.itemSpots[i].get(), true);
      m.itemStockList.push_back(can);
    }
  }

  VendingPlayerController* player = nullptr;
  VendCustomerManager* manager = nullptr;
};

}  // namespace vending_test
