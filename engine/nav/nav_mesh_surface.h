// NavMeshSurface: the bake settings of the scene's navigation mesh. Put one anywhere in the scene; the first
// active one (in creation order) is used, and a scene without one bakes with these defaults. Changing a field
// after the bake takes effect after NavMesh::MarkDirty().
#pragma once

#include "engine/core/component.h"

namespace engine {

class NavMeshSurface final : public Component {
 public:
  float agentRadius = 0.5f;   ///< world units kept clear of every edge and carved obstacle
  float agentHeight = 2.f;    ///< world units of headroom a floor needs
  float stepHeight = 0.4f;    ///< world units an agent climbs between floors
  float maxSlope = 45.f;      ///< degrees; steeper faces are not floor
  float voxelSize = 0;        ///< world units of the bake grid; 0 = agentRadius / 3
  float minRegionArea = 2.f;  ///< square world units; smaller separate islands are dropped

  BOOST_DESCRIBE_CLASS(NavMeshSurface, (Component),
                       (agentRadius, agentHeight, stepHeight, maxSlope, voxelSize, minRegionArea), (), ())

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
