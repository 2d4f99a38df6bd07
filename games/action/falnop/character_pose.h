// CharacterPose: shows the character's animator state on its primitive body, which has no skeleton. "Run3" swings
// the legs and arms, "Sit" lowers the body and bends the legs forward (on the toilet), "StageClear" raises the
// arms, "GameOver" slumps the body; any other state stands still. Only the listed model parts move; the
// character's collider stays where it is.
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "engine/core/transform.h"

namespace falnop {

class CharacterPose final : public engine::Component {
 public:
  static constexpr float kSwingDegrees = 35;  ///< leg and arm swing of the run
  static constexpr float kSwingRate = 12;     ///< radians per scaled second
  static constexpr float kSitLegDegrees = -85;
  static constexpr float kCheerArmDegrees = 150;
  static constexpr float kSlumpDegrees = 18;

  engine::Ref<engine::Transform> body;               ///< the model root: lowered to sit, tipped to slump
  std::vector<engine::Ref<engine::Transform>> legs;  ///< hip pivots, left then right
  std::vector<engine::Ref<engine::Transform>> arms;  ///< shoulder pivots, left then right
  float sitDrop = 0.3f;                              ///< world units the body sinks when sitting

  void Update() override;

  BOOST_DESCRIBE_CLASS(CharacterPose, (engine::Component), (body, legs, arms, sitDrop), (), ())

 private:
  float runTime_ = 0;
};

}  // namespace falnop
