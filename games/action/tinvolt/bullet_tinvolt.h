// The picker's bullet: it takes the gun button's attack power when it starts (0 without a gun button) and deals it
// to the crate it touches. A crate or an "Obstacle" contact leaves the hit effect at the contact point and removes
// the bullet; anything else lets it fly on. An effect with a particle system goes once its particles have died
// out, any other effect 2 s after it was made. A bullet that has flown and then stands still is removed: a crate
// that two bullets break in one step stops the second without a contact report, since a breaking crate reports none.
#pragma once

#include <cstdint>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace tinvolt {

class BulletTinvolt final : public engine::Component {
 public:
  static constexpr const char* kObstacleTag = "Obstacle";
  static constexpr float kPlainEffectSeconds = 2;
  static constexpr float kRestSpeed = 0.1f;  ///< units per second below which a bullet stands still

  std::int32_t attackPower = 0;                     ///< damage dealt to a crate
  engine::Ref<engine::GameObject> hitEffectPrefab;  ///< left where the bullet hits (optional)

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(BulletTinvolt, (engine::Component), (attackPower, hitEffectPrefab), (), ())

 private:
  bool hasFlown_ = false;
};

/// Removes its object once the particle system on it has died out (tested every frame).
class RemoveWhenParticlesDie final : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> particles;

  void Update() override;

  BOOST_DESCRIBE_CLASS(RemoveWhenParticlesDie, (engine::Component), (), (), ())
};

}  // namespace tinvolt
