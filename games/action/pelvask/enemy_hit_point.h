// The walking enemy, a tween bounty enemy (games/action/common/bounty_enemy.h): 10 hit points, one per bullet; at
// none it plays "Dead", its collider goes off, it pays 5 coins and goes 1 s later. At its destination it plays
// "Attack" at half speed, stops the collector (the player is dead), and 0.4 s later the player plays "Dead" with
// the game-over effect; 0.5 s after that the upgrade button and panel hide, the canvas shows, and time stops 1 s
// of real time later.
#pragma once

#include "engine/animation/animator.h"
#include "games/action/common/bounty_enemy.h"

namespace pelvask {

class EnemyHitPoint final : public action::TweenBountyEnemy {
 public:
  static constexpr const char* kMissingPlayerAnimator = "Animator component is missing on the Player Character";
  static constexpr const char* kNoCollectorText = "No BulletCollector in the scene; the player is not stopped.";

  engine::Ref<engine::GameObject> playerCharacter;  ///< the player character

  // Fetched when the enemy starts.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> playerAnimator;

  BOOST_DESCRIBE_CLASS(EnemyHitPoint, (action::TweenBountyEnemy), (playerCharacter), (), ())

 protected:
  void FetchParts() override;
  void DeathVisuals() override;
  engine::Routine GameOverPrelude() override;
};

}  // namespace pelvask
