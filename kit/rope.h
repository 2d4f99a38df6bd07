// Rope: a two-point line drawn from one transform to another, refreshed every frame.
//
// On its first frame it takes the LineRenderer of its own object (given two points when it has fewer); then each
// frame point 0 follows startPoint and point 1 follows playerPoint. An unset end leaves its point where it is.
#pragma once

#include "engine/content/registry.h"
#include "engine/render/line_renderer.h"

namespace kit {

class Rope final : public engine::Component {
 public:
  engine::Ref<engine::Transform> startPoint;   ///< where the line starts (point 0)
  engine::Ref<engine::Transform> playerPoint;  ///< where it ends (point 1)
  engine::Ref<engine::LineRenderer> lineRenderer;  ///< taken from its own object on the first frame

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(Rope, (engine::Component), (startPoint, playerPoint, lineRenderer), (), ())
};

}  // namespace kit
