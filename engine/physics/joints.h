// Joints: constraints between a body and another body (connectedBody) or the fixed world (connectedBody unset).
//
// A joint sits on an object that has a Rigidbody. It is built before the first physics step after it is enabled
// (and rebuilt when connectedBody changes); the pose of both bodies at that moment is its rest pose, from which
// the hinge angle counts. Angles are degrees, angular speeds degrees per second, anchors local to the joint's
// object (scaled), axes local directions.
//
//   - HingeJoint: rotation about `axis` only; spring (toward targetPosition), motor and limits may act together,
//     the limits always winning.
//   - FixedJoint: no relative motion.
//   - CharacterJoint: a ragdoll joint: twist about `axis` within [lowTwistLimit, highTwistLimit], swing about
//     `swingAxis` within ±swing1Limit and about the third axis within ±swing2Limit.
// A joint whose breakForce or breakTorque is exceeded in a step breaks: it is destroyed and "OnJointBreak" is sent
// to its object with the force.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsWorld;
struct JointState;
}  // namespace physics_detail

struct JointSpring {
  float spring = 0;          ///< stiffness, newton-metres per radian away from the target
  float damper = 0;          ///< newton-metre-seconds per radian
  float targetPosition = 0;  ///< target angle from the rest pose, degrees
};
BOOST_DESCRIBE_STRUCT(JointSpring, (), (spring, damper, targetPosition))

struct JointMotor {
  float targetVelocity = 0;  ///< degrees per second
  float force = 0;           ///< largest torque the motor may use, newton-metres
  bool freeSpin = false;     ///< kept for content
};
BOOST_DESCRIBE_STRUCT(JointMotor, (), (targetVelocity, force, freeSpin))

struct JointLimits {
  float min = 0;         ///< degrees from the rest pose
  float max = 0;         ///< degrees from the rest pose
  float bounciness = 0;  ///< 0..1
};
BOOST_DESCRIBE_STRUCT(JointLimits, (), (min, max, bounciness))

struct SoftJointLimit {
  float limit = 0;       ///< degrees
  float bounciness = 0;  ///< 0..1
};
BOOST_DESCRIBE_STRUCT(SoftJointLimit, (), (limit, bounciness))

class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;             ///< the other body; unset joins the fixed world
  Vector3 anchor;                           ///< pivot, local to this object
  Vector3 axis = Vector3::right();          ///< main axis, local to this object
  bool autoConfigureConnectedAnchor = true;  ///< take connectedAnchor from where the anchor is when built
  Vector3 connectedAnchor;                  ///< pivot, local to the connected body (world point when none)
  bool enableCollision = false;             ///< whether the two bodies still collide
  float breakForce = Mathf::Infinity;       ///< newtons
  float breakTorque = Mathf::Infinity;      ///< newton-metres

  ~Joint() override;
  void OnEnable() override;
  void OnDisable() override;

  BOOST_DESCRIBE_CLASS(Joint, (Component),
                       (connectedBody, anchor, axis, autoConfigureConnectedAnchor, connectedAnchor, enableCollision,
                        breakForce, breakTorque),
                       (), ())

 protected:
  enum class Kind { Hinge, Fixed, Character };
  explicit Joint(Kind kind) : kind_(kind) {}

  friend class physics_detail::PhysicsWorld;
  Kind kind_;
  physics_detail::JointState* state_ = nullptr;  // owned by the physics world while enabled
};

class HingeJoint final : public Joint {
 public:
  bool useSpring = false;
  JointSpring spring;
  bool useMotor = false;
  JointMotor motor;
  bool useLimits = false;
  JointLimits limits;

  HingeJoint() : Joint(Kind::Hinge) {}
  /// Current angle from the rest pose about the axis, degrees in (-180, 180].
  float angle() const;
  /// Current angular speed about the axis, degrees per second.
  float velocity() const;

  std::string TypeName() const override { return "HingeJoint"; }
  BOOST_DESCRIBE_CLASS(HingeJoint, (Joint), (useSpring, spring, useMotor, motor, useLimits, limits), (), ())
};

class FixedJoint final : public Joint {
 public:
  FixedJoint() : Joint(Kind::Fixed) {}
  std::string TypeName() const override { return "FixedJoint"; }
  BOOST_DESCRIBE_CLASS(FixedJoint, (Joint), (), (), ())
};

class CharacterJoint final : public Joint {
 public:
  Vector3 swingAxis = Vector3::up();                   ///< local axis of swing 1
  SoftJointLimit lowTwistLimit{-20, 0};                ///< degrees
  SoftJointLimit highTwistLimit{70, 0};                ///< degrees
  SoftJointLimit swing1Limit{40, 0};                   ///< degrees either way about swingAxis
  SoftJointLimit swing2Limit{40, 0};                   ///< degrees either way about the third axis

  CharacterJoint() : Joint(Kind::Character) {}
  std::string TypeName() const override { return "CharacterJoint"; }
  BOOST_DESCRIBE_CLASS(CharacterJoint, (Joint), (swingAxis, lowTwistLimit, highTwistLimit, swing1Limit, swing2Limit),
                       (), ())
};

}  // namespace engine
