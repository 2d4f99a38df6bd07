#include "games/action/talvesk/player_ball_controller.h"

#include "engine/physics/contacts.h"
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
  if (targetBase) MoveTowardsTarget(targetBase->position());
}

void PlayerBallController::Die() {
  if (isDead) return;
  BaseCharacter::Die();
  SpawnEffect(deadEffect, deadEffectYOffset);
}

void PlayerBallController::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  engine::GameObject& other = *collision.gameObject;
  if (other.CompareTag(EnemyHitPointDefence::kTag)) {
    auto* enemy = other.GetComponent<EnemyHitPointDefence>();
    if (enemy && !currentOpponent) Engage(*enemy);
  } else if (other.CompareTag(Castle::kEnemyCastleTag)) {
    if (auto* castle = other.GetComponent<Castle>()) HitCastle(*castle);
  }
}

ENGINE_REGISTER_COMPONENT(PlayerBallController)

}  // namespace talvesk
