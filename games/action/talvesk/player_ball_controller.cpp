/*
 * Fills in the warrior's side of the shared walking and fighting rules: its target, the tags it
 * reacts to and the effect it leaves at death.
 */
#include "games/action/talvesk/player_ball_controller.h"

#include "games/action/talvesk/castle.h"
#include "games/action/talvesk/enemy_hit_point_defence.h"

namespace talvesk {

void PlayerBallController::InitializePlayer(float speed, engine::Transform* target) {
  moveSpeed = speed;
  targetBase = target;
}

void PlayerBallController::Start() {
  BaseCharacter::Start();
  ResumeMovement();
}

void PlayerBallController::ResumeMovement() {
  // A warrior without a target takes no step.
  if (targetBase) MoveTowardsTarget(targetBase->position());
}

void PlayerBallController::Die() {
  // Keeps a repeated call from creating a second death effect.
  if (isDead) return;
  BaseCharacter::Die();
  SpawnEffect(deadEffect, deadEffectYOffset);
}

const char* PlayerBallController::OpponentTag() const { return EnemyHitPointDefence::kTag; }

const char* PlayerBallController::TargetCastleTag() const { return Castle::kEnemyCastleTag; }

ENGINE_REGISTER_COMPONENT(PlayerBallController)

}  // namespace talvesk
