// The player's bomb launcher, a member of the interval-launcher family: from its start (which also sets the game's
// time scale to 1.4) it throws a bomb every `spawnInterval` scaled seconds, the first at once: the bomb turned by
// `rotationAngle` about its own x axis, a pulse of the launcher (1.15 x over 0.1 s, back over 0.1 s), an impulse of
// `force` along world -x, and "Attack 0" on the player's animator. StopSpawning ends the throwing for good.
#pragma once

#include "engine/animation/animator.h"
#include "kit/interval_launcher.h"

namespace morquin {

class BombSpawner final : public kit::IntervalLauncher {
 public:
  static constexpr float kGameTimeScale = 1.4f;
  static constexpr const char* kMissingAnimator = "PlayerオブジェクトにAnimatorコンポーネントがありません。";
  static constexpr const char* kAttackState = "Attack 0";

  engine::Ref<engine::GameObject> bulletPrefab;     ///< the bomb (carries BombObject)
  engine::Ref<engine::GameObject> playerObject;     ///< the throwing character
  engine::Ref<engine::Animator> playerAnimator;     ///< taken from playerObject when it starts
  bool isGameOver = false;                          ///< once set, no more bombs

  void StopSpawning();

  void Start() override;

  BOOST_DESCRIBE_CLASS(BombSpawner, (kit::IntervalLauncher), (bulletPrefab, playerObject, isGameOver, StopSpawning),
                       (), ())

 protected:
  engine::GameObject* LaunchTemplate() const override { return bulletPrefab.get(); }
  kit::IntervalLauncherSettings LaunchRules() const override;
  bool CanLaunch() const override { return !isGameOver; }
  void OnLaunched(engine::GameObject& body) override;
};

}  // namespace morquin
