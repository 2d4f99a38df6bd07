// sliceObject: the simpler Knife cutter. Each physics step it casts its own blade line against its own layers and
// cuts what it hits by the plane through its end point, turned by its estimator's velocity; the hulls (cut faces
// in croosSectionMaterial) get a body and a convex collider and are pushed apart, and the target is removed. No
// sound, money, debris, effect or clean-up: children go with the target and the hulls stay.
#pragma once

#include "engine/animation/velocity_estimator.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/render/material.h"

namespace knife {

class sliceObject final : public engine::Component {
 public:
  static constexpr float kHullRadius = 1;

  engine::Ref<engine::Transform> startSlicePoint;
  engine::Ref<engine::Transform> endSlicePoint;
  engine::LayerMask sliceableLayer{0};
  engine::Ref<engine::VelocityEstimator> velocityEstimator;
  engine::Ref<engine::Material> croosSectionMaterial;  ///< material of the cut faces
  float cutForce = 200;                                ///< explosion force pushing each hull away

  /// Cuts `target` when the slicer can; nothing otherwise.
  void Slice(engine::GameObject& target);

  void FixedUpdate() override;

  BOOST_DESCRIBE_CLASS(sliceObject, (engine::Component),
                       (startSlicePoint, endSlicePoint, sliceableLayer, velocityEstimator, croosSectionMaterial,
                        cutForce),
                       (), ())
};

}  // namespace knife
