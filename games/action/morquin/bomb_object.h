// A thrown bomb: striking an object tagged "Enemy" takes one hit point from its block (when it is one), leaves the
// hit effect at the first contact point and removes the bomb; it bounces off anything else. An "Obstacle" trigger
// removes it.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace morquin {

class BombObject final : public engine::Component {
 public:
  static constexpr const char* kEnemyTag = "Enemy";
  static constexpr const char* kObstacleTag = "Obstacle";

  engine::Ref<engine::GameObject> hitEffectPrefab;  ///< optional

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(BombObject, (engine::Component), (hitEffectPrefab), (), ())
};

}  // namespace morquin
