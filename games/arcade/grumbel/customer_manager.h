// CustomerManager: the Grumbel buyer queue. It keeps one buyer on every customer spot (front first). Whenever a
// burger is ready and neither a sale nor a queue shift runs, the front buyer walks to the purchase spot, takes the
// oldest burger into its hold spot (pose on), pays moneyCount money objects onto the money pile, walks off toward
// the exit and is removed a third of the way there; the queue moves up one spot and a new buyer joins at the back.
// A sale ends by trying the next one, so ready burgers are sold one after the other.
//
// A buyer without a hold spot is not given a burger (the burger stays ready for the next sale) and stays at the
// purchase spot, front of the queue. An empty customerSpots list is logged and leaves the queue empty; buyers
// beyond the spots are left where they stand.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace grumbel {

class BBQVan;

class CustomerManager final : public engine::Component {
 public:
  /// @name Fields
  ///@{
  std::vector<engine::Ref<engine::Transform>> customerSpots;  ///< queue places, front first
  engine::Ref<engine::Transform> purchaseSpot;                ///< where the front buyer takes its burger
  engine::Ref<engine::Transform> exitSpot;                    ///< where buyers walk off to
  engine::Ref<engine::Transform> moneySpot;                   ///< origin of the money pile
  engine::Ref<engine::GameObject> moneyPrefab;                ///< "Money" with collider and body
  engine::Ref<engine::GameObject> customerPrefab;             ///< a buyer with an animator and a Customer
  engine::Ref<BBQVan> bbqVan;
  float moveDuration = 0.5f;                                  ///< walk to the purchase spot; sale and shift waits
  float moveDuration2 = 0.2f;                                 ///< walk of a queue shift, seconds
  float exitDuration = 1.5f;                                  ///< walk toward the exit, seconds
  std::vector<engine::Ref<engine::GameObject>> activeCustomers;  ///< buyers in queue order, front first
  bool isPurchasing = false;
  bool isShifting = false;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> purchaseSound;               ///< played at each payment
  int moneyCount = 3;                                         ///< money objects per burger
  ///@}

  /// @name Routines and operations
  ///@{
  /// Starts a sale when a burger is ready and no sale or shift runs.
  void TryStartPurchase();
  engine::Routine PurchaseProcess();
  /// The purchase sound, then moneyCount money objects from the buyer's hold spot onto the pile.
  engine::Routine GenerateMoney(engine::Ref<engine::GameObject> customer);
  engine::Routine ShiftCustomers();
  engine::Routine AddNewCustomer();
  /// Logs each buyer's spot.
  void RearrangeCustomerList();
  ///@}

  void Start() override;

  BOOST_DESCRIBE_CLASS(CustomerManager, (engine::Component),
                       (customerSpots, purchaseSpot, exitSpot, moneySpot, moneyPrefab, customerPrefab, bbqVan,
                        moveDuration, moveDuration2, exitDuration, activeCustomers, isPurchasing, isShifting,
                        audioSource, purchaseSound, moneyCount, TryStartPurchase, RearrangeCustomerList),
                       (), ())

 private:
  /// A buyer from the template under `spot` at local position zero, or null.
  engine::GameObject* CreateCustomerAt(engine::Transform& spot);
};

}  // namespace grumbel
