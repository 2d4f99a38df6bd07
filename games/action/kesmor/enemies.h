// Enemies: a Kesmor enemy that an "Obstacle" smashes into a ragdoll. The hit makes one effect at each contact point
// and swaps the enemy; its knock-back first starts the slow motion (after 0.01 real s the game runs at 0.05 for
// 0.5 real s) and throws the ragdoll along the mean contact normal (pointing away from the obstacle) raised by
// `upwardForce`, with a spin mostly about the level axes. The manager counts the enemy down when the objects in
// `playerObjects` are hidden, 0.1 s after the hit.
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "games/action/common/ragdoll_swap.h"
#include "kit/slow_motion.h"

namespace kesmor {

class Enemies final : public action::RagdollSwap {
 public:
  /// The slow motion of a smashed enemy.
  static kit::SlowMotionSettings SlowMotion() { return {0.05f, 0.5f, 1.f, 0.01f}; }

  float upwardForce = 1.5f;                                    ///< upward share of the throw direction
  std::vector<engine::Ref<engine::GameObject>> playerObjects;  ///< visible models, hidden at the swap
  engine::Ref<engine::GameObject> hitEffectPrefab;             ///< made at each contact point of a hit

  /// The throw direction for a hit with these contact normals: normalise(mean + up × upwardForce); no normals
  /// count as a zero mean.
  engine::Vector3 ThrowDirection(const std::vector<engine::Vector3>& normals) const;

  void Awake() override;

  BOOST_DESCRIBE_CLASS(Enemies, (action::RagdollSwap), (upwardForce, playerObjects, hitEffectPrefab), (), ())

 protected:
  void ObstacleHit(const engine::Collision& collision) override;
  void HideModels() override;
  void OnKnockBack() override;
};

}  // namespace kesmor
