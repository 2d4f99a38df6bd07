// The player's collector, a ball intake (games/action/common/ball_intake.h): every ball tagged "Bullet" it takes
// becomes one shot. The player plays "Shoot" ("Shoot 0" when already shooting); 0.5 s later one bullet leaves the
// gun toward the nearest living enemy, and "ShootEnd" plays 2 s after the last shot unless the player is dead. Once
// the player is dead, a ball still flying in plays nothing.
// A bullet turns toward its target over 0.1 s, then flies flat at bulletSpeed; when the target is gone by then it
// flies toward the point the target had when it was fired. BulletShootObject takes one hit point per enemy hit.
#pragma once

#include "engine/animation/animator.h"
#include "games/action/common/ball_intake.h"

namespace pelvask {

class EnemyHitPoint;

class PelvaskBallState final : public action::BallIntakeMarker {
 public:
  BOOST_DESCRIBE_CLASS(PelvaskBallState, (action::BallIntakeMarker), (), (), ())
};

class BulletCollector final : public action::BallIntake {
 public:
  static constexpr float kShootEndSeconds = 2;
  static constexpr float kBulletShowSeconds = 0.1f;

  engine::Ref<engine::Transform> playerGunPosition;  ///< where bullets start
  engine::Ref<engine::GameObject> bulletPrefab;      ///< carries BulletShootObject
  float bulletSpeed = 10;
  float lookDuration = 0.1f;
  engine::Ref<engine::Animator> playerAnimator;

  BulletCollector() : action::BallIntake(0.5f) {}

  /// The living enemy nearest the gun, or null.
  EnemyHitPoint* NearestEnemy() const;
  /// Fires one bullet at the nearest living enemy (nothing once the player is dead or with no enemy).
  void FireBullet();

  BOOST_DESCRIBE_CLASS(BulletCollector, (action::BallIntake),
                       (playerGunPosition, bulletPrefab, bulletSpeed, lookDuration, playerAnimator), (), ())

 protected:
  action::BallIntakeMarker* MarkerOf(engine::GameObject& ball) const override;
  action::BallIntakeMarker* AddMarker(engine::GameObject& ball) const override;
  void OnBallCollected() override;

 private:
  engine::Routine ShootAfterDelay();
  engine::Routine EndShootingLater();

  engine::RoutineHandle panicCoroutine_;
};

class BulletShootObject final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hitEffectPrefab;  ///< optional

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(BulletShootObject, (engine::Component), (hitEffectPrefab), (), ())
};

}  // namespace pelvask
