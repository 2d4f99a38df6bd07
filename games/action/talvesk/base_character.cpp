/*
 * Runs a lane fighter from walking through combat to death. A collision with an opponent leads to
 * Engage and the Battle routine, where turns call Strike and then TakeDamage, which ends in a
 * knockback or in Die. The state is shared through flags: currentOpponent and isKnockedBack hold
 * off walking, canAttack spaces out strikes, and isDead ends everything. Routines clear these
 * flags again after their waits.
 */
#include "games/action/talvesk/base_character.h"

#include "engine/content/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "games/action/talvesk/castle.h"

namespace talvesk {

using engine::Ref;
using engine::Routine;
using engine::Vector3;

void BaseCharacter::Start() {
  rb = GetComponent<engine::Rigidbody>();
  animator = GetComponent<engine::Animator>();
}

void BaseCharacter::FixedUpdate() {
  if (!isDead && !currentOpponent) ResumeMovement();
}

void BaseCharacter::MoveTowardsTarget(Vector3 targetPosition) {
  // A fighter whose attack cooldown is still running does not walk either, even if its opponent is
  // already gone.
  if (isDead || isKnockedBack || currentOpponent || !canAttack) return;
  // The state check keeps repeated calls from restarting the walk animation.
  if (animator && !animator->GetCurrentAnimatorStateInfo(0).IsName("Walk")) animator->Play("Walk");
  if (rb) rb->set_velocity((targetPosition - transform().position()).normalized() * moveSpeed);
  PinToLane();
}

void BaseCharacter::PinToLane() {
  Vector3 p = transform().position();
  p.y = kLaneHeight;
  transform().set_position(p);
}

void BaseCharacter::StopMoving() {
  if (rb) rb->set_velocity(Vector3::zero());
}

int BaseCharacter::GetRandomDamage() const {
  // Half of the hits do double damage: an attackDamage of 10 gives 10 or 20 with about equal
  // chance.
  return engine::Random::value() >= 0.5f ? attackDamage * 2 : attackDamage;
}

void BaseCharacter::PlayAttackAnimation() {
  if (animator && !animator->GetCurrentAnimatorStateInfo(0).IsName("Attack")) animator->Play("Attack", 0, 0.f);
}

void BaseCharacter::Engage(BaseCharacter& opponent) {
  StopMoving();
  opponent.StopMoving();
  // Only this side's opponent is set; the other fighter's is set when its own collision callback
  // engages.
  currentOpponent = &opponent;
  // A knocked-back character takes up the fight when it lands (KnockBackRecovery).
  if (!isKnockedBack) battleCoroutine = StartRoutine(Battle(&opponent));
}

Routine BaseCharacter::Battle(Ref<BaseCharacter> opponent) {
  bool myTurn = engine::Random::value() < 0.5f;
  // One loop plays both fighters' turns, starting with a random side. It is tested after each
  // wait, so a death or a knockback in one turn ends the fight before the next strike.
  while (!isDead && !isKnockedBack && opponent && !opponent->isDead && !opponent->isKnockedBack) {
    StopMoving();
    if (myTurn) {
      if (canAttack) Strike(*opponent);
    } else if (opponent->canAttack) {
      opponent->Strike(*this);
    }
    // The turn passes even when the striker was still on cooldown, so that turn is simply lost.
    myTurn = !myTurn;
    co_await engine::Seconds(kTurnSeconds);
  }
  currentOpponent.reset();
  ResumeMovement();
}

void BaseCharacter::Strike(BaseCharacter& opponent) {
  PlayAttackAnimation();
  // The attacker's position goes along because KnockBack pushes the victim away from it.
  opponent.TakeDamage(GetRandomDamage(), transform().position());
  // The cooldown runs on the attacker itself: it must end even when the other fighter is deactivated.
  canAttack = false;
  StartRoutine(AttackCooldown());
}

Routine BaseCharacter::AttackCooldown() {
  co_await engine::Seconds(attackInterval);
  canAttack = true;
}

void BaseCharacter::TakeDamage(int damage, Vector3 hitPosition) {
  if (isDead) return;
  hitPoint -= damage;
  // A killing hit returns here, so it causes neither a knockback nor a hit effect.
  if (hitPoint <= 0) {
    Die();
    return;
  }
  // While the knockback cooldown runs, hits still cost hit points but give no push and no effect.
  if (canBeKnockedBack) {
    KnockBack(hitPosition);
    SpawnEffect(attackEffectPrefab, effectYOffset);
  }
}

void BaseCharacter::KnockBack(Vector3 hitPosition) {
  if (!rb || isKnockedBack) return;
  isKnockedBack = true;
  canBeKnockedBack = false;
  // A hit from directly to the left gives (1, 0, 0) + (0, 0.5, 0), so the push is (1, 0.5, 0)
  // times kKnockbackStrength, whatever the distance.
  rb->AddForce(((transform().position() - hitPosition).normalized() + Vector3(0, 0.5f, 0)) * kKnockbackStrength,
               engine::ForceMode::Impulse);
  // Stopping the routine skips its closing lines, so the opponent is cleared here instead. A
  // contact during the flight can set it again through Engage, and KnockBackRecovery then starts
  // that fight.
  StopRoutine(battleCoroutine);
  currentOpponent.reset();
  StartRoutine(KnockBackRecovery());
  StartRoutine(KnockBackCooldown());
}

Routine BaseCharacter::KnockBackRecovery() {
  co_await engine::Seconds(kKnockbackSeconds);
  isKnockedBack = false;
  PinToLane();
  // The fighter may have died in the air; it is still put back at lane height but neither fights
  // nor walks.
  if (isDead) co_return;
  if (currentOpponent)
    battleCoroutine = StartRoutine(Battle(currentOpponent));
  else
    ResumeMovement();
}

Routine BaseCharacter::KnockBackCooldown() {
  // This wait starts together with the recovery, so it is counted from the hit and not from the
  // landing.
  co_await engine::Seconds(knockbackCooldown);
  canBeKnockedBack = true;
}

void BaseCharacter::Die() {
  if (isDead) return;
  isDead = true;
  // The collider goes at once so the body blocks nobody, while the object stays active for a while
  // to let the death animation show.
  if (auto* collider = GetComponent<engine::Collider>()) collider->set_enabled(false);
  if (animator) animator->Play("Dead");
  StopMoving();
  StartRoutine(DeactivateLater());
}

Routine BaseCharacter::DeactivateLater() {
  co_await engine::Seconds(kDeactivateSeconds);
  gameObject().SetActive(false);
}

void BaseCharacter::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  engine::GameObject& other = *collision.gameObject;
  if (other.CompareTag(OpponentTag())) {
    auto* opponent = other.GetComponent<BaseCharacter>();
    // A fighter that already has an opponent ignores further ones it touches.
    if (opponent && !currentOpponent) Engage(*opponent);
  } else if (other.CompareTag(TargetCastleTag())) {
    if (auto* castle = other.GetComponent<Castle>()) HitCastle(*castle);
  }
}

void BaseCharacter::HitCastle(Castle& castle) {
  PlayAttackAnimation();
  // The castle takes plain attackDamage, without the random doubling, once per collision that
  // begins.
  castle.TakeDamage(attackDamage);
  SpawnEffect(attackEffectPrefab, effectYOffset);
}

void BaseCharacter::SpawnEffect(const Ref<engine::GameObject>& prefab, float yOffset) const {
  if (!prefab) return;
  engine::Instantiate(*prefab, transform().position() + Vector3(0, yOffset, 0), engine::Quaternion::identity());
}

}  // namespace talvesk
