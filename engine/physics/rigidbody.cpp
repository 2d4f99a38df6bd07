/*
 * Gives game code access to one simulated body: the methods that touch simulation data fetch the
 * body's current state from the physics world, then read or write the Bullet body inside it.
 * Velocity setters reach Bullet at once, forces and torques only add to pending velocity changes,
 * and kinematic moves only store a target, so the last two wait for a physics step. Position and
 * rotation go through the object's transform instead. Without a state, getters return a neutral
 * value or the transform's position, and changes are dropped or go to the transform.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_COMPONENT(Rigidbody)

namespace {

// Null when no physics world exists or when Refresh yields no state, so callers test the result
// before touching the body.
BodyState* Live(const Rigidbody& rb) {
  PhysicsWorld* w = PhysicsWorld::Existing();
  return w ? w->Refresh(rb) : nullptr;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world may already be gone when a body is destroyed, so it is looked up again here rather
  // than assumed.
  if (state_)
    if (auto* w = PhysicsWorld::Existing()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (auto* w = PhysicsWorld::Existing()) w->RemoveBody(*this);
}

Vector3 Rigidbody::velocity() const {
  BodyState* b = Live(*this);
  if (!b) return Vector3::zero();
  Vector3 v = FromBt(b->body->getLinearVelocity());
  // The solver leaves a residue in a resting body's speed; it reads as none (the simulation keeps its own).
  if (b->resting && std::fabs(v.y) < kRestSpeed) v.y = 0;
  return v;
}

void Rigidbody::set_velocity(Vector3 v) {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Dynamic) return;
  // Left set, the flag would make velocity() report a small vertical speed as 0 right after it was
  // written here.
  b->resting = false;
  // The linear factor scales each world axis: with a factor of (1, 0, 1), a requested (3, 5, 2)
  // becomes (3, 0, 2).
  b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
  // Bullet does not move a sleeping body, so a non-zero speed has to wake it; a zero speed leaves
  // it asleep.
  if (v != Vector3::zero()) b->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  BodyState* b = Live(*this);
  return b ? FromBt(b->body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::set_angularVelocity(Vector3 w) {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Dynamic) return;
  b->body->setAngularVelocity(ToBt(w) * b->body->getAngularFactor());
  if (w != Vector3::zero()) b->body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  BodyState* b = Live(*this);
  if (!b) return Vector3::zero();
  // Bullet wants the point relative to the centre of mass, in world axes. Spinning at (0, 2, 0)
  // without linear speed, a point 3 units along x moves at (0, 0, -6).
  btVector3 rel = ToBt(worldPoint) - b->body->getCenterOfMassPosition();
  return FromBt(b->body->getVelocityInLocalPoint(rel));
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::set_position(Vector3 p) { transform().set_position(p); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::set_rotation(Quaternion q) { transform().set_rotation(q); }

void Rigidbody::MovePosition(Vector3 p) {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Kinematic) {
    transform().set_position(p);
    return;
  }
  // Only the target is kept, so a second call before the step replaces the first instead of adding
  // to it.
  b->movePosition = true;
  b->movePositionTarget = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Kinematic) {
    transform().set_rotation(q);
    return;
  }
  b->moveRotation = true;
  b->moveRotationTarget = q.normalized();
}

// Turns each mode into a change of velocity and sums it in deltaV. With a mass of 2 and a step of
// 0.02, a force of 10 adds 10 × 0.5 × 0.02 = 0.1, while an impulse of 10 adds 5.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Dynamic) return;
  const float dt = Time::fixedDeltaTime();
  const float invMass = 1.f / b->settings.mass;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: b->deltaV += f * (invMass * dt); break;
    case ForceMode::Acceleration: b->deltaV += f * dt; break;
    case ForceMode::Impulse: b->deltaV += f * invMass; break;
    case ForceMode::VelocityChange: b->deltaV += f; break;
  }
  b->hasForces = true;
}

// The rotation is taken at the time of the call; turning the object later does not turn a force
// already added.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(transform().rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Dynamic) return;
  const float dt = Time::fixedDeltaTime();
  // Bullet caches the world-space inverse inertia, so it is recomputed for the current orientation
  // before use.
  b->body->updateInertiaTensor();
  const btMatrix3x3& invI = b->body->getInvInertiaTensorWorld();
  btVector3 t = ToBt(torque);
  switch (mode) {
    // Force and Impulse pass through the inverse inertia, so the same torque can turn the body
    // differently about each axis; the other two modes skip it.
    case ForceMode::Force: b->deltaW += (invI * t) * dt; break;
    case ForceMode::Acceleration: b->deltaW += t * dt; break;
    case ForceMode::Impulse: b->deltaW += invI * t; break;
    case ForceMode::VelocityChange: b->deltaW += t; break;
  }
  b->hasForces = true;
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(transform().rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Dynamic) return;
  AddForce(force, mode);
  // Measured from the centre of mass, so a force through that centre adds no spin. An arm of (1,
  // 0, 0) and a force of (0, 0, 2) give a torque of (0, -2, 0).
  Vector3 arm = position - FromBt(b->body->getCenterOfMassPosition());
  AddTorque(Vector3::Cross(arm, force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Dynamic) return;
  const Vector3 com = FromBt(b->body->getCenterOfMassPosition());
  const float distance = Vector3::Distance(com, explosionPosition);
  float strength = explosionForce;
  if (explosionRadius > 0) {
    if (distance > explosionRadius) return;
    // Linear falloff: a force of 100 with radius 10 at distance 4 leaves 60.
    strength *= 1 - distance / explosionRadius;
  }
  // Lowering the centre tilts only the direction; the falloff above uses the real position.
  Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
  Vector3 dir = (com - from).normalized();
  // A centre of mass exactly on the lowered centre has no direction to be pushed in.
  if (dir == Vector3::zero() || strength == 0) return;
  AddForce(dir * strength, mode);
}

Vector3 Rigidbody::centerOfMass() const {
  BodyState* b = Live(*this);
  return b ? FromBt(b->offset.getOrigin()) : Vector3::zero();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  BodyState* b = Live(*this);
  if (!b) return transform().position();
  // Built from the transform's present pose, not from the pose held by Bullet.
  return FromBt((PhysicsWorld::ObjectPose(transform()) * b->offset).getOrigin());
}

Vector3 Rigidbody::inertiaTensor() const {
  BodyState* b = Live(*this);
  return b ? FromBt(b->unitInertia * b->settings.mass) : Vector3::one();
}

bool Rigidbody::IsSleeping() const {
  BodyState* b = Live(*this);
  return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  BodyState* b = Live(*this);
  if (!b || b->motion != Motion::Dynamic) return;
  // Both speeds are cleared first, so that the body does not resume its old motion when woken.
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  BodyState* b = Live(*this);
  if (b && b->motion == Motion::Dynamic) b->body->activate(true);
}

bool Rigidbody::SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance, QueryTriggerInteraction q) {
  PhysicsWorld& w = PhysicsWorld::Get();
  // Brings the world up to date before the body is refreshed and swept.
  w.Sync();
  BodyState* b = w.Refresh(*this);
  // Cleared before the early return, so a miss does not leave the caller with an older hit.
  hit = RaycastHit{};
  if (!b) return false;
  return w.Sweep(*b, direction, maxDistance, w.HitTriggers(q), &hit, nullptr);
}

std::vector<RaycastHit> Rigidbody::SweepTestAll(Vector3 direction, float maxDistance, QueryTriggerInteraction q) {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  std::vector<RaycastHit> all;
  if (BodyState* b = w.Refresh(*this)) w.Sweep(*b, direction, maxDistance, w.HitTriggers(q), nullptr, &all);
  return all;
}

Vector3 Rigidbody::ClosestPointOnBounds(Vector3 position) const {
  bool any = false;
  Bounds total;
  for (Collider* c : GetComponentsInChildren<Collider>()) {
    // A child collider may belong to another body further down the hierarchy, so being a child is
    // not enough.
    if (c->attachedRigidbody() != this || !c->isActiveAndEnabled()) continue;
    Bounds b = c->bounds();
    if (!any)
      total = b;
    else
      total.Encapsulate(b);
    // Until the first collider is taken, total is only a default box, and merging into it would
    // stretch the result towards that box.
    any = true;
  }
  return any ? total.ClosestPoint(position) : transform().position();
}

}  // namespace engine
