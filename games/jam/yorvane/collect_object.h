// CollectObject: an item on the Yorvane field. The UFO's beam touching it asks the manager for a slot; with one the
// item is lifted to the UFO's pick-up point (collectTime), then flies in an arc into its slot (riseTime) and is
// handed to the manager. Without one it squeezes (0.8 and back in 0.4 s) and the return sound plays. Leaving the
// beam before the pick-up point aborts the lift: the reservation is cancelled and the item flies back to where it
// stood. Animals move about on their own in one of four patterns until they are collected.
//
// A second beam contact within triggerCooldown seconds of the last accepted one is ignored. reservedSpotIndex is
// the slot the item holds (-1 none); an item destroyed while holding one releases it.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <string>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "games/jam/yorvane/item_type.h"

namespace engine {
class Collider;
}

namespace yorvane {

class UFOGameManager;
class UFOPlayerController;

class CollectObject final : public engine::Component {
 public:
  enum class AnimalMovementType : std::int32_t { RandomWalk, CircleAround, RandomJump, MixedBehavior };
  BOOST_DESCRIBE_NESTED_ENUM(AnimalMovementType, RandomWalk, CircleAround, RandomJump, MixedBehavior)

  ItemType itemType = ItemType::Type1;       ///< what the bar matches on
  float collectTime = 0.5f;                  ///< seconds of the lift to the pick-up point
  float riseTime = 0.5f;                     ///< seconds of the arc into the slot
  float arcHeight = 2;                       ///< world units of that arc
  float minimumScale = 0.3f;                 ///< scale factor reached at the end of the lift
  bool useFixedRotation = true;              ///< take spotRotation in the slot
  engine::Vector3 spotRotation;              ///< Euler degrees in the slot
  bool rotateWhileMoving = true;             ///< spin about the own up axis while lifted
  float rotationSpeed = 180;                 ///< degrees per second
  bool isAnimal = false;                     ///< moves on its own
  bool enableAnimalMovement = true;
  float animalMoveSpeed = 1;                 ///< world units per second
  float animalRotationSpeed = 90;            ///< degrees per second
  AnimalMovementType animalMovementType = AnimalMovementType::RandomWalk;
  float minStateChangeTime = 1, maxStateChangeTime = 3;  ///< bounds of a random stretch, seconds
  float maxMoveRadius = 3;                   ///< world units an animal roams about where it stood
  float jumpHeight = 0.5f;                   ///< world units of a hop
  float jumpInterval = 2;                    ///< seconds between hops
  bool debugMode = false;                    ///< writes the step logs
  float triggerCooldown = 0.5f;              ///< seconds a new beam contact is ignored

  /// The slot the item holds, or -1; set by the reservation, cleared by an abort and by a match.
  std::int32_t reservedSpotIndex = -1;

  /// The colour of itemType.
  engine::Color GetTypeColor() const { return GetColorForItemType(itemType); }

  /// @name State, read-only
  ///@{
  bool IsBeingCollected() const { return isBeingCollected; }
  bool IsInsideCollider() const { return isInsideCollider; }
  bool ReachedGetSpot() const { return reachedGetSpot; }
  engine::Vector3 OriginalPosition() const { return originalPosition; }
  engine::Vector3 OriginalScale() const { return originalScale; }
  ///@}

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  std::string TypeName() const override { return "CollectObject"; }

  BOOST_DESCRIBE_CLASS(CollectObject, (engine::Component),
                       (itemType, collectTime, riseTime, arcHeight, minimumScale, useFixedRotation, spotRotation,
                        rotateWhileMoving, rotationSpeed, isAnimal, enableAnimalMovement, animalMoveSpeed,
                        animalRotationSpeed, animalMovementType, minStateChangeTime, maxStateChangeTime,
                        maxMoveRadius, jumpHeight, jumpInterval, debugMode, triggerCooldown),
                       (), ())

 private:
  UFOPlayerController* FindUfo(engine::Collider& other, bool onContact) const;
  engine::Routine LiftAndFly(engine::Ref<UFOPlayerController> ufo, engine::Ref<UFOGameManager> manager,
                             engine::Vector3 slot, std::int32_t slotIndex);
  void ReturnToPlace(UFOGameManager* manager);
  void ResetAtOnce();
  void StartAnimalMovement();
  void StopAnimalMovement();
  engine::Routine PatternRoutine(AnimalMovementType pattern);
  engine::Routine RandomWalk();
  engine::Routine CircleAround();
  engine::Routine RandomJump();
  engine::Routine MixedBehavior();
  void Hop();
  void TurnToward(engine::Vector3 point);
  void Debug(const std::string& text) const;

  // runtime state
  bool isBeingCollected = false;
  bool isInsideCollider = false;
  bool reachedGetSpot = false;
  engine::Ref<UFOPlayerController> currentUfoController;
  engine::Vector3 originalScale = engine::Vector3::one();
  engine::Vector3 originalPosition;
  engine::Quaternion originalRotation;
  float lastTriggerTime = 0;
  engine::RoutineHandle collectRoutine;
  engine::RoutineHandle movementRoutine;
  engine::RoutineHandle mixedChild;
  bool isMoving = false;
  engine::Vector3 moveTarget;
  float stateChangeTimer = 0;
  float nextJumpTime = 0;
};

}  // namespace yorvane
