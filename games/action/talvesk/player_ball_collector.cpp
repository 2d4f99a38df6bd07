/*
 * Turns a collected ball into a castle pulse and then a warrior. The stages are chained: the
 * collected ball starts the pulse, the pulse's completion starts the delay routine, and that
 * routine creates the warrior.
 */
#include "games/action/talvesk/player_ball_collector.h"

#include "engine/content/instantiate.h"
#include "engine/tween/tween.h"
#include "games/action/talvesk/player_ball_controller.h"

namespace talvesk {

using engine::Ref;

void PlayerBallCollector::Start() {
  // Both halves of a pulse aim at scales derived from this one, not from the current scale, so
  // repeated pulses do not add up: 2 goes to 2.2 and back to 2.
  if (playerCastle) castleScale_ = playerCastle->localScale();
}

action::BallIntakeMarker* PlayerBallCollector::MarkerOf(engine::GameObject& ball) const {
  return ball.GetComponent<PlayerBallState>();
}

action::BallIntakeMarker* PlayerBallCollector::AddMarker(engine::GameObject& ball) const {
  return ball.AddComponent<PlayerBallState>();
}

void PlayerBallCollector::OnBallCollected() {
  isShooting = true;
  if (!playerCastle) return;
  Ref<PlayerBallCollector> self = this;
  engine::Sequence pulse = engine::Tweens::NewSequence();
  pulse.Append(engine::Tweens::Scale(*playerCastle, castleScale_ * castleScaleMultiplier, castleScaleDuration)
                   .SetEase(engine::Ease::OutQuad))
      .Append(engine::Tweens::Scale(*playerCastle, castleScale_, castleScaleDuration).SetEase(engine::Ease::InQuad));
  // The collector may be gone when the pulse ends, so the reference is tested before use.
  pulse.OnComplete([self] {
    if (self) self->StartRoutine(self->SendWarriorAfterDelay());
  });
}

engine::Routine PlayerBallCollector::SendWarriorAfterDelay() {
  co_await engine::Seconds(shootDelay);
  // Tested after the wait, so a death during the delay still cancels the warrior.
  if (isPlayerDead || !playerPrefab) co_return;
  engine::Vector3 at = summonPosition ? summonPosition->position() : transform().position();
  engine::GameObject* warrior = engine::Instantiate(*playerPrefab, at, engine::Quaternion::Euler(0, 90, 0));
  if (auto* controller = warrior ? warrior->GetComponent<PlayerBallController>() : nullptr)
    controller->targetBase = targetBase;
}

ENGINE_REGISTER_COMPONENT(PlayerBallState)
ENGINE_REGISTER_COMPONENT(PlayerBallCollector)

}  // namespace talvesk
