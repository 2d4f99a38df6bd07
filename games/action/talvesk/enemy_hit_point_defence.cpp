#include "games/action/talvesk/enemy_hit_point_defence.h"

#include "engine/physics/contacts.h"
#include "games/action/talvesk/castle.h"
#include "games/action/talvesk/player_ball_controller.h"

namespace talvesk {

void EnemyHitPointDefence::InitializeEnemy(float speed, engine::Transform* targetDestination) {
  moveSpeed = speed;
  destination = targetDestination;
}

void EnemyHitPointDefence::Start() {
  BaseCharacter::Start();
  FindWallet(false);
  StartRoutine(AdvanceAfterStartDelay([this] { ResumeMovement(); }));
}

void EnemyHitPointDefence::ResumeMovement() {
  if (destination) MoveTowardsTarget(destination->position());
}

void EnemyHitPointDefence::Die() {
  if (isDead) return;
  BaseCharacter::Die();
  PayBounty(transform().position());
}

void EnemyHitPointDefence::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  engine::GameObject& other = *collision.gameObject;
  if (other.CompareTag(PlayerBallController::kTag)) {
    auto* warrior = other.GetComponent<PlayerBallController>();
    if (warrior && !currentOpponent) Engage(*warrior);
  } else if (other.CompareTag(Castle::kPlayerCastleTag)) {
    if (auto* castle = other.GetComponent<Castle>()) HitCastle(*castle);
  }
}

ENGINE_REGISTER_COMPONENT(EnemyHitPointDefence)

}  // namespace talvesk
