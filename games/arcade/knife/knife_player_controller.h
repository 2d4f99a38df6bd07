// KnifePlayerController: the Knife player, a bouncing carrier (games/arcade/common/bouncing_carry_player.h) whose
// blade cuts what it passes through, with levels that swap its model, blade start and camera.
//
// Each physics step, in this order (the pointer edges are latched for the step): the pointer (a release only faces
// lastDirection: no hop); the hop suspension timer, or else MaintainBounce (a hop when grounded on the "Object"
// layer with vertical speed 0); then the blade: a line cast from startSlicePoint to endSlicePoint against
// sliceableLayer, and a cut of what it hits (Slice).
//
// A contact with a sliceable object suspends the automatic hop for bouncePreventDuration and does nothing else; a
// contact with an "Object" surface hops the knife at once (during a suspension too); cans and money are picked
// up; a "Bus" knocks it back with a steeper throw of the cans and no hit effect.
//
// Slice(target): the target's cut sound (its SliceableObject's, even when empty, else the knife's); the target's
// mesh cut by the plane through the blade's end turned by the blade's recent motion; when it cuts, two hulls that
// fly apart (tagged "Destroy"), the target's children as debris pushed 0.01 s later, the cut effect, hulls and
// debris removed after 5 s, scatterAmount money pieces thrown up around it (pickable after 0.75 s), the hop logic
// for a target not tagged "Destroy", and the target removed. A target the slicer cannot cut stays whole: only the
// sound plays, at every step the blade touches it.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/velocity_estimator.h"
#include "engine/core/layers.h"
#include "engine/render/material.h"
#include "engine/render/virtual_camera.h"
#include "games/arcade/common/bouncing_carry_player.h"

namespace knife {

/// One knife level: its model, its blade start and its camera, each switched on at its level only.
struct KnifeLevelData {
  engine::Ref<engine::GameObject> knifePrefab;     ///< the level's knife model (a scene object)
  engine::Ref<engine::Transform> startSlicePoint;  ///< the level's blade start
  engine::Ref<engine::VirtualCamera> levelCamera;  ///< the level's camera object
};
BOOST_DESCRIBE_STRUCT(KnifeLevelData, (), (knifePrefab, startSlicePoint, levelCamera))

class KnifePlayerController final : public arcade::BouncingCarryPlayer {
 public:
  static constexpr const char* kMaxLevel = "Max level reached!";
  static constexpr const char* kObjectLayer = "Object";
  static constexpr const char* kDestroyTag = "Destroy";
  static constexpr float kGroundRayStart = 0.5f;  ///< below the knife's position, world units
  static constexpr float kGroundRayLength = 0.2f;
  static constexpr float kHullLifetime = 5;     ///< scaled seconds before hulls and debris go
  static constexpr float kHullRadius = 10;      ///< reach of the hull push
  static constexpr float kDebrisDelay = 0.01f;  ///< scaled seconds before a debris piece is pushed
  static constexpr float kDebrisImpulse = 100;
  static constexpr float kDebrisRadius = 5;
  static constexpr float kDebrisUpwards = 10;
  static constexpr float kMoneyColliderDelay = 0.75f;

  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::Transform> canStackPoint;              ///< parent of the carried cans
  std::vector<engine::Ref<engine::GameObject>> itemStack;    ///< carried cans, bottom first
  bool preventBounce = false;                                ///< automatic hops suspended
  float bouncePreventDuration = 0.5f;                        ///< length of a suspension, physics seconds
  float bouncePreventTimer = 0;                              ///< time of the suspension so far
  engine::Ref<engine::AudioClip> sliceSound;                 ///< cut sound of targets without their own
  engine::Ref<engine::Material> materialInside;              ///< material of the cut faces
  float cutForce = 2000;                                     ///< explosion force pushing each hull away
  engine::Ref<engine::Transform> startSlicePoint;            ///< blade start (each level sets it)
  engine::Ref<engine::Transform> endSlicePoint;              ///< blade end, and the point of every cut plane
  engine::LayerMask sliceableLayer{0};                       ///< layers the blade cuts
  engine::Ref<engine::VelocityEstimator> velocityEstimator;  ///< the blade's recent velocity
  engine::Ref<engine::GameObject> sliceEffectPrefab;         ///< effect at each cut
  engine::Ref<engine::GameObject> moneyPrefab;               ///< one money piece, tagged "Money"
  float scatterRadius = 2;                                   ///< radius of the money throw, world units
  int scatterAmount = 2;                                     ///< money pieces per cut
  std::vector<KnifeLevelData> knifeLevels;                   ///< first to last
  int currentLevel = 0;                                      ///< index of the shown level
  float followDelay = 0.5f;                                  ///< carried for content; no step reads it
  engine::Ref<engine::NavMeshAgent> agent;                   ///< carried for content; no step reads it
  engine::Ref<engine::GameObject> bounceEffectPrefab;        ///< carried for content; no step reads it
  engine::Ref<engine::GameObject> currentKnife;              ///< carried for content; no step reads it
  ///@}

