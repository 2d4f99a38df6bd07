// Rigid bodies: mass, velocity and forces for the colliders on an object and its children.
//
// Rules:
//   - The body moves its object's transform after each physics step. Moving the transform yourself teleports the
//     body (its velocity stays); a kinematic body follows its transform, or MovePosition/MoveRotation, and pushes
//     non-kinematic bodies without being pushed.
//   - Forces accumulate until the next physics step and are applied in it (see ForceMode); kinematic bodies ignore
//     forces. Setting the velocity takes effect at once.
//   - Setting isKinematic drops the velocity. Constraints freeze world axes.
//   - The centre of mass and inertia come from the attached colliders (volume-weighted).
//   - A body resting on the ground reports a vertical speed of exactly 0.
//   - Settings fields may be changed at any time; the simulation picks them up before its next step or query.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"

namespace engine {

namespace physics_detail {
class PhysicsWorld;
struct BodyState;
}  // namespace physics_detail

enum class ForceMode {
  Force,           ///< newtons, over one step: Δv = F/m × step
  Acceleration,    ///< units/s², over one step, mass ignored: Δv = a × step
  Impulse,         ///< newton-seconds at once: Δv = J/m
  VelocityChange,  ///< units/s at once, mass ignored: Δv = v
};
BOOST_DESCRIBE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

/// Axis freezes, combinable with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
BOOST_DESCRIBE_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
                    FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Kept for content; poses are written once per step without interpolation.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
BOOST_DESCRIBE_ENUM(RigidbodyInterpolation, None, Interpolate, Extrapolate)

/// Continuous modes turn on swept collision for fast bodies.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
BOOST_DESCRIBE_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)

class Rigidbody final : public Component {
 public:
  /// @name Settings (serialized)
  ///@{
  float mass = 1;                 ///< kilograms (clamped to at least 1e-7)
  float drag = 0;                 ///< linear damping per second: v × (1 − drag × step) each step
  float angularDrag = 0.05f;      ///< angular damping per second, as drag
  bool useGravity = true;         ///< falls with Physics::gravity()
  bool isKinematic = false;       ///< moved by its transform or Move*, never by forces or contacts
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  float maxAngularVelocity = 50;  ///< radians per second
  ///@}

  Rigidbody();
  ~Rigidbody() override;

  /// @name Motion
  ///@{
  /// Units per second, world space.
  Vector3 velocity() const;
  void set_velocity(Vector3 v);
  /// Radians per second, world space.
  Vector3 angularVelocity() const;
  void set_angularVelocity(Vector3 w);
  /// Velocity of the body at a world point (units per second).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  /// The object's world position and rotation (setting them teleports).
  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  /// Moves a kinematic body to `p` over the next step (pushing what is in the way); teleports a non-kinematic one.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);
  ///@}

  /// @name Forces (applied in the next physics step; ignored by kinematic bodies)
  ///@{
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
  /// Force in the body's local axes.
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// Force at a world point (adds the matching torque about the centre of mass).
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  /// Torque in world axes: newton-metres (Force), kg·m²/s (Impulse), rad/s (VelocityChange), rad/s² (Acceleration).
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// A push away from `explosionPosition`: strength × (1 − distance / radius) along the direction from the
  /// centre (moved down by `upwardsModifier`) to the centre of mass; nothing beyond the radius (a radius of 0
  /// reaches everywhere at full strength). Distance is measured from the centre to the centre of mass.
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
  ///@}

  /// @name Mass properties
  ///@{
  /// Centre of mass in the object's local space (unscaled units along the object's axes).
  Vector3 centerOfMass() const;
  Vector3 worldCenterOfMass() const;
  /// Diagonal inertia about the principal axes, kg·m².
  Vector3 inertiaTensor() const;
  ///@}

  /// @name Sleep
  ///@{
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  ///@}

  /// @name Queries
  ///@{
  /// Sweeps every solid collider of this body along `direction` up to `maxDistance`; the body's own colliders are
  /// never hit. A collider already touching is hit at distance 0 only when the sweep moves into it.
  bool SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Every hit of the sweep, nearest first.
  std::vector<RaycastHit> SweepTestAll(Vector3 direction, float maxDistance = Mathf::Infinity,
                                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// The point of the body's colliders' bounds nearest to `position`.
  Vector3 ClosestPointOnBounds(Vector3 position) const;
  ///@}

  std::string TypeName() const override { return "Rigidbody"; }
  void OnEnable() override;
  void OnDisable() override;

  BOOST_DESCRIBE_CLASS(Rigidbody, (Component),
                       (mass, drag, angularDrag, useGravity, isKinematic, interpolation, collisionDetectionMode,
                        constraints, maxAngularVelocity),
                       (), ())

 private:
  friend class physics_detail::PhysicsWorld;
  physics_detail::BodyState* state_ = nullptr;  // owned by the physics world while enabled
};

}  // namespace engine
