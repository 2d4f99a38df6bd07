// Internal: the navigation state of the running engine: the sources that make the mesh, the baked mesh, the
// enabled agents, and the per-frame agent update (a FrameLoop hook in the Update phase, after the per-frame
// updates and before the routines that wait on them). Not included by public headers.
#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourObstacleAvoidance.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/detail/nav_bake.h"

namespace engine {
class Component;
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace engine

namespace engine::nav_internal {

inline void ToDt(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vector3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }

/// One agent as the others see it when they avoid it (taken once a frame, before anyone moves).
struct AvoidBody {
  const NavMeshAgent* agent;
  Vector3 pos, velocity, desired;
  float radius, height;
  int priority;
};

/// A non-carving obstacle seen from above, for avoidance.
struct AvoidOutline {
  std::vector<std::array<float, 2>> hull;
  float minY, maxY;
};

/// A point on the mesh.
struct MeshPoint {
  dtPolyRef ref = 0;
  Vector3 position;
  float distance = 0;
};

class NavWorld {
 public:
  static NavWorld& Get();

  /// @name Sources (walkables, obstacles, surfaces); any change of the set asks for a rebake
  ///@{
  void AddSource(Component* c);
  void RemoveSource(Component* c);
  void MarkDirty() { dirty_ = true; }
  ///@}

  /// @name Agents (enabled and active ones)
  ///@{
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  ///@}

  /// Bakes when a rebake is due; answers whether a mesh exists.
  bool EnsureBaked();
  /// Bakes now.
  void Bake();
  /// A rebake is waiting for the next use.
  bool dirty() const { return dirty_; }
  const BakedMesh* mesh() const { return mesh_.get(); }
  dtNavMeshQuery* query() const { return mesh_ ? mesh_->query : nullptr; }
  /// Counts bakes; agents compare it with the one they were placed on.
  std::uint64_t generation() const { return generation_; }
  int bakeCount() const { return bakeCount_; }

  /// The query filter of an area mask.
  static dtQueryFilter Filter(int areaMask);
  /// Nearest mesh point within `maxDistance` (straight line) of p; ties to the lower polygon ref.
  bool Nearest(Vector3 p, float maxDistance, int areaMask, MeshPoint& out) const;
  /// Nearest mesh point anywhere: first near p, then over the whole mesh.
  bool NearestAnywhere(Vector3 p, int areaMask, MeshPoint& out) const;
  /// Up direction of a polygon's plane.
  Vector3 PolyNormal(dtPolyRef ref) const;
  /// Area index of a polygon.
  int PolyArea(dtPolyRef ref) const;

  /// Outlines of the active non-carving obstacles.
  std::vector<AvoidOutline> AvoidOutlines() const;

  /// The per-frame agent update.
  void Update();

  dtObstacleAvoidanceQuery& avoidance() { return *avoidance_; }

  /// Drops every source, agent and the mesh (engine reset).
  void Reset();

 private:
  NavWorld();
  void WatchSources();  // notices moved sources
  std::uint64_t SourcesPose() const;

  std::vector<Component*> sources_;
  std::vector<NavMeshAgent*> agents_;
  std::unique_ptr<BakedMesh> mesh_;
  bool dirty_ = true;
  bool moving_ = false;          // a source moved this frame; rebake once it rests
  std::uint64_t bakedPose_ = 0;  // sum of the sources' pose versions at the bake
  std::uint64_t lastPose_ = 0;   // the same sum a frame ago
  std::uint64_t generation_ = 0;
  int bakeCount_ = 0;
  struct AvoidanceFree {
    void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
  };
  std::unique_ptr<dtObstacleAvoidanceQuery, AvoidanceFree> avoidance_;
};

}  // namespace engine::nav_internal
