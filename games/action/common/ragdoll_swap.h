// The ragdoll swap: a character that is hit (or falls) is swapped for a ragdoll built beside its model, and the
// ragdoll is thrown.
//
// The ragdoll waits inactive under the character. The swap logs "Ragdoll化開始", switches the live collider off and
// makes the live body kinematic; 0.1 s of scaled time later the member's models are hidden, the ragdoll is shown,
// every body in it turns dynamic and the member's knock-back is applied ("Ragdoll にノックバック適用"): per body an
// optional velocity reset, an optional impulse along a direction fixed at the hit and a random spin impulse.
// Nothing turns the character back.
//
// The "Obstacle" contact rule: on a contact whose touched object (the other body's object, or the other collider's
// when static) is tagged "Obstacle" it logs "障害物に衝突！", else at the first contact point whose other collider
// is tagged so it logs "子オブジェクト (Obstacle) に衝突！"; either way the member's hit reaction runs once for
// that contact. A Collision lives only inside its callback, so what the knock-back needs of it is copied at the hit.
//
// Members: Falnop's character (hit and fall throws) and Kesmor's enemies (hit throw along the contact normals with
// effects and slow motion). A member brings its model lists, its knock-backs and its hit reaction.
#pragma once

#include <optional>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"

namespace action {

class RagdollSwap : public engine::Component {
 public:
  static constexpr const char* kObstacleTag = "Obstacle";
  /// Scaled seconds from the start of the swap until the ragdoll shows.
  static constexpr float kSwapDelay = 0.1f;

  engine::Ref<engine::GameObject> ragdollObject;  ///< inactive until the swap; every body in it takes part
  float knockBackForce = 5;                       ///< impulse strength
  float spinForce = 10;                           ///< torque impulse strength
  engine::Ref<engine::Collider> playerCollider;   ///< the live collider (own when unset)
  engine::Ref<engine::Rigidbody> playerRigidbody; ///< the live body (own when unset)

  /// A throw, fixed when the swap starts and applied to each ragdoll body when it shows.
  struct KnockBack {
    bool resetVelocity = true;                ///< velocity set to zero before the impulse
    std::optional<engine::Vector3> direction; ///< impulse direction × knockBackForce (none: spin only)
    engine::Vector3 spinRange{1, 1, 1};       ///< each spin axis drawn from −range..range, then normalised
  };

  /// Whether a swap has started.
  bool swapStarted() const { return swapStarted_; }

  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(RagdollSwap, (engine::Component),
                       (ragdollObject, knockBackForce, spinForce, playerCollider, playerRigidbody), (), ())

 protected:
  /// Takes the own body and collider where unset; makes the collider solid and the body dynamic with gravity.
  void SetUpCharacter();
  /// Begins the swap with the given throw.
  void StartSwap(KnockBack knockBack);

  /// @name Member hooks
  ///@{
  /// What the member does on an obstacle contact (it usually ends in StartSwap).
  virtual void ObstacleHit(const engine::Collision& collision) = 0;
  /// Hides the member's models when the ragdoll shows.
  virtual void HideModels() = 0;
  /// Runs as the knock-back begins (slow motion, for one member).
  virtual void OnKnockBack() {}
  ///@}

 private:
  engine::Routine Swap(KnockBack knockBack);
  bool swapStarted_ = false;
};

/// Hides every set object of a model list.
void HideAll(const std::vector<engine::Ref<engine::GameObject>>& objects);

}  // namespace action
