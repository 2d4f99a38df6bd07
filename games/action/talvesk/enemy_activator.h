// The enemy timetable: when it starts, every listed enemy is deactivated at once and activated again after its
// `activationDelay` (scaled seconds). Enemies walk only while active, so the delays set when each one enters the
// lane. Records without an enemy are skipped.
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace talvesk {

/// One enemy of the timetable.
struct EnemyActivation {
  engine::Ref<engine::GameObject> enemyObject;  ///< the enemy in the scene
  float activationDelay = 0;                    ///< scaled seconds from the start until it is active again
};
BOOST_DESCRIBE_STRUCT(EnemyActivation, (), (enemyObject, activationDelay))

class EnemyActivator final : public engine::Component {
 public:
  std::vector<EnemyActivation> enemyList;  ///< the timetable

  void Start() override;

  BOOST_DESCRIBE_CLASS(EnemyActivator, (engine::Component), (enemyList), (), ())

 private:
  engine::Routine ActivateLater(engine::Ref<engine::GameObject> enemy, float delay);
};

}  // namespace talvesk
