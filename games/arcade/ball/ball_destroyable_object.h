// BallDestroyableObject: a BALL block, the fullest member of the destroyable rule (destroyable_object.h).
//
// Its own values: 10 hit points shown on the first text-mesh label among its children (empty from 0 down); a hit
// counts only when none was counted in the last damageCooldown scaled seconds; pieces in a ball of radius 7. Its
// break step is the pre-broken swap: every renderer and collider on the block and its active children goes off
// (the block stays in the scene, invisible and out of reach), the inactive child fractureObject is switched on,
// its own body pushed by an explosion force of 0.5 with radius 5 from the block's position, and switched off
// again 5 s later.
#pragma once

#include "engine/core/routine.h"
#include "engine/render/text_mesh.h"
#include "kit/destroyable_object.h"

namespace ball {

class BallDestroyableObject final : public kit::DestroyableObject {
 public:
  static constexpr float kFractureForce = 0.5f;
  static constexpr float kFractureRadius = 5;
  static constexpr float kFractureSeconds = 5;

  /// @name Fields (scene)
  ///@{
  int hitPoint = 10;                              ///< hit points left
  engine::Ref<engine::TextMesh> hitPointText;     ///< found among the children when it starts
  bool isInCooldown = false;                      ///< a hit was counted less than damageCooldown ago
  float damageCooldown = 0.09f;                   ///< scaled seconds in which further hits are ignored
  engine::Ref<engine::Transform> fractureObject;  ///< the pre-broken copy, an inactive child
  float fadeDuration = 2;                         ///< carried for content; no step reads it
  float currentFadeTime = 0;                      ///< carried for content; no step reads it
  ///@}

  BallDestroyableObject() { scatterRadius = 7; }

  /// Shows hitPoint on the label (nothing without one); empty from 0 down.
  void UpdateHitPointText();

  const kit::DestroyableSettings& Settings() const override;
  int& Points() override { return hitPoint; }
  void Start() override;

  BOOST_DESCRIBE_CLASS(BallDestroyableObject, (kit::DestroyableObject),
                       (hitPoint, hitPointText, isInCooldown, damageCooldown, fractureObject, fadeDuration,
                        currentFadeTime),
                       (), ())

 protected:
  bool CountsHit() override { return !isInCooldown; }
  void OnHitCounted() override;
  void ShowPoints() override { UpdateHitPointText(); }
  void OnBreak() override;

 private:
  engine::Routine DamageCooldownRoutine();
  engine::Routine FadeOutFractureObject();
};

}  // namespace ball
