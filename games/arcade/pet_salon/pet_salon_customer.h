// PetSalonCustomer: a pet owner of Pet Salon, made from a template that holds its pet as a child.
//
// It waits at its entrance place until its pet has been handed in at the register, then walks there in 1.5 s,
// takes the pet into its hold spot, pays moneyCount money objects and walks back to the street in 8 s, where it is
// deactivated with the pet in its hands. It notices a handed-in pet only once it stands at its place (parented
// there at the end of its walk-in). An owner whose resister is unset (a template cannot point into the scene)
// finds the scene's register when it is created.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace pet_salon {

class Animal;
class PetSalonCustomerManager;
class PetSalonResister;

class PetSalonCustomer final : public engine::Component {
 public:
  static constexpr const char* kAtResister = "Customer が ResisterSpot に移動しました。";

  /// @name Fields
  ///@{
  engine::Ref<PetSalonCustomerManager> manager;
  std::vector<engine::Ref<engine::GameObject>> entranceSpots;
  int assignedSpotIndex = -1;
  engine::Ref<engine::Transform> resisterSpot;
  engine::Ref<engine::Transform> startSpot;
  engine::Ref<Animal> animal;                     ///< found among the children by Initialize
  engine::Ref<engine::Transform> holdSpot;        ///< where the pet is held and the money appears
  engine::Ref<PetSalonResister> resister;
  engine::Ref<engine::Animator> customerAnimator;
  bool isWaitingForComplete = true;
  bool isAtResister = false;                      ///< steers nothing
  bool canGenerateMoney = false;                  ///< steers nothing
  int moneyCount = 5;
  ///@}

  void Initialize(PetSalonCustomerManager* manager, const std::vector<engine::Ref<engine::GameObject>>& spots,
                  int spotIndex, engine::Transform* resisterSpot, engine::Transform* startSpot);
  void MoveToResister();
  /// Turns about the vertical toward `target`; no turn when it lies almost straight above or below.
  void LookAtTarget(engine::Vector3 target);
  engine::Routine GenerateMoneyAndMoveBack();
  void MoveBackToStartAndDestroy();
  /// Plays `state` when there is an animator.
  void PlayAnimation(const char* state);

  void Awake() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(PetSalonCustomer, (engine::Component),
                       (manager, entranceSpots, assignedSpotIndex, resisterSpot, startSpot, animal, holdSpot,
                        resister, customerAnimator, isWaitingForComplete, isAtResister, canGenerateMoney,
                        moneyCount, MoveToResister, MoveBackToStartAndDestroy),
                       (), ())
};

}  // namespace pet_salon
