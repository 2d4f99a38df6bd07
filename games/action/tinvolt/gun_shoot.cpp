/*
 * Runs a countdown in Update; at zero Shoot starts a swell tween, and that tween's completion
 * callback starts the shrink and calls Fire. The bullet therefore leaves one swell time after the
 * timer runs out. Start must record the resting scale before the first shot, because both tweens
 * are measured from it.
 */
#include "games/action/tinvolt/gun_shoot.h"

#include "engine/content/instantiate.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"

namespace tinvolt {

ENGINE_REGISTER_COMPONENT(GunShoot)

void GunShoot::Start() {
  shootTimer = shootInterval;
  originalScale_ = transform().localScale();
}

void GunShoot::Update() {
  shootTimer -= engine::Time::deltaTime();
  if (shootTimer > 0) return;
  Shoot();
  shootTimer = shootInterval;
}

void GunShoot::Shoot() {
  engine::Ref<GunShoot> self(this);
  engine::Tweens::Scale(transform(), originalScale_ * kSwellScale, kSwellTime).OnComplete([self] {
    // The gun can be destroyed while it swells; the reference then tests false and the callback
    // touches nothing.
    if (!self) return;
    engine::Tweens::Scale(self->transform(), self->originalScale_, kSwellTime);
    self->Fire();
  });
}

void GunShoot::Fire() {
  if (!bulletPrefab || !shootPoint) return;
  engine::GameObject* bullet =
      engine::Instantiate(*bulletPrefab, shootPoint->position(),
                          shootPoint->rotation() * engine::Quaternion::Euler(90, 0, 0));
  if (!bullet) return;
  if (auto* body = bullet->GetComponent<engine::Rigidbody>()) body->set_velocity(shootPoint->forward() * bulletSpeed);
}

}  // namespace tinvolt
