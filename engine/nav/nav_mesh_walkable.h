// NavMeshWalkable: marks a box as navigation-mesh geometry. The box is `center` and `size` in the object's local
// space (as a box collider of the same values), so a scaled and turned cube is one component; its faces that are
// flat enough become floor of area `area`, the rest is solid (walls of a raised platform, say). The mesh is
// rebaked when the component is enabled, disabled or destroyed, and after its object stops moving.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavMeshWalkable final : public Component {
 public:
  Vector3 center;               ///< box centre, local space
  Vector3 size = Vector3::one();  ///< box size, local space
  int area = 0;                 ///< area index 0..15 of its floor

  BOOST_DESCRIBE_CLASS(NavMeshWalkable, (Component), (center, size, area), (), ())

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
