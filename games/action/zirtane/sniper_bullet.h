// SniperBullet: on its first solid contact the bullet reports a person it hit to the TargetManager, leaves the
// matching effect at the contact point (removed 2 s later) and removes itself. Triggers do not stop it.
#pragma once

#include "engine/content/registry.h"

namespace zirtane {

class SniperBullet final : public engine::Component {
 public:
  static constexpr float kEffectLifetime = 2;  ///< scaled seconds

  engine::Ref<engine::GameObject> hitEffectPrefab;          ///< on a person
  engine::Ref<engine::GameObject> objectHitEffectPrefab;    ///< on anything else
  engine::Ref<engine::GameObject> obstacleHitEffectPrefab;  ///< on an obstacle

  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(SniperBullet, (engine::Component),
                       (hitEffectPrefab, objectHitEffectPrefab, obstacleHitEffectPrefab), (), ())

 private:
  bool hit_ = false;  // contacts of the step it dies in are ignored
};

}  // namespace zirtane
