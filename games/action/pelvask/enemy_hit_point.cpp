/*
 * Fills in the animation and game-over steps that the bounty enemy base leaves to its subclass.
 * FetchParts must run first, since the other two methods use the animators it finds.
 */
#include "games/action/pelvask/enemy_hit_point.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "games/action/pelvask/bullet_collector.h"

namespace pelvask {

ENGINE_REGISTER_COMPONENT(EnemyHitPoint)

void EnemyHitPoint::FetchParts() {
  animator = GetComponent<engine::Animator>();
  if (!animator) engine::Log::Error("Animator component is missing on " + gameObject().name());
  // Without a player character playerAnimator stays null, and GameOverPrelude then skips both the
  // player's death animation and the game-over effect.
  if (!playerCharacter) return;
  playerAnimator = playerCharacter->GetComponent<engine::Animator>();
  if (!playerAnimator) engine::Log::Error(kMissingPlayerAnimator);
}

void EnemyHitPoint::DeathVisuals() {
  if (animator) animator->Play("Dead");
}

engine::Routine EnemyHitPoint::GameOverPrelude() {
  if (animator) {
    engine::Time::set_timeScale(0.5f);
    animator->Play("Attack");
  }
  // This comes before the first wait, so the collector is told at once rather than after the
  // player's animation.
  if (auto* collector = engine::FindObjectOfType<BulletCollector>()) {
    collector->SetPlayerDead();
  } else {
    engine::Log::Warning(kNoCollectorText);
  }
  co_await engine::Seconds(0.4f);
  if (playerAnimator) {
    playerAnimator->Play("Dead");
    if (GameOverEffect) GameOverEffect->SetActive(true);
  }
  co_await engine::Seconds(0.5f);
}

}  // namespace pelvask
