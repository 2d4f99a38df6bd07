// BoatController: the river boat. Walking into its trigger puts the character aboard (re-parented to the rider's
// spot, its body kinematic, its collider, agent and trail off); while it has a rider the finger steers the boat
// (DragSteering with a fixed anchor over the whole screen and no release step, moving by translation); floating
// garbage its trigger meets is loaded onto a column; touching the bank ("Ground") puts the rider ashore where it
// stands, restores what boarding changed, returns the boat to its mooring at once and blocks boarding for 1 s.
// The bins take the loaded garbage off (dust_box.h). Not a carry player: it has no money and no pose.
//
// The river holds the boat: a move that would take its centre out of riverArea's bounds (on x and z) stops at their
// edge. The area only marks where the water is, so its collider may be disabled; without one the boat goes anywhere.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "kit/drag_steering.h"

namespace gorvandel {

class BoatController final : public engine::Component, private kit::DragSteering::Member {
 public:
  static constexpr float kCooldownSeconds = 1;
  static constexpr float kDropHeight = 0.5f;  ///< a loaded item starts this far above its slot
  static constexpr float kDropSeconds = 0.3f;

  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::Transform> playerSpot;               ///< where the rider stands
  engine::Ref<engine::Transform> garbageCollectSpot;       ///< parent of the loaded garbage
  float verticalDecrease = 0.002f;                         ///< slot step of the garbage column
  float moveSpeed = 10;                                    ///< world units per second
  float rotationSpeed = 10;                                ///< facing blend factor
  engine::Ref<engine::Collider> boatCollider;              ///< the trigger; off during the cooldown
  engine::Ref<engine::GameObject> currentPlayer;           ///< the rider
  engine::Ref<engine::GameObject> playerTrail;             ///< hidden while aboard
  engine::Vector3 initialPosition;                         ///< the mooring
  std::vector<engine::Ref<engine::GameObject>> itemStack;  ///< loaded garbage, bottom first
  engine::Vector3 clickedScreenPosition;
  engine::Vector3 lastDirection;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> itemCollectSound;
  float lastCollectTime = 0;
  float pitch = 1;
  int collectStreak = 0;
  bool isCooldown = false;
  engine::Ref<engine::Collider> riverArea;  ///< where the boat may go (its bounds, x and z)
  ///@}

  /// Rebuilds itemStack from the children of garbageCollectSpot, in child order.
  void UpdateItemStack();
  /// Destroys the item at `index` and re-lays the items above it; an index outside the stack is ignored.
  void RemoveAndSlideGarbage(int index);
  /// Destroys every loaded item and empties the list.
  void ClearGarbageStack();
  std::vector<engine::Ref<engine::GameObject>>& GetItemStack() { return itemStack; }
  /// Loads `item` on top of the column (ignored when it is already there).
  void StackItem(engine::GameObject* item);
  /// Turns toward and moves along the camera-relative direction of a normalised drag `d`, inside riverArea.
  void MoveBoat(engine::Vector2 d);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(BoatController, (engine::Component),
                       (playerSpot, garbageCollectSpot, verticalDecrease, moveSpeed, rotationSpeed, boatCollider,
                        currentPlayer, playerTrail, initialPosition, itemStack, clickedScreenPosition, lastDirection,
                        audioSource, itemCollectSound, lastCollectTime, pitch, collectStreak, isCooldown, riverArea),
                       (), ())

 private:
  // what boarding changed on the rider, restored when it goes ashore
  struct RiderState {
    bool hadBody = false, wasKinematic = false;
    bool hadCollider = false, colliderOn = false;
    bool hadAgent = false, agentOn = false;
  };

  void Board(engine::GameObject& rider);
  void Unload();
  void Load(engine::GameObject& garbage);
  engine::Routine StartCooldown();

  void MoveBody(const kit::DragFrame& frame) override;
  void StopBody() override {}
  void Face(engine::Vector3) override {}

  kit::DragSteering steering_{*this, clickedScreenPosition, lastDirection};
  RiderState rider_;
};

}  // namespace gorvandel
