// PersonPose: shows a person's animator state on its primitive body, which has no skeleton: "Dead" tips the
// body over, "Panic" makes it hop on the spot. Only the model child moves; the person's collider stays.
#pragma once

#include "engine/content/registry.h"

namespace zirtane {

class PersonPose final : public engine::Component {
 public:
  static constexpr float kFallTime = 0.4f;   ///< scaled seconds
  static constexpr float kHopHeight = 0.35f; ///< world units
  static constexpr float kHopRate = 9;       ///< radians per second

  engine::Ref<engine::Transform> model;  ///< the body that moves

  void Update() override;

  BOOST_DESCRIBE_CLASS(PersonPose, (engine::Component), (model), (), ())

 private:
  bool fallen_ = false;
  float panicTime_ = 0;
};

}  // namespace zirtane
