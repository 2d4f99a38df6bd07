// One gun model on the picker: every shootInterval scaled seconds it swells to 1.4 x its scale over 0.1 s, then
// shrinks back over 0.1 s as the bullet leaves shootPoint (its rotation turned by Euler (90, 0, 0)) at bulletSpeed
// along shootPoint's forward. Only the guns of the shown stage are active, so the stage sets how many fire.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace tinvolt {

class GunShoot final : public engine::Component {
 public:
  static constexpr float kSwellScale = 1.4f;
  static constexpr float kSwellTime = 0.1f;

  engine::Ref<engine::GameObject> bulletPrefab;  ///< the bullet (carries BulletTinvolt)
  engine::Ref<engine::Transform> shootPoint;     ///< where bullets leave, and their direction
  float shootInterval = 1;                       ///< scaled seconds between shots
  float bulletSpeed = 30;                        ///< units per second
  float shootTimer = 0;                          ///< scaled seconds to the next shot

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(GunShoot, (engine::Component), (bulletPrefab, shootPoint, shootInterval, bulletSpeed), (),
                       ())

 private:
  void Shoot();
  void Fire();

  engine::Vector3 originalScale_ = engine::Vector3::one();
};

}  // namespace tinvolt
