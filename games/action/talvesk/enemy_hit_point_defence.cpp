/*
 * Fills in the enemy's side of the shared walking and fighting rules: its target, its opponents'
 * tag, the castle it hits and the bounty at death.
 */
#include "games/action/talvesk/enemy_hit_point_defence.h"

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
  // Without a destination no step is taken.
  if (destination) MoveTowardsTarget(destination->position());
}

void EnemyHitPointDefence::Die() {
  // Tested before the base call, so a second call on a dead enemy returns before the bounty.
  if (isDead) return;
  BaseCharacter::Die();
  PayBounty(transform().position());
}

const char* EnemyHitPointDefence::OpponentTag() const { return PlayerBallController::kTag; }

const char* EnemyHitPointDefence::TargetCastleTag() const { return Castle::kPlayerCastleTag; }

ENGINE_REGISTER_COMPONENT(EnemyHitPointDefence)

}  // namespace talvesk
