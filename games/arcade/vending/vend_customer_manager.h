// VendCustomerManager: the buyers of Vending (objects tagged "Customer" with a navigation-mesh agent, an animator
// and an arcade::Customer whose holdSpot takes the cans).
//
// Each buyer strolls around its start point: a random point within idleWalkRadius, the nearest mesh point to it,
// a walk there and a pause of idleWalkWaitTime; when no mesh point lies near enough the buyer stays where it is,
// waits and tries again. Every 2 s the manager pairs the stocked machines with the idle buyers by position (buyer
// i to machine i); the machines call buyers of their own besides (vending_machine.h). A buyer counts as idle while
// it stands at its current destination, whatever it does there. A buyer sent to a machine walks to its buyer
// point, waits until it stands still there, asks for 1 to 4 cans, takes what the machine holds of them into its
// hold spot (carrying pose), pays one money object per can asked for onto that machine's pile, tells the machine
// it left, walks back to its start point, where the cans vanish, and strolls again. A buyer without a Customer
// takes nothing and pays nothing.
#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "games/arcade/common/money_pile.h"

namespace vending {

class VendingMachine;

class VendCustomerManager final : public engine::Component {
 public:
  /// Pace of a buyer's payment.
  static constexpr arcade::MoneyPayment kPayment{0.2f, 0.05f};
  /// Seconds between two pairings of machines and buyers.
  static constexpr float kCallInterval = 2;

  /// @name Fields
  ///@{
  float idleWalkRadius = 5;
  float idleWalkWaitTime = 3;
  engine::Ref<engine::GameObject> moneyPrefab;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> purchaseSound;
  std::vector<engine::Ref<engine::GameObject>> activeCustomers;  ///< every buyer, in the order found
  std::vector<VendingMachine*> vendingMachines;                  ///< every machine, in the order found
  engine::Ref<engine::Transform> entranceSpot;                   ///< carried for content; no step reads it
  engine::Ref<engine::Transform> exitSpot;                       ///< carried for content
  std::vector<engine::Ref<engine::GameObject>> customerPrefabs;  ///< carried for content
  float moveDuration = 3;                                        ///< carried for content
  bool isCustomerMoving = false;                                 ///< carried for content
  ///@}

  /// @name Per-buyer state
  ///@{
  std::map<const engine::GameObject*, engine::Vector3> customerStartPositions;
  std::map<const engine::GameObject*, engine::RoutineHandle> customerIdleCoroutines;
  std::map<const engine::GameObject*, bool> customerMovingStatus;
  ///@}

  engine::Routine CustomerIdleBehavior(engine::Ref<engine::GameObject> customer);
  engine::Routine ManageCustomerBehavior();
  engine::Routine CustomerMovement(engine::Ref<engine::GameObject> customer, engine::Ref<VendingMachine> machine);
  engine::Routine CustomerTakesItems(engine::Ref<engine::GameObject> customer, engine::Ref<VendingMachine> machine);
  engine::Routine GenerateMoney(engine::Ref<engine::GameObject> customer, int count,
                                engine::Ref<VendingMachine> machine);
  engine::Routine ReturnToStartPosition(engine::Ref<engine::GameObject> customer);
  /// Buyers standing at their current destination, in activeCustomers order.
  std::vector<engine::GameObject*> GetIdleCustomers();
  /// Machines with stock, in vendingMachines order.
  std::vector<VendingMachine*> GetActiveVendingMachines();
  void SendCustomerToVendingMachine(engine::GameObject* customer, VendingMachine* machine);
  /// Whether the buyer stands at its current destination.
  static bool IsIdle(const engine::GameObject* customer);

  void Start() override;

  BOOST_DESCRIBE_CLASS(VendCustomerManager, (engine::Component),
                       (idleWalkRadius, idleWalkWaitTime, moneyPrefab, audioSource, purchaseSound, activeCustomers,
                        entranceSpot, exitSpot, customerPrefabs, moveDuration, isCustomerMoving),
                       (), ())

 private:
  void StartIdle(engine::GameObject* customer);
};

/// A buyer's marker fields; the buyers' behaviour is the manager's.
class VendingCustomer final : public engine::Component {
 public:
  bool isCustomerMoving = false;
  engine::Ref<engine::Transform> holdSpot;

  BOOST_DESCRIBE_CLASS(VendingCustomer, (engine::Component), (isCustomerMoving, holdSpot), (), ())
};

}  // namespace vending
