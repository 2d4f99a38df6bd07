// The fighting character of the lane: walks toward its target, fights the first opposing character it touches and
// hits the other side's castle. Its two kinds are the warrior (PlayerBallController) and the enemy
// (EnemyHitPointDefence).
//
// Walking: every physics step a living character without an opponent takes a walking step (ResumeMovement):
// velocity toward the target at `moveSpeed`, height pinned to the lane (kLaneHeight). No step is taken while it is
// dead, knocked back, fighting, or in its attack cooldown (it stands still for the rest of the cooldown).
//
// Battle: a coin toss (Random::value() < 0.5) says whether this character acts first; then every 0.1 s (scaled) the
// side whose turn it is attacks when its cooldown allows: "Attack", the opponent takes GetRandomDamage (doubled when
// Random::value() >= 0.5) from the attacker's position, and the attacker's cooldown (`attackInterval`) starts on
// the attacker's own component, so a fighter whose opponent goes away never stays frozen. The battle ends when
// either side is dead or knocked back; the character then walks on.
//
// Damage: dead characters ignore it. At 0 hit points or below the character dies once: collider off, "Dead",
// stopped, object deactivated 1.5 s later. Otherwise, when it can be knocked back, it is pushed away from the hit
// (impulse (away + (0, 0.5, 0)) x 6), leaves its battle for 0.3 s, and cannot be knocked back again for
// `knockbackCooldown`. An opponent met during the knock-back is fought once it ends.
//
// Contacts: touching an object of the other kind's tag (carrying a character) engages it unless this character is
// already fighting; touching the castle of the tag this kind attacks hits it, once per contact.
#pragma once

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace talvesk {

class Castle;

class BaseCharacter : public engine::Component {
 public:
  /// Height of the lane the characters walk on, world units.
  static constexpr float kLaneHeight = -6.454872f;
  /// Seconds (scaled) between turns of a battle.
  static constexpr float kTurnSeconds = 0.1f;
  /// Seconds (scaled) a knock-back lasts.
  static constexpr float kKnockbackSeconds = 0.3f;
  /// Impulse scale of a knock-back.
  static constexpr float kKnockbackStrength = 6.f;
  /// Seconds (scaled) from death to deactivation.
  static constexpr float kDeactivateSeconds = 1.5f;

  std::int32_t hitPoint = 1;                            ///< hit points
  std::int32_t attackDamage = 1;                        ///< damage of one attack before the random doubling
  float moveSpeed = 2;                                  ///< walking speed, world units per second
  float attackInterval = 1;                             ///< cooldown after an attack, scaled seconds
  float knockbackCooldown = 0.5f;                       ///< seconds before it can be knocked back again
  float effectYOffset = 1.5f;                           ///< height of the attack effect, world units
  engine::Ref<engine::GameObject> attackEffectPrefab;   ///< shown when hit or when hitting a castle
  bool isDead = false;
  bool isKnockedBack = false;
  bool canAttack = true;                                ///< false during the attack cooldown
  bool canBeKnockedBack = true;                         ///< false during the knock-back cooldown

  // Runtime state.
  engine::Ref<engine::Rigidbody> rb;             ///< own body, fetched at start
  engine::Ref<engine::Animator> animator;        ///< own animator, fetched at start
  engine::Ref<BaseCharacter> currentOpponent;    ///< the character being fought
  engine::RoutineHandle battleCoroutine;         ///< the running battle

  /// Takes `damage` hit from `hitPosition` (world): death, or a knock-back with the attack effect.
  void TakeDamage(int damage, engine::Vector3 hitPosition);
  /// Velocity to zero.
  void StopMoving();
  /// `attackDamage`, doubled when a random value in [0, 1] is 0.5 or more.
  int GetRandomDamage() const;
  /// One walking step toward a world point (see the rules above).
  void MoveTowardsTarget(engine::Vector3 targetPosition);
  /// Plays "Attack" from its start unless it is already the current state.
  void PlayAttackAnimation();
  /// Meets `opponent`: both stop, it becomes this character's opponent and the battle starts (after a running
  /// knock-back).
  void Engage(BaseCharacter& opponent);
  /// Attack animation, the castle loses `attackDamage` (never doubled), attack effect at this character.
  void HitCastle(Castle& castle);

  /// @name Kinds
  ///@{
  /// Set-up when the component starts: fetches the body and the animator (kinds extend it).
  void Start() override;
  /// Dies once (kinds extend it).
  virtual void Die();
  /// One walking step toward the kind's target.
  virtual void ResumeMovement() = 0;
  /// Tag of the other kind's characters, and of the castle this kind attacks.
  virtual const char* OpponentTag() const = 0;
  virtual const char* TargetCastleTag() const = 0;
  ///@}

  void FixedUpdate() override;
  /// A character of the other kind is engaged unless one is being fought; the castle this kind attacks is hit.
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(BaseCharacter, (engine::Component),
                       (hitPoint, attackDamage, moveSpeed, attackInterval, knockbackCooldown, effectYOffset,
                        attackEffectPrefab, isDead, isKnockedBack, canAttack, canBeKnockedBack, StopMoving),
                       (), ())

 protected:
  /// Creates `prefab` at this character's position raised by `yOffset`, unrotated (nothing when unset).
  void SpawnEffect(const engine::Ref<engine::GameObject>& prefab, float yOffset) const;

 private:
  engine::Routine Battle(engine::Ref<BaseCharacter> opponent);
  /// Attacks `opponent` once and starts the attack cooldown.
  void Strike(BaseCharacter& opponent);
  engine::Routine AttackCooldown();
  void KnockBack(engine::Vector3 hitPosition);
  engine::Routine KnockBackRecovery();
  engine::Routine KnockBackCooldown();
  engine::Routine DeactivateLater();
  void PinToLane();
};

}  // namespace talvesk
