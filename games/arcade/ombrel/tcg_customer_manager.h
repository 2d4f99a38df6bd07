// TCGCustomerManager: the card shop's shoppers. A shelf's call creates a random shopper at the entrance, walking;
// it walks (navigation-mesh agent) to the shelf's customerPosition, takes 1 to 8 random cards into its Customer hold
// spot (carrying pose on), waits for a free register (no child; looks again every 1 s), walks there as the
// register's child, pays the cards it asked for x the shelf's moneyPerCard onto the money pile, detaches, pauses
// 0.5 s, walks to the exit and is removed with its cards; then the shelf is told the shopper has left.
// A walk ends when the agent has no path pending and is within its stopping distance.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "games/arcade/common/money_pile.h"

namespace ombrel {

class CardSet;

class TCGCustomerManager final : public engine::Component {
 public:
  static constexpr const char* kNoTemplates = "TCGCustomerManager: customerPrefabs is empty; no shopper is created";

  /// @name Fields
  ///@{
  engine::Ref<engine::Transform> entranceSpot;
  std::vector<engine::Ref<engine::Transform>> registerSpots;  ///< free without a child
  engine::Ref<engine::Transform> exitSpot;
  engine::Ref<engine::Transform> moneySpot;                   ///< origin of the money pile
  std::vector<engine::Ref<engine::GameObject>> customerPrefabs;  ///< agent, animator and Customer each
  engine::Ref<engine::GameObject> moneyPrefab;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> purchaseSound;
  std::vector<engine::Ref<engine::GameObject>> activeCustomers;  ///< every shopper created; never pruned
  float moveDuration = 3;                                        ///< reserved
  ///@}

  /// @name Routines and operations
  ///@{
  /// Creates a shopper for `shelf`; false (logged) when there is no template to create it from.
  bool SpawnCustomer(CardSet* shelf);
  engine::Routine CustomerMovement(engine::Ref<engine::GameObject> customer, engine::Ref<CardSet> shelf);
  engine::Routine CustomerTakesCards(engine::Ref<engine::GameObject> customer, engine::Ref<CardSet> shelf);
  engine::Routine MoveToRegister(engine::Ref<engine::GameObject> customer, engine::Ref<CardSet> shelf, int cards);
  engine::Routine GenerateMoney(engine::Ref<engine::GameObject> customer, int count);
  engine::Routine MoveToExit(engine::Ref<engine::GameObject> customer);
  /// The pace of this shop's payments.
  static arcade::MoneyPayment Payment() { return {0.2f, 0.05f}; }
  ///@}

  BOOST_DESCRIBE_CLASS(TCGCustomerManager, (engine::Component),
                       (entranceSpot, registerSpots, exitSpot, moneySpot, customerPrefabs, moneyPrefab, audioSource,
                        purchaseSound, activeCustomers, moveDuration),
                       (), ())

 private:
  /// Sets the shopper's destination and waits until it has arrived or is gone.
  engine::Routine WalkTo(engine::Ref<engine::GameObject> customer, engine::Vector3 target);
};

}  // namespace ombrel
