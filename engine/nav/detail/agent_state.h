// Internal: the walking state of one NavMeshAgent and the three passes of the per-frame agent update. Not
// included by public headers.
#pragma once

#include <recastnavigation/DetourPathCorridor.h>

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/nav/detail/nav_world.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {

struct NavMeshAgent::State {
  State();

  // Placement on the mesh (valid while generation matches the world's).
  bool placed = false;
  std::uint64_t generation = 0;
  dtPolyRef ref = 0;
  Vector3 pos;  // feet, on the mesh

  // Path.
  dtPathCorridor corridor;
  bool pathPending = false;
  bool hasPath = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathComplete;
  Vector3 requested;  // destination as asked
  Vector3 target;     // end of the path
  float remaining = 0;
  std::vector<Vector3> corners;  // ahead, the next first; the last is the path's end unless cut short

  // Motion.
  Vector3 velocity;  // of the last move
  Vector3 desired;   // this frame's steering
  Vector3 steered;   // after avoidance
  bool stopped = false;

  // What the agent last wrote to its transform, to tell its own moves from others'.
  bool wrote = false;
  Vector3 writtenWorld, writtenLocal;
  Ref<Transform> writtenParent;
};

namespace nav_internal {

/// Pass 1: placement after a bake or an outside move, pending paths, and this frame's steering velocity.
void AgentPrepare(NavMeshAgent& agent);
/// Pass 2: the avoidance velocity against the other agents' velocities of the previous frame.
void AgentAvoid(NavMeshAgent& agent, const std::vector<AvoidBody>& bodies, const std::vector<AvoidOutline>& outlines);
/// Pass 3: accelerate, move along the mesh, arrive, turn and write the transform.
void AgentMove(NavMeshAgent& agent, float dt);
/// Places an agent that is not placed (or was placed on an older mesh); answers whether it stands on the mesh.
bool AgentEnsurePlaced(NavMeshAgent& agent);

}  // namespace nav_internal
}  // namespace engine
