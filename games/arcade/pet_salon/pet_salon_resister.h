// PetSalonResister: the register of Pet Salon. The player walks into its trigger carrying a washed pet on top; the
// pet is taken off the stack onto the register's spot (kinematic, collider off) and marked complete, which calls
// its owner over. The register holds one pet at a time: an occupied spot refuses the next with a warning, and an
// unwashed pet on top of the stack blocks a washed one below it. When the owner arrives, the pet moves into the
// owner's hold spot and the owner's callback runs 0.5 s later (by name, "InvokeCallback").
#pragma once

#include <functional>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace pet_salon {

class PetSalonPlayerController;

class PetSalonResister final : public engine::Component {
 public:
  static constexpr const char* kSpotTaken = "AnimalSpotにすでにAnimalが配置されています。";
  static constexpr const char* kSpotEmpty = "Resister の animalSpot に Animal がいません。";

  engine::Ref<engine::Transform> animalSpot;                 ///< holds at most one pet
  engine::Ref<PetSalonPlayerController> playerController;    ///< found by a scene search at start

  /// Puts `animal` on the spot at local zero, kinematic, collider off, and refreshes the player's pose.
  void PlaceAnimalAtSpot(engine::GameObject* animal);
  /// Moves the pet on the spot into `holdSpot` and runs `callback` 0.5 s later; nothing without a pet.
  void MoveAnimalToCustomerHoldSpot(engine::Transform* holdSpot, engine::Transform* resisterSpot,
                                    std::function<void()> callback);
  /// Runs the stored callback, when there is one.
  void InvokeCallback();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(PetSalonResister, (engine::Component), (animalSpot, playerController, InvokeCallback), (), ())

 private:
  std::function<void()> onAnimalMovedCallback;
};

}  // namespace pet_salon
