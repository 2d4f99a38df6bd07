// PetSalonCustomerManager: the arrivals of Pet Salon and the owners' payments.
//
// Every spawnInterval (10 s) scaled seconds while spawning, an owner made from a usable template (one whose own
// active flag is on, picked at random) appears at the street point and walks in 1 s to the first free entrance
// place, under which it then waits (a place is free without a child). No free place or no usable template: nobody
// arrives this time. An owner paid by GenerateMoney drops its money from its hold spot onto the money pile after
// the purchase sound (MoneyPile, 0.1 s flights 0.02 s apart).
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "games/arcade/common/money_pile.h"

namespace pet_salon {

class PetSalonCustomer;

class PetSalonCustomerManager final : public engine::Component {
 public:
  /// Pace of an owner's payment.
  static constexpr arcade::MoneyPayment kPayment{0.1f, 0.02f};

  /// @name Fields
  ///@{
  std::vector<engine::Ref<engine::GameObject>> customerPrefabs;  ///< owner templates; inactive ones are skipped
  engine::Ref<engine::Transform> startSpot;                      ///< the street point
  engine::Ref<engine::Transform> resisterSpot;                   ///< where an owner collects its pet
  std::vector<engine::Ref<engine::GameObject>> entranceSpots;    ///< waiting places; free without a child
  engine::Ref<engine::Transform> moneySpot;
  engine::Ref<engine::GameObject> moneyPrefab;
  float spawnInterval = 10;                                      ///< scaled seconds between arrivals
  bool spawning = true;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> purchaseSound;
  engine::Ref<engine::Transform> startReturnSpot;                ///< carried for content; no step reads it
  ///@}

  engine::Routine SpawnCustomers();
  /// The templates whose own active flag is on.
  std::vector<engine::GameObject*> GetActivePrefabs() const;
  /// Index of the first entrance place without a child, -1 when none.
  int GetFreeEntranceSpotIndex() const;
  /// The purchase sound, then `count` money objects from the owner's hold spot onto the pile.
  engine::Routine GenerateMoney(engine::Ref<PetSalonCustomer> customer, int count);

  void Start() override;

  BOOST_DESCRIBE_CLASS(PetSalonCustomerManager, (engine::Component),
                       (customerPrefabs, startSpot, resisterSpot, entranceSpots, moneySpot, moneyPrefab,
                        spawnInterval, spawning, audioSource, purchaseSound, startReturnSpot),
                       (), ())

 private:
  void SpawnOne();
};

}  // namespace pet_salon
