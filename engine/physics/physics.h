// World-wide physics: settings, the layer collision matrix, and scene queries.
//
// The simulation runs in the frame loop's physics phase: one fixed step of Time::fixedDeltaTime() (0.02 s of scaled
// time by default) per PhysicsStep hook, single-threaded and in a fixed order, so the same inputs give the same
// motion. Each step: transforms moved since the last step are taken over, queued forces applied, the world
// simulated, poses written back to the transforms, then contact and trigger callbacks run (see contacts.h).
//
// Queries see every enabled collider at its current transform (moves made since the last step included):
//   - they hit triggers unless told not to (QueryTriggerInteraction, or queriesHitTriggers for UseGlobal);
//   - casts answer the nearest hit; the *All forms answer every hit, nearest first;
//   - overlaps answer colliders in creation order;
//   - a ray or sphere cast starting inside a collider does not report it;
//   - objects waiting for their end-of-frame destroy are never reported.
// Layers are the core's named layers (LayerMask); the matrix says which layer pairs collide and report.
#pragma once

#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  /// @name Settings
  ///@{
  /// Units per second squared; default (0, -9.81, 0).
  static Vector3 gravity();
  static void set_gravity(Vector3 g);
  /// What UseGlobal means for queries; default true.
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool on);
  /// Separates (or joins again) two layers; takes effect on the next step.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  /// Separates two particular colliders; takes effect on the next step.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  ///@}

  /// @name Rays
  ///@{
  /// Nearest hit along the ray within maxDistance (world units).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      LayerMask mask = LayerMask(), QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask(),
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      LayerMask mask = LayerMask(), QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      LayerMask mask = LayerMask(), QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Every collider the ray passes into, nearest first (one hit per collider).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            LayerMask mask = LayerMask(),
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Nearest hit on the segment from start to end.
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = LayerMask(),
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, LayerMask mask = LayerMask(),
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  ///@}

  /// @name Sphere casts (colliders the sphere overlaps at its start are not reported)
  ///@{
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask(),
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                         LayerMask mask = LayerMask(), QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                                               LayerMask mask = LayerMask(),
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  ///@}

  /// @name Overlaps (colliders in creation order; touching counts)
  ///@{
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, LayerMask mask = LayerMask(),
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// A box of half-size `halfExtents` turned by `orientation`.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(),
                                           LayerMask mask = LayerMask(),
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 position, float radius, LayerMask mask = LayerMask(),
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                       LayerMask mask = LayerMask(), QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// The point of `collider` nearest to `point` (a point inside answers itself).
  static Vector3 ClosestPoint(Vector3 point, const Collider& collider);
  ///@}

  /// @name Stepping
  ///@{
  /// Runs one step of `step` seconds now, callbacks included (the frame loop does this itself; tests and
  /// benchmarks may drive the simulation directly).
  static void Simulate(float step);
  /// Takes over transform moves now instead of at the next step or query.
  static void SyncTransforms();
  ///@}
};

}  // namespace engine
