// The warrior: a fighting character that walks toward `targetBase` (the enemy castle), fights the enemies it
// touches (objects tagged "Enemy" carrying EnemyHitPointDefence) and hits the castle tagged "EnemyCastle" once per
// contact. It takes its first walking step as soon as it starts; when it dies it leaves `deadEffect` behind.
#pragma once

#include "games/action/talvesk/base_character.h"

namespace talvesk {

class PlayerBallController final : public BaseCharacter {
 public:
  /// Tag the warriors carry.
  static constexpr const char* kTag = "Player";

  engine::Ref<engine::Transform> targetBase;      ///< where the warrior walks: the enemy castle
  engine::Ref<engine::GameObject> deadEffect;     ///< created at death (optional)
  float deadEffectYOffset = 3.5f;                 ///< height of that effect, world units

  /// Sets the walking speed (world units per second) and the target.
  void InitializePlayer(float speed, engine::Transform* target);

  void Start() override;
  void Die() override;
  void ResumeMovement() override;
  const char* OpponentTag() const override;
  const char* TargetCastleTag() const override;

  BOOST_DESCRIBE_CLASS(PlayerBallController, (BaseCharacter), (targetBase, deadEffect, deadEffectYOffset), (), ())
};

}  // namespace talvesk
