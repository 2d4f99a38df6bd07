/*
 * Carries an enemy from its start delay through its advance to one of two ends, death or arrival.
 * The shared base supplies the delay, the wallet and the single payment; the tween kind adds
 * movement, damage and the game-over steps. The dead_ flag ties these together: the advance, the
 * arrival callback and the damage path each test it.
 */
#include "games/action/common/bounty_enemy.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace action {

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Vector3;

void BountyEnemy::FindWallet(bool logWhenMissing) {
  playerMoneyManager = engine::FindObjectOfType<kit::PlayerMoneyManager>();
  if (!playerMoneyManager && logWhenMissing) engine::Log::Error(kMissingWalletText);
}

// Taken by value so that the callable lives in the routine's own frame across the wait.
Routine BountyEnemy::AdvanceAfterStartDelay(std::function<void()> advance) {
  co_await engine::Seconds(startDelay);
  advance();
}

void BountyEnemy::PayBounty(Vector3 enemyPosition) {
  if (bountyPaid_) return;
  bountyPaid_ = true;
  if (coinEffectPrefab)
    engine::Instantiate(*coinEffectPrefab, enemyPosition + Vector3(0, coinEffectYOffset, 0),
                        engine::Quaternion::identity());
  if (playerMoneyManager) playerMoneyManager->EarnMoney(coinCount);
}

void TweenBountyEnemy::Start() {
  if (UpGradeButton) UpGradeButton->SetActive(true);
  FindWallet(true);
  enemyCollider = GetComponent<engine::Collider>();
  if (!enemyCollider) engine::Log::Error("Collider component is missing on " + gameObject().name());
  FetchParts();
  StartRoutine(AdvanceAfterStartDelay([this] { Advance(); }));
}

void TweenBountyEnemy::Advance() {
  // An enemy killed during the start delay had no tween to kill yet, so the advance must be
  // refused here.
  if (!destination || dead_) return;
  Ref<TweenBountyEnemy> self = this;
  moveTween = engine::Tweens::Move(transform(), destination->position(), moveDuration)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self] {
                    if (self && !self->dead_) {
                      self->arrived_ = true;
                      self->StartRoutine(self->GameOverSequence());
                    }
                  });
}

void TweenBountyEnemy::TakeDamage(int damage) {
  if (dead_) return;
  hitPoint -= damage;
  // The hook sees the value before it is clamped: 3 hit points less 5 damage shows as -2, then
  // becomes 0.
  OnHit();
  if (hitPoint <= 0) {
    hitPoint = 0;
    Die();
  }
}

void TweenBountyEnemy::Die() {
  // Set before the hooks and the payment, so damage arriving during them is ignored.
  dead_ = true;
  DeathVisuals();
  if (enemyCollider) enemyCollider->set_enabled(false);
  moveTween.Kill();
  PayBounty(transform().position());
  engine::Destroy(&gameObject(), 1.f);
}

Routine TweenBountyEnemy::GameOverPrelude() { co_return; }

Routine TweenBountyEnemy::GameOverSequence() {
  co_await GameOverPrelude();
  ShowEndScreen(GameOverCanvas);
  // Real time, so a changed time scale does not stretch the pause before the freeze.
  co_await engine::RealSeconds(1.f);
  engine::Time::set_timeScale(0);
}

}  // namespace action
