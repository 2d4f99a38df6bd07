// Joints on Bullet's six-degree-of-freedom spring constraint: its x axis is the joint axis, its y axis the swing
// axis; the joint's own body is Bullet's body A and the connected body (or the fixed world) body B, so angles read
// as the own body's turn relative to the connected one.
#include "engine/physics/joints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

using namespace physics_detail;

// Turns joint components into Bullet constraints and keeps those matched to the component fields.
// Enabling a joint only records a JointState; SyncJoint later compares the current bodies with the
// ones last used, has BuildJoint make the constraint when they differ, then copies hinge settings
// and the breaking threshold into it. DropJoint undoes a build and runs before every rebuild and
// removal, while the stored joint frames outlive it. The hinge readings return 0 until a
// constraint is built.
ENGINE_REGISTER_COMPONENT(HingeJoint)
ENGINE_REGISTER_COMPONENT(FixedJoint)
ENGINE_REGISTER_COMPONENT(CharacterJoint)

namespace {

constexpr float kDeg = Mathf::Deg2Rad;

// Makes the secondary direction perpendicular to the axis by subtracting its part along the axis.
// For a hinge about world up, both inputs are (0,1,0), nothing remains of y, and the fallback
// gives y = (0,0,1) and z = (1,0,0).
btMatrix3x3 JointBasis(Vector3 axisWorld, Vector3 secondaryWorld) {
  btVector3 x = ToBt(axisWorld);
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  btVector3 y = ToBt(secondaryWorld);
  y -= x * x.dot(y);
  if (y.length2() < 1e-8f) {
    // The fallback must not be nearly parallel to x, or the second projection would leave too
    // little to normalize.
    y = std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1);
    y -= x * x.dot(y);
  }
  y.normalize();
  btVector3 z = x.cross(y);
  // The constructor takes rows, so this order puts the three axes in the columns, mapping joint
  // coordinates to world ones.
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

Joint::~Joint() {
  // Already null after a disable, so the joint is not removed twice. Existing() avoids creating a
  // world during teardown.
  if (state_)
    if (auto* w = PhysicsWorld::Existing()) w->RemoveJoint(*this);
}

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(*this); }

void Joint::OnDisable() {
  if (auto* w = PhysicsWorld::Existing()) w->RemoveJoint(*this);
}

float HingeJoint::angle() const {
  JointState* j = state_;
  if (!j || !j->constraint || !j->built) return 0;
  // Recomputes the angles from the bodies' current transforms; otherwise getAngle returns the
  // values of the last calculation.
  j->constraint->calculateTransforms();
  return j->constraint->getAngle(0) * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
  JointState* j = state_;
  if (!j || !j->constraint || !j->built) return 0;
  btVector3 axisWorld = ToBt(transform().TransformDirection(axis).normalized());
  btVector3 w = j->own->body->getAngularVelocity();
  if (j->connected) w -= j->connected->body->getAngularVelocity();
  return w.dot(axisWorld) * Mathf::Rad2Deg;
}

namespace physics_detail {

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.state_) return;
  auto* j = new JointState();
  j->joint = &joint;
  j->dense = static_cast<int>(jointList_.size());
  jointList_.push_back(j);
  joint.state_ = j;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  JointState* j = joint.state_;
  if (!j) return;
  DropJoint(*j);
  joint.state_ = nullptr;
  int i = j->dense;
  // The last entry fills the gap: removing A from [A, B, C] gives [C, B] with C's dense index set
  // to 0. Removing the last entry just assigns it to itself.
  jointList_[i] = jointList_.back();
  jointList_[i]->dense = i;
  jointList_.pop_back();
  delete j;
  ResetIfEmpty();
}

