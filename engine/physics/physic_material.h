// Surface material of colliders: friction and bounciness, and how two touching materials combine.
//
// A collider without a material uses the default (friction 0.6, bounciness 0, both averaged). When two materials
// with different combine modes touch, the mode that comes later in the list Average, Minimum, Multiply, Maximum
// wins. A compound body (several colliders under one rigid body) uses the material of its first collider.
#pragma once

#include "engine/content/registry.h"

namespace engine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };
BOOST_DESCRIBE_ENUM(PhysicMaterialCombine, Average, Minimum, Multiply, Maximum)

class PhysicMaterial final : public Asset {
 public:
  float dynamicFriction = 0.6f;  ///< friction while sliding, 0..1 and above
  float staticFriction = 0.6f;   ///< kept for content; the simulation uses dynamicFriction
  float bounciness = 0;          ///< 0 no bounce .. 1 full bounce
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  std::string TypeName() const override { return "PhysicMaterial"; }

  BOOST_DESCRIBE_CLASS(PhysicMaterial, (Asset),
                       (dynamicFriction, staticFriction, bounciness, frictionCombine, bounceCombine), (), ())
};

}  // namespace engine
