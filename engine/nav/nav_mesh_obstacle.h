// NavMeshObstacle: a box that agents walk around. The box is `center` and `size` in the object's local space.
// A carving obstacle (the default) cuts its footprint, widened by the agent radius, out of the mesh at the bake:
// every floor point an agent standing there would overlap with the box. A non-carving obstacle leaves the mesh as
// it is; agents with obstacle avoidance steer around its sides instead. A moved carving obstacle is carved anew at
// the first agent update after it stops moving.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavMeshObstacle final : public Component {
 public:
  Vector3 center;                 ///< box centre, local space
  Vector3 size = Vector3::one();  ///< box size, local space
  bool carve = true;              ///< cut out of the mesh (else only avoided)

  BOOST_DESCRIBE_CLASS(NavMeshObstacle, (Component), (center, size, carve), (), ())

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