void PhysicsWorld::DropJoint(JointState& j) {
  if (j.constraint) {
    // The world holds a raw pointer to the constraint, so it must let go before the reset frees
    // it.
    if (dynamics_) dynamics_->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  for (BodyState* b : {j.own, j.connected})
    if (b) std::erase(b->joints, &j);
  j.own = j.connected = nullptr;
  j.built = false;
}

void PhysicsWorld::SyncJoint(JointState& j) {
  if (j.broken) return;
  Joint& joint = *j.joint;
  if (joint.gameObject().IsPendingDestroy()) {
    // Only the constraint goes; the JointState stays listed until RemoveJoint.
    DropJoint(j);
    return;
  }
  const Rigidbody* own = joint.GetComponent<Rigidbody>();
  const Rigidbody* connected = joint.connectedBody.get();
  BodyState* ownState = own ? own->state_ : nullptr;
  BodyState* connState = connected ? connected->state_ : nullptr;
  // connectedSeen catches a switch from the fixed world to a body that is not simulated yet: both
  // states are null then, so comparing them shows no change.
  const bool changed = !j.built || j.own != ownState || j.connected != connState || j.connectedSeen != connected;
  if (changed) BuildJoint(j);
  if (!j.built) return;

  auto& c = *j.constraint;
  if (joint.kind_ == Joint::Kind::Hinge) {
    auto& h = static_cast<HingeJoint&>(joint);
    if (h.useLimits) {
      // Index 3 is rotation about the joint's x axis (0 to 2 are linear). Swapped limits are put
      // in order: min 90 and max -45 become -0.785 to 1.571 radians.
      float lo = std::min(h.limits.min, h.limits.max) * kDeg, hi = std::max(h.limits.min, h.limits.max) * kDeg;
      c.setLimit(3, lo, hi);
      c.setBounce(3, std::clamp(h.limits.bounciness, 0.f, 1.f));
    } else {
      c.setLimit(3, 1, -1);  // free
    }
    c.enableSpring(3, h.useSpring);
    if (h.useSpring) {
      c.setStiffness(3, std::max(0.f, h.spring.spring));
      c.setDamping(3, std::max(0.f, h.spring.damper));
      c.setEquilibriumPoint(3, h.spring.targetPosition * kDeg);
    }
    c.enableMotor(3, h.useMotor);
    if (h.useMotor) {
      c.setTargetVelocity(3, h.motor.targetVelocity * kDeg);
      c.setMaxMotorForce(3, std::max(0.f, h.motor.force));
    }
    if (h.useSpring || h.useMotor) {
      // Bullet does not solve sleeping bodies, so a spring or motor would have no effect on a pair
      // at rest.
      j.own->body->activate(true);
      if (j.connected) j.connected->body->activate(true);
    }
  }
  const float breakLimit = std::min(joint.breakForce, joint.breakTorque);
  // Bullet compares an impulse, so the smaller limit is multiplied by the step: 100 with a 0.02 s
  // step gives 2. With both limits infinite the joint cannot break.
  c.setBreakingImpulseThreshold(std::isfinite(breakLimit) ? std::max(0.f, breakLimit) * Time::fixedDeltaTime()
                                                          : SIMD_INFINITY);
}

void PhysicsWorld::BuildJoint(JointState& j) {
  DropJoint(j);
  Joint& joint = *j.joint;
  Rigidbody* own = joint.GetComponent<Rigidbody>();
  Rigidbody* connected = joint.connectedBody.get();
  // A different connected body starts a new rest pose; otherwise the stored frames are reused.
  if (j.connectedSeen != connected) j.hasFrames = false;
  j.connectedSeen = connected;
  if (!own) {
    if (!j.warned)
      Log::Error(joint.TypeName() + " on " + joint.gameObject().name() + " needs a Rigidbody on its object");
    j.warned = true;
    return;
  }
  BodyState* a = connected ? Refresh(*connected) : nullptr;
  BodyState* b = Refresh(*own);
  // Returning with built still false makes the next SyncJoint try again. A joint connecting a body
  // to itself is never built.
  if (!b || (connected && !a) || a == b) return;  // waits until both bodies are simulated
  if (b->shapeDirty) RebuildBody(*b);

  const Transform& t = own->transform();
  if (!j.hasFrames) {
    const Vector3 axisWorld = t.TransformDirection(joint.axis);
    const Vector3 secondary = joint.kind_ == Joint::Kind::Character
                                  ? t.TransformDirection(static_cast<CharacterJoint&>(joint).swingAxis)
                                  : t.TransformDirection(Vector3::up());
    const btMatrix3x3 basis = JointBasis(axisWorld, secondary);
    const Vector3 anchorWorld = t.TransformPoint(joint.anchor);
    const btTransform frameWorld(basis, ToBt(anchorWorld));
    btTransform otherFrameWorld = frameWorld;
    if (connected) {
      const Transform& ct = connected->transform();
      // Writes the matching point back to the field: a world anchor of (0,2,0) and an unrotated,
      // unscaled connected object at (1,0,0) give (-1,2,0). With a given anchor only the origin
      // differs, so angles still start at zero.
      if (joint.autoConfigureConnectedAnchor)
        joint.connectedAnchor = ct.InverseTransformPoint(anchorWorld);
      else
        otherFrameWorld.setOrigin(ToBt(ct.TransformPoint(joint.connectedAnchor)));
      j.frameInOther = ObjectPose(ct).inverse() * otherFrameWorld;
    } else {
      if (joint.autoConfigureConnectedAnchor)
        joint.connectedAnchor = anchorWorld;
      else
        otherFrameWorld.setOrigin(ToBt(joint.connectedAnchor));
      j.frameInOther = otherFrameWorld;
    }
    j.frameInOwn = ObjectPose(t).inverse() * frameWorld;
    j.hasFrames = true;
  }
  // Bullet frames are relative to the bodies' centres of mass, which sit at `offset` in their objects.
  const btTransform frameB = b->offset.inverse() * j.frameInOwn;
  // Bullet measures the angles of its body A against its body B: the own body is A.
  btRigidBody& other = connected ? *a->body : btTypedConstraint::getFixedBody();
  // The fixed body has no centre-of-mass offset, and its frame is already in world space.
  const btTransform frameOther = connected ? a->offset.inverse() * j.frameInOther : j.frameInOther;
  j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*b->body, other, frameB, frameOther);
  auto& c = *j.constraint;
  c.setLinearLowerLimit(btVector3(0, 0, 0));
  c.setLinearUpperLimit(btVector3(0, 0, 0));
  switch (joint.kind_) {
    case Joint::Kind::Hinge:
      // A lower limit above the upper one leaves an axis free, so only x can turn; SyncJoint then
      // applies the hinge's own limits.
      c.setAngularLowerLimit(btVector3(1, 0, 0));
      c.setAngularUpperLimit(btVector3(-1, 0, 0));
      break;
    case Joint::Kind::Fixed:
      c.setAngularLowerLimit(btVector3(0, 0, 0));
      c.setAngularUpperLimit(btVector3(0, 0, 0));
      break;
    case Joint::Kind::Character: {
      auto& cj = static_cast<CharacterJoint&>(joint);
      float lo = std::min(cj.lowTwistLimit.limit, cj.highTwistLimit.limit) * kDeg;
      float hi = std::max(cj.lowTwistLimit.limit, cj.highTwistLimit.limit) * kDeg;
      float s1 = std::fabs(cj.swing1Limit.limit) * kDeg, s2 = std::fabs(cj.swing2Limit.limit) * kDeg;
      // Order is twist, swing about swingAxis, swing about the third axis. The defaults give
      // -0.349 to 1.222 for twist and ±0.698 for each swing.
      c.setAngularLowerLimit(btVector3(lo, -s1, -s2));
      c.setAngularUpperLimit(btVector3(hi, s1, s2));
      break;
    }
  }
  // Firm limits: a spring pushing past a limit should not bend it visibly.
  for (int axis = 0; axis < 6; ++axis) c.setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
  // Bullet's flag disables collisions between the linked bodies, hence the negation.
  dynamics_->addConstraint(&c, !joint.enableCollision);
  j.own = b;
  j.connected = a;
  // Both bodies list the joint by raw pointer; DropJoint erases these entries before the state is
  // deleted.
  b->joints.push_back(&j);
  if (a) a->joints.push_back(&j);
  j.built = true;
}

}  // namespace physics_detail
}  // namespace engine