  /// @name Levels
  ///@{
  /// Shows level `level` (its model, blade start and camera; the others off); a level outside the list is
  /// refused with "Level {0} is out of range!".
  void InitializeLevel(int level);
  /// The next level; at the last one logs "Max level reached!" and changes nothing.
  void LevelUp();
  ///@}

  /// @name Hops
  ///@{
  /// Ends a suspension (no hop); otherwise hops when grounded with vertical speed 0.
  void MaintainBounce();
  /// Whether a ray from 0.5 below the knife, 0.2 long downward, meets the "Object" layer.
  bool IsGrounded() const;
  ///@}

  /// @name Cutting
  ///@{
  /// The blade's line cast; cuts what it hits.
  void SliceObjectIfHit();
  /// Cuts `target` (see the header comment).
  void Slice(engine::GameObject& target);
  /// Throws `count` money pieces up around `origin`.
  void ScatterMoney(engine::Vector3 origin, int count);
  /// A copy of sliceEffectPrefab at `position`, no rotation (nothing when unset).
  void ShowSliceEffect(engine::Vector3 position);
  ///@}

  /// @name Present for content; no step of this game calls them
  ///@{
  /// A copy of bounceEffectPrefab at `position`, no rotation (nothing when unset).
  void ShowBounceEffect(engine::Vector3 position);
  /// Switches `object` off after `delay` scaled seconds, when it still exists.
  void SetInactiveAfterDelay(engine::GameObject* object, float delay);
  ///@}

  /// @name The family's hooks
  ///@{
  std::vector<engine::Ref<engine::GameObject>>& ItemStack() override { return itemStack; }
  engine::Transform* ItemStackPoint() const override { return canStackPoint.get(); }
  const arcade::CarryStackSettings& Settings() const override;
  ///@}

  void Start() override;
  void Update() override {}
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(KnifePlayerController, (arcade::BouncingCarryPlayer),
                       (canStackPoint, itemStack, preventBounce, bouncePreventDuration, bouncePreventTimer, sliceSound,
                        materialInside, cutForce, startSlicePoint, endSlicePoint, sliceableLayer, velocityEstimator,
                        sliceEffectPrefab, moneyPrefab, scatterRadius, scatterAmount, knifeLevels, currentLevel,
                        followDelay, agent, bounceEffectPrefab, currentKnife, InitializeLevel, LevelUp),
                       (), ())

 private:
  void ScatterChildObjects(const std::vector<engine::GameObject*>& children, engine::Vector3 centre);
  engine::Routine ApplyExplosionForceAfterDelay(engine::Ref<engine::Rigidbody> body, engine::Vector3 centre,
                                                float delay);
  engine::Routine EnableColliderAfterDelay(engine::Ref<engine::GameObject> money, float delay);
  engine::Routine SetInactiveAfter(engine::Ref<engine::GameObject> object, float delay);
};

}  // namespace knife
