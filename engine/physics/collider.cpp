/*
 * Ties colliders to the physics world and answers geometry queries about a single collider.
 * Enabling registers the collider and disabling withdraws it; the destructor withdraws one that is
 * still registered, which `state_` shows. Raycast builds a temporary Bullet shape from the
 * component and its transform, so it works without registration. SetMesh filters new triangles
 * before they replace the old arrays.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

ENGINE_REGISTER_ASSET(PhysicMaterial)
ENGINE_REGISTER_COMPONENT(BoxCollider)
ENGINE_REGISTER_COMPONENT(SphereCollider)
ENGINE_REGISTER_COMPONENT(CapsuleCollider)
ENGINE_REGISTER_COMPONENT(MeshCollider)

Collider::~Collider() {
  if (state_)
    if (auto* w = PhysicsWorld::Existing()) w->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
  if (auto* w = PhysicsWorld::Existing()) w->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the answer is the body held in the simulation's state, null meaning static;
  // otherwise the hierarchy is searched.
  if (state_) return state_->body ? state_->body->rigidbody : nullptr;
  return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const { return WorldBounds(*this); }

Vector3 Collider::ClosestPoint(Vector3 position) const { return ClosestPointOn(*this, position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  hit = RaycastHit{};
  // The negated comparison also rejects a NaN distance; `hit` is already cleared, so a miss leaves
  // no stale result.
  if (!(maxDistance > 0) || Inside(*this, ray.origin)) return false;
  // The cap keeps the end point finite: an infinite length times a zero direction component would
  // give NaN.
  const float length = std::min(maxDistance, 1e5f);
  ShapeKey key = MakeShapeKey(*this, transform().lossyScale());
  // Declared before the shape, so it is destroyed after it.
  std::unique_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionShape> shape = BuildShape(*this, key, mesh);
  btCollisionObject object;
  object.setCollisionShape(shape.get());
  const btTransform pose = PhysicsWorld::ShapePose(*this);
  object.setWorldTransform(pose);
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), &object, shape.get(), pose, result);
  if (!result.hasHit()) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.point = FromBt(result.m_hitPointWorld);
  hit.normal = FromBt(result.m_hitNormalWorld).normalized();
  // With a unit direction, length 20 and fraction 0.25 give distance 5.
  hit.distance = result.m_closestHitFraction * length;
  hit.rigidbody = attachedRigidbody();
  // Under a body, the hit names the body's object, not the collider's own.
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &transform();
  hit.gameObject = &hit.transform->gameObject();
  return true;
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
  const int n = static_cast<int>(newVertices.size());
  std::vector<int> kept;
  kept.reserve(newTriangles.size());
  std::size_t dropped = 0;
  // Only whole triples are read: with 7 indices the loop stops after two, and the leftover counts
  // as one dropped triangle below.
  for (std::size_t i = 0; i + 2 < newTriangles.size(); i += 3) {
    int a = newTriangles[i], b = newTriangles[i + 1], c = newTriangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (newTriangles.size() % 3 != 0) ++dropped;
  if (dropped)
    Log::Warning("MeshCollider on " + gameObject().name() + ": dropped " + std::to_string(dropped) +
                 " triangle(s) with indices outside the " + std::to_string(n) + " vertices");
  vertices = std::move(newVertices);
  triangles = std::move(kept);
  // Raised even when the new arrays equal the old ones.
  ++meshVersion_;
}

}  // namespace engine
