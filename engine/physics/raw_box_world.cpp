/*
 * Simulates a pile of unit boxes over a static ground box directly in Bullet, borrowing only
 * shared setup helpers from the physics layer. The constructor builds the whole scene, Step
 * advances it, and Position reads a box centre by its index in the list given at construction.
 */
#include "engine/physics/detail/raw_box_world.h"

#include "engine/physics/detail/physics_world.h"

namespace engine::physics_detail {

// Members are destroyed in reverse order, so the world goes before the solver, broadphase,
// dispatcher and configuration it points to.
struct RawBoxWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape{btVector3(1, 1, 1)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btCollisionObject ground;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

RawBoxWorld::RawBoxWorld(const std::vector<Vector3>& boxes, Vector3 groundCenter, Vector3 groundHalf)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  InstallMaterialCombiners();
  ConfigureSolver(m.world);
  m.world.setGravity(btVector3(0, -9.81f, 0));
  m.groundShape = btBoxShape(ToBt(groundHalf));
  // Set after the assignment above, which replaces the whole shape including its margin.
  m.groundShape.setMargin(kBoxMargin);
  m.boxShape.setMargin(kBoxMargin);
  m.ground.setCollisionShape(&m.groundShape);
  m.ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(groundCenter)));
  m.ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  m.ground.setFriction(0.6f);
  m.ground.forceActivationState(ISLAND_SLEEPING);
  m.world.addCollisionObject(&m.ground);
  btVector3 inertia;
  m.boxShape.calculateLocalInertia(1, inertia);
  for (Vector3 p : boxes) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &m.boxShape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBt(p));
    info.m_friction = 0.6f;
    info.m_angularDamping = DampingFor(0.05f, 0.02f);  // a default angular drag at the default step
    m.bodies.push_back(std::make_unique<btRigidBody>(info));
    m.world.addRigidBody(m.bodies.back().get());
  }
}

// The bodies and ground are destroyed before the world, so they must be taken out of it first.
RawBoxWorld::~RawBoxWorld() {
  for (auto& b : impl_->bodies) impl_->world.removeRigidBody(b.get());
  impl_->world.removeCollisionObject(&impl_->ground);
}

// Zero substeps makes Bullet take one step of exactly the given length, without splitting or
// interpolation.
void RawBoxWorld::Step(float seconds) { impl_->world.stepSimulation(seconds, 0, seconds); }

Vector3 RawBoxWorld::Position(int box) const {
  return FromBt(impl_->bodies[static_cast<std::size_t>(box)]->getWorldTransform().getOrigin());
}

}  // namespace engine::physics_detail
