// ObstacleHitScatter: what a carry-and-serve player does when a vehicle (a collider tagged "Bus") hits it.
//
// On the contact, in this order: ScatterItems (the player's own collider goes off for a moment; every carried item
// of the member's throw tag, top first, is detached to the scene root, its physics switched back on, thrown up
// and out by a random impulse and set to its free-standing scale; other items stay; the pose is refreshed),
// ApplyKnockback (an impulse pushing the player away from the vehicle), SlowMotion (started, not awaited),
// ShowHitEffect (an effect at the first contact point, looking along its normal) and the hit sound.
// Members that react to vehicles derive from this class instead of CarryStackPlayer.
#pragma once

#include "engine/physics/collider.h"
#include "games/arcade/common/carry_stack_player.h"

namespace arcade {

class ObstacleHitScatter : public CarryStackPlayer {
 public:
  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::AudioClip> hitSound;
  engine::Ref<engine::Collider> playerCollider;      ///< switched off for a moment after a hit
  engine::Ref<engine::GameObject> hitEffectPrefab;   ///< effect created at the contact point (it removes itself)
  ///@}

  /// Throws the carried items of the throw tag off and refreshes the pose.
  void ScatterItems();
  /// Pushes the player's body away from the object that hit it.
  void ApplyKnockback(const engine::Collision& collision);
  /// The member's slow motion (start it as a routine).
  engine::Routine SlowMotion();
  /// Creates the hit effect at the first contact point, looking along its normal.
  void ShowHitEffect(const engine::Collision& collision);
  /// Turns playerCollider off for `delay` scaled seconds (nothing when it is not set).
  engine::Routine TemporarilyDisablePlayerCollider(float delay);

  BOOST_DESCRIBE_CLASS(ObstacleHitScatter, (arcade::CarryStackPlayer), (hitSound, playerCollider, hitEffectPrefab),
                       (), ())

 protected:
  void OnVehicleHit(const engine::Collision& collision) override;
};

}  // namespace arcade
