/*
 * Turns collected balls into aimed bullets and handles what those bullets hit. A collected ball
 * starts one delayed shot, and that shot restarts the timer that ends the shooting pose, so
 * isShooting and panicCoroutine_ are shared by overlapping shots. The target is chosen at the
 * moment of firing, not at collection. From then on the bullet is driven by tween callbacks that
 * hold checked references, and its own component deals damage and removes it.
 */
#include "games/action/pelvask/bullet_collector.h"

#include <limits>

#include "engine/content/instantiate.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "games/action/pelvask/enemy_hit_point.h"

namespace pelvask {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(PelvaskBallState)
ENGINE_REGISTER_COMPONENT(BulletCollector)
ENGINE_REGISTER_COMPONENT(BulletShootObject)

action::BallIntakeMarker* BulletCollector::MarkerOf(GameObject& ball) const {
  return ball.GetComponent<PelvaskBallState>();
}

action::BallIntakeMarker* BulletCollector::AddMarker(GameObject& ball) const {
  return ball.AddComponent<PelvaskBallState>();
}

void BulletCollector::OnBallCollected() {
  // A ball already flying in when the player died plays no shot: the player stays in its "Dead" pose.
  if (!playerAnimator || isPlayerDead) return;
  playerAnimator->Play(isShooting ? "Shoot 0" : "Shoot");
  isShooting = true;
  // Each ball gets its own routine and none is cancelled, so balls collected 0.2 s apart fire 0.2
  // s apart.
  StartRoutine(ShootAfterDelay());
}

engine::Routine BulletCollector::ShootAfterDelay() {
  co_await engine::Seconds(shootDelay);
  FireBullet();
  // Only the latest shot may end the pose. With shots at 0.5 s and 1.5 s, the end due at 2.5 s is
  // dropped and the new one comes at 3.5 s.
  if (panicCoroutine_) StopRoutine(panicCoroutine_);
  panicCoroutine_ = StartRoutine(EndShootingLater());
}

engine::Routine BulletCollector::EndShootingLater() {
  co_await engine::Seconds(kShootEndSeconds);
  if (!isPlayerDead && playerAnimator) playerAnimator->Play("ShootEnd");
  // Cleared even when the player is dead; only the animation is skipped.
  isShooting = false;
}

EnemyHitPoint* BulletCollector::NearestEnemy() const {
  if (!playerGunPosition) return nullptr;
  const Vector3 gun = playerGunPosition->position();
  EnemyHitPoint* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (GameObject* g : GameObject::FindGameObjectsWithTag("Enemy")) {
    auto* enemy = g->GetComponent<EnemyHitPoint>();
    // A dead enemy stays in the scene for a moment with its tag, so it must be skipped here or it
    // would draw bullets.
    if (!enemy || enemy->hitPoint <= 0) continue;
    const float d = Vector3::Distance(g->transform().position(), gun);
    // The strict comparison keeps the first enemy found when two are equally far.
    if (d < best) {
      best = d;
      nearest = enemy;
    }
  }
  return nearest;
}

void BulletCollector::FireBullet() {
  // Tested again because the player may have died during the shot delay.
  if (isPlayerDead || !bulletPrefab || !playerGunPosition) return;
  EnemyHitPoint* enemy = NearestEnemy();
  if (!enemy) return;
  const Vector3 gun = playerGunPosition->position();
  GameObject* bullet = engine::Instantiate(*bulletPrefab, gun, engine::Quaternion::Euler(0, 0, -90));
  if (!bullet) return;
  Ref<engine::MeshRenderer> renderer = bullet->GetComponent<engine::MeshRenderer>();
  if (renderer) {
    renderer->set_enabled(false);
    engine::Tweens::DelayedCall(kBulletShowSeconds, [renderer] {
      if (renderer) renderer->set_enabled(true);
    }, /*realTime=*/true);
  }
  Ref<engine::Rigidbody> body = bullet->GetComponent<engine::Rigidbody>();
  if (!body) return;
  // The point taken now is where the bullet flies when its enemy is gone by the end of the turn.
  const Vector3 firedAt = enemy->transform().position();
  Ref<EnemyHitPoint> target(enemy);
  Ref<GameObject> bulletRef(bullet);
  // Copied so that the callback needs nothing from the collector, which may be gone by then.
  const float speed = bulletSpeed;
  // Aiming at the gun's own height keeps the bullet level while it turns.
  engine::Tweens::LookAt(bullet->transform(), {firedAt.x, gun.y, firedAt.z}, lookDuration, Vector3::up())
      .OnComplete([body, bulletRef, target, firedAt, speed] {
        if (!body || !bulletRef) return;
        const Vector3 aim = target ? target->transform().position() : firedAt;
        const Vector3 d = (aim - bulletRef->transform().position()).normalized();
        body->set_velocity({d.x * speed, 0, d.z * speed});
      });
}

void BulletShootObject::OnCollisionEnter(const engine::Collision& collision) {
  // A bullet already marked for removal can still report another contact; this test keeps it from
  // taking a second hit point.
  if (gameObject().IsPendingDestroy() || !collision.gameObject || !collision.gameObject->CompareTag("Enemy")) return;
  if (auto* enemy = collision.gameObject->GetComponent<EnemyHitPoint>()) enemy->TakeDamage(1);
  if (hitEffectPrefab && collision.contactCount() > 0)
    engine::Instantiate(*hitEffectPrefab, collision.GetContact(0).point, engine::Quaternion::identity());
  engine::Destroy(&gameObject());
}

void BulletShootObject::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Obstacle")) engine::Destroy(&gameObject());
}

}  // namespace pelvask
