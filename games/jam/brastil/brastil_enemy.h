// BrastilEnemy: a coloured enemy walking the Brastil path toward the end zone.
//
// It starts walking when the manager's start sequence calls StartMovement (placed on the first path point, then
// turning toward each next point over rotationDuration and walking it at moveSpeed). Only boxes of its colour shoot
// it; at hitPoint 0 it plays "Dead", keeps walking for 0.5 s, reports to the manager and is destroyed. An enemy
// entering a "Goal" trigger loses the game.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "games/jam/brastil/bullet_color.h"

namespace brastil {

class BrastilEnemy final : public engine::Component {
 public:
  static constexpr float kDyingSeconds = 0.5f;

  brastil::bulletColor enemyColor = brastil::bulletColor::Red;  ///< only boxes of this colour shoot it
  std::int32_t hitPoint = 1;                                    ///< bullets it takes to die
  float moveSpeed = 2;                                          ///< world units per second
  float rotationDuration = 0.5f;                                ///< seconds of each turn toward the next point

  /// Set when it starts walking; only walking enemies are targets.
  bool hasStartedMovement = false;

  /// Starts walking `path`, once.
  void StartMovement(const std::vector<engine::Ref<engine::Transform>>& path);
  /// Lowers hitPoint; dies at 0 or below.
  void TakeDamage(std::int32_t amount);
  /// Plays "Attack".
  void PlayAttackAnimation();

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "brastil::BrastilEnemy"; }

  BOOST_DESCRIBE_CLASS(BrastilEnemy, (engine::Component), (enemyColor, hitPoint, moveSpeed, rotationDuration), (),
                       ())

 private:
  engine::Routine Walk();
  engine::Routine Die();

  // runtime state
  std::vector<engine::Ref<engine::Transform>> waypoints;
  engine::Ref<engine::Animator> animator;
};

}  // namespace brastil
