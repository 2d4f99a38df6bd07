// NavMeshAgent: a character that walks the navigation mesh, to a destination along a path or by direct steps.
//
// Position: the agent stands on the mesh; its object's transform is kept at that point raised by `baseOffset`
// (world space, so an agent under a moving parent keeps walking where it is rather than riding along). An agent is
// placed on the mesh point nearest its object when enabled (also when it was created or copied off the mesh), at
// once when the mesh is baked, else at its first use or the next agent update. A transform moved by someone else
// (a rigid body, a script) is taken back onto the mesh at the next agent update: a move of up to 1 world unit
// slides the agent along the mesh and keeps its walk and velocity, a longer one places it anew and re-plans.
//
// Paths: SetDestination only asks for a path. Until the next agent update (frame step 4, after the per-frame
// updates) pathPending() is true and remainingDistance() is Infinity, so the arrival test "!pathPending() &&
// remainingDistance() <= stoppingDistance" never passes right after a destination is set. A destination off the
// mesh is replaced by its nearest mesh point; an unreachable one by the nearest reachable point (a partial path).
// The agent accelerates toward `speed` along the path, brakes to stop at `stoppingDistance` (autoBraking), stops
// with a velocity of exactly zero once the remaining distance is at most the stopping distance, and keeps its path
// (hasPath() stays true) until ResetPath() or a new destination.
//
// Per-frame order: placement and pending paths, then every agent's steering, then avoidance against the
// velocities of the previous frame, then the moves, so the result does not depend on the order of the agents.
//
// Avoidance: an agent with obstacle avoidance steers around agents whose avoidancePriority is at most its own
// (0 most important .. 99 least) and around non-carving obstacles; an agent without it goes straight and is
// still avoided by the others (as its priority allows). Mesh edges need no avoidance: paths keep off them.
#pragma once

#include <boost/describe/enum.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

/// How carefully an agent samples its avoidance velocity; any value but the first switches avoidance on.
enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};
BOOST_DESCRIBE_ENUM(ObstacleAvoidanceType, NoObstacleAvoidance, LowQualityObstacleAvoidance,
                    MedQualityObstacleAvoidance, GoodQualityObstacleAvoidance, HighQualityObstacleAvoidance)

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  /// @name Settings (content fields)
  ///@{
  float speed = 3.5f;               ///< top speed along a path, world units per second
  float angularSpeed = 120.f;       ///< turning rate toward the walking direction, degrees per second
  float acceleration = 8.f;         ///< change of velocity, world units per second squared
  float stoppingDistance = 0;       ///< world units short of the destination where the agent stops
  bool autoBraking = true;          ///< slow down to stop at the stopping distance (else stop from full speed)
  float radius = 0.5f;              ///< world units, for avoidance (the mesh margin is the surface's agentRadius)
  float height = 2.f;               ///< world units, for avoidance
  float baseOffset = 0;             ///< world units from the mesh up to the object's position
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  int avoidancePriority = 50;       ///< 0 most important .. 99 least; only as or more important agents are avoided
  int areaMask = NavMesh::AllAreas; ///< areas the agent may walk (bit i = area i)
  bool updatePosition = true;       ///< write the walked position to the transform
  bool updateRotation = true;       ///< turn the transform toward the walking direction
  ///@}

  BOOST_DESCRIBE_CLASS(NavMeshAgent, (Component),
                       (speed, angularSpeed, acceleration, stoppingDistance, autoBraking, radius, height, baseOffset,
                        obstacleAvoidanceType, avoidancePriority, areaMask, updatePosition, updateRotation),
                       (), ())

  /// @name Destinations and paths
  ///@{
  /// Asks for a path to `target` (computed at the next agent update); false (with an error logged) when the
  /// agent is not active and on a mesh, or the target is not a finite point.
  bool SetDestination(Vector3 target);
  /// The point the agent walks to: the requested target while the path is pending, then the path's end; the
  /// agent's own position when it has no path.
  Vector3 destination() const;
  void set_destination(Vector3 target) { SetDestination(target); }
  /// A destination was set and its path is not computed yet.
  bool pathPending() const;
  /// The agent has a path (also after arriving, until ResetPath or a new destination).
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  /// World units left along the path: Infinity while pending or without a valid path, 0 with no destination.
  float remainingDistance() const;
  /// Corners of the path still ahead, the next one first (empty without a path).
  std::vector<Vector3> pathCorners() const;
  /// Drops the path; the agent stops where it is.
  void ResetPath();
  ///@}

  /// @name Motion
  ///@{
  /// Walking velocity, world units per second (exactly zero when stopped or arrived).
  Vector3 velocity() const;
  bool isStopped() const;
  /// Stops (velocity zero at once) or resumes walking the path; the path is kept.
  void set_isStopped(bool stopped);
  /// Moves by `offset` (world units) at once, sliding along mesh edges instead of leaving the mesh; ignores the
  /// path, the speed and the stop flag.
  void Move(Vector3 offset);
  /// Puts the agent on the mesh point nearest `position` at once and drops its path; false when the scene has
  /// no mesh.
  bool Warp(Vector3 position);
  /// The agent stands on a mesh.
  bool isOnNavMesh() const;
  /// The point on the mesh the agent stands on (its transform may differ when updatePosition is off).
  Vector3 nextPosition() const;
  ///@}

  void OnEnable() override;
  void OnDisable() override;

  /// Engine-internal walking state.
  struct State;
  State& state() const { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

}  // namespace engine
