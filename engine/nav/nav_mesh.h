// The navigation mesh of the running scene: where agents may walk, baked from the walkable boxes that content
// marks, and the queries on it.
//
// What is baked (see nav_mesh_surface.h, nav_mesh_walkable.h, nav_mesh_obstacle.h):
//   - every active NavMeshWalkable box of the scene is solid geometry; its faces flat enough for the surface's
//     max slope are floor, tagged with the walkable's area (0..15);
//   - every active carving NavMeshObstacle clears the floor under it (and an agent height below it), widened by
//     the agent radius like every edge;
//   - agent radius, height, step height, max slope and voxel size come from the first active NavMeshSurface, or
//     its defaults when the scene has none.
// The bake is lazy and deterministic: it runs at the first query or agent use, and again when a walkable or
// obstacle is enabled, disabled, added or removed (at the next use) or moved (at the first agent update after it
// stopped moving). Sources are taken in creation order, so the same scene always gives the same mesh. A rebake
// places every agent again and recomputes its path. The mesh keeps within about 0.02 world units of the floors'
// heights and within a voxel (agentRadius / 3 by default) of their edges.
//
// Areas are indices 0..15; an area mask has bit i set for area i; AllAreas (-1) lets every area through.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Result of a nearest-point query.
struct NavMeshHit {
  Vector3 position{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};  ///< point on the mesh (infinite on a miss)
  Vector3 normal;                     ///< up direction of the polygon found (zero on a miss)
  float distance = Mathf::Infinity;   ///< world units from the query point (infinite on a miss)
  int mask = 0;                       ///< area bit of the polygon found
  bool hit = false;                   ///< a point was found
};

enum class NavMeshPathStatus {
  PathComplete,  ///< reaches the destination (its nearest mesh point)
  PathPartial,   ///< ends at the reachable point nearest the destination
  PathInvalid,   ///< no path (no mesh, or the start is off the mesh)
};

/// A computed path: its corner points from start to end.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  /// Sum of the corner-to-corner lengths, world units.
  float Length() const;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  /// Nearest mesh point within `maxDistance` world units (straight-line distance) of `sourcePosition`, on an area
  /// allowed by `areaMask`. Answers whether one was found; `hit` is filled either way. Ties go to the polygon
  /// baked first, so the answer is the same for the same inputs.
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  /// Path from the mesh point nearest `source` to the one nearest `target`; answers true when a path exists
  /// (complete or partial).
  static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

  /// Bakes now from the current sources (normally done lazily).
  static void Bake();
  /// Asks for a rebake at the next use (after changing surface settings, say).
  static void MarkDirty();
  /// Whether the baked mesh has any walkable polygon (bakes first when needed).
  static bool HasMesh();
  /// Polygons of the current mesh (bakes first when needed); for tests and diagnostics.
  static int PolygonCount();
  /// How many times the mesh has been baked since the engine was reset.
  static int BakeCount();
};

}  // namespace engine
