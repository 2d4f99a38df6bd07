// The enemy of the lane: a fighting character and a bounty enemy. It walks toward `destination` (the player's
// castle), fights the warriors it touches (objects tagged "Player" carrying PlayerBallController) and hits the
// castle tagged "PlayerCastle" once per contact; it has no game-over sequence of its own, the castle's hit points
// end the game. When it starts it looks the wallet up (quietly) and takes one more walking step after
// `startDelay`; it walks from the first physics step on, so the enemy activator is what holds enemies back. When it
// dies it leaves its coin effect 3.5 above itself and pays `coinCount` into the wallet, once.
#pragma once

#include "games/action/common/bounty_enemy.h"
#include "games/action/talvesk/base_character.h"

namespace talvesk {

class EnemyHitPointDefence final : public BaseCharacter, public action::BountyEnemy {
 public:
  /// Tag the enemies carry.
  static constexpr const char* kTag = "Enemy";

  EnemyHitPointDefence() : action::BountyEnemy(3.5f) {}

  /// Sets the walking speed (world units per second) and the destination.
  void InitializeEnemy(float speed, engine::Transform* targetDestination);

  void Start() override;
  void Die() override;
  void ResumeMovement() override;
  const char* OpponentTag() const override;
  const char* TargetCastleTag() const override;

  BOOST_DESCRIBE_CLASS(EnemyHitPointDefence, (BaseCharacter, action::BountyEnemy), (), (), ())
};

}  // namespace talvesk
