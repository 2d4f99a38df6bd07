// Scene queries (rays, sphere casts, body sweeps, overlaps) and the world-wide settings of Physics.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet needs finite casts; this is far beyond any scene.
constexpr float kMaxCast = 1e5f;
// A sweep that starts touching hits at distance 0 only when it moves into the other shape by more than this.
constexpr float kIntoCos = 1e-3f;

// Writing the test as a negated "greater than" makes NaN end up as 0 along with zero and negative
// lengths, and the casts return false on 0. Infinity is cut to kMaxCast, and so is 250000, which
// becomes 100000.
float CastLength(float maxDistance) {
  if (!(maxDistance > 0)) return 0;
  return std::min(maxDistance, kMaxCast);
}

// The static query functions fetch the world through here so that Sync() has run before Bullet is
// asked anything. The PhysicsWorld queries do not call Sync() themselves, so code that calls them
// directly has to do it first.
PhysicsWorld& Synced() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  return w;
}

/// Keeps one hit per collider (the nearest), and the nearest overall.
struct HitList {
  // Borrowed from the caller; null means that only the nearest hit is wanted.
  std::vector<RaycastHit>* all = nullptr;
  RaycastHit nearest;
  // Until this is true, nearest holds no hit and must not be read.
  bool any = false;
  // Hits may arrive in any order. With A at 5, B at 3, then A at 2, nearest goes 5, 3, 2, and the
  // list ends as A at 2, B at 3, because the second A replaces the first in place. On equal
  // distances the earlier hit stays.
  void Add(const RaycastHit& h) {
    if (!any || h.distance < nearest.distance) nearest = h;
    any = true;
    if (!all) return;
    for (RaycastHit& e : *all)
      if (e.collider == h.collider) {
        if (h.distance < e.distance) e = h;
        return;
      }
    all->push_back(h);
  }
  // The list is sorted only here, once no more hits can come in; equal distances keep the order in
  // which their colliders were first found. On a miss, out is left untouched, so callers reset it
  // beforehand.
  bool Finish(RaycastHit* out) {
    if (all)
      std::stable_sort(all->begin(), all->end(),
                       [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (out && any) *out = nearest;
    return any;
  }
};

// Bullet puts the child number of a compound shape into m_triangleIndex and passes null info for a
// shape without parts, which ColliderOf then receives as -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

namespace physics_detail {

// The filter shared by the ray, sweep and overlap callbacks. It runs per collider, after
// ColliderOf has resolved the hit, because trigger state and layer belong to the collider.
bool PhysicsWorld::Queryable(const ColliderState& c, std::uint32_t mask, bool hitTriggers) const {
  if (c.parked || !c.shape) return false;
  if (c.trigger && !hitTriggers) return false;
  const GameObject& go = c.collider->gameObject();
  // The "& 31" keeps the shift below 32, where it would be undefined. Layer 3 with mask 8 gives 8
  // >> 3 = 1 and passes; with mask 4 the result is 0 and the collider is skipped.
  if (!((mask >> (go.layer() & 31)) & 1u)) return false;
  if (go.IsPendingDestroy()) return false;
  // The body can sit on another object than the collider, so its pending destruction is checked
  // separately.
  if (c.body && c.body->rigidbody->gameObject().IsPendingDestroy()) return false;
  return true;
}

// With a body, transform and gameObject are those of the body, not of the collider that was
// struck; a hit on a child collider therefore reports the object carrying the rigidbody. The
// collider itself is still found in hit.collider.
void PhysicsWorld::FillHit(RaycastHit& hit, const ColliderState& c, Vector3 point, Vector3 normal,
                           float distance) const {
  hit.collider = c.collider;
  hit.point = point;
  hit.normal = normal.normalized();
  hit.distance = distance;
  hit.rigidbody = c.body ? c.body->rigidbody : nullptr;
  // Must follow the rigidbody assignment, and gameObject in turn is taken from this transform.
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c.collider->transform();
  hit.gameObject = &hit.transform->gameObject();
}

// Normalizing the direction makes length a world distance, so Bullet's hit fraction times length
// is the hit distance. nearest and all may each be null. Hits are merged into all without clearing
// it first, so the caller should pass an empty list.
bool PhysicsWorld::Raycast(Vector3 from, Vector3 dir, float maxDistance, std::uint32_t mask, bool hitTriggers,
                           RaycastHit* nearest, std::vector<RaycastHit>* all) {
  Vector3 d = dir.normalized();
  const float length = CastLength(maxDistance);
  if (d == Vector3::zero() || length <= 0) return false;
  struct Callback : btCollisionWorld::RayResultCallback {
    PhysicsWorld* world;
    std::uint32_t mask;
    bool hitTriggers;
    btVector3 from, to;
    float length;
    Vector3 origin;
    HitList* hits;
    bool keepAll;
    // Replaces Bullet's own group and mask test, so collision filtering does not affect queries.
    // Objects without a user pointer are dropped here; layers and triggers wait for
    // addSingleResult, where the collider is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o && o->getUserPointer();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      ColliderState* c = world->ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
      // Returning the unchanged fraction rejects the hit without shortening the ray, so a collider
      // behind the rejected one can still be found.
      if (!c || !world->Queryable(*c, mask, hitTriggers)) return m_closestHitFraction;
      // A ray that starts inside a collider does not hit that collider.
      if (Inside(*c->collider, origin)) return m_closestHitFraction;
      // A local normal is only rotated into world space, since a direction must not pick up the
      // object's position.
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // With a length of 20 and a fraction of 0.25, the point lies a quarter of the way along the
      // ray and the distance is 5.
      btVector3 p = from.lerp(to, r.m_hitFraction);
      RaycastHit h;
      world->FillHit(h, *c, FromBt(p), FromBt(n), r.m_hitFraction * length);
      hits->Add(h);
      m_collisionObject = r.m_collisionObject;
      // Lowering the fraction lets Bullet skip whatever lies farther away. When all hits are
      // wanted it has to stay at its initial 1, or colliders behind the first hit would be lost.
      if (!keepAll) m_closestHitFraction = r.m_hitFraction;
      return m_closestHitFraction;
    }
  } cb;
  HitList hits;
  hits.all = all;
  cb.world = this;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.from = ToBt(from);
  cb.to = ToBt(from + d * length);
  cb.length = length;
  cb.origin = from;
  cb.hits = &hits;
  cb.keepAll = all != nullptr;
  // Triangles struck from behind are ignored, so meshes are one-sided for rays.
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  dynamics_->rayTest(cb.from, cb.to, cb);
  return hits.Finish(nearest);
}

namespace {

// Shared by SphereCast and Sweep, which differ in two settings: Sweep sets ignoreBody and
// allowStartTouching, while SphereCast leaves both off and sets a layer mask.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  PhysicsWorld* world = nullptr;
  std::uint32_t mask = ~0u;
  bool hitTriggers = true;
  const BodyState* ignoreBody = nullptr;
  bool allowStartTouching = false;  // body sweeps: a start contact counts when moving into it
  btVector3 dir;
  btVector3 from;
  float length = 0;
  HitList* hits = nullptr;
  bool keepAll = false;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o || !o->getUserPointer()) return false;
    auto* p = static_cast<const PhysObject*>(o->getUserPointer());
    // Drops the swept body's own objects before any shape test; otherwise it would hit itself at
    // distance 0.
    return !(ignoreBody && p->owner == ignoreBody);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderState* c = world->ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c || !world->Queryable(*c, mask, hitTriggers)) return m_closestHitFraction;
    if (ignoreBody && c->owner == ignoreBody) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A fraction this small means contact at the start: over a length of 10 it is at most 0.00001
    // units of travel.
    if (r.m_hitFraction <= 1e-6f) {
      if (!allowStartTouching) return m_closestHitFraction;      // overlapped at the start
      // The normal points away from the struck shape. For a box resting on a floor with normal
      // (0,1,0), moving sideways gives 0 and is skipped, moving up gives 1 and is skipped, and
      // moving down gives -1 and counts as a hit.
      if (n.dot(dir) > -kIntoCos) return m_closestHitFraction;   // sliding along or leaving
    }
    // Unlike the normal, a local point needs the whole transform, position included.
    btVector3 p = normalInWorldSpace ? r.m_hitPointLocal
                                     : r.m_hitCollisionObject->getWorldTransform() * r.m_hitPointLocal;
    RaycastHit h;
    world->FillHit(h, *c, FromBt(p), FromBt(n), r.m_hitFraction * length);
    hits->Add(h);
    if (!keepAll) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

}  // namespace

// The reported distance is how far the sphere's centre travels, not the distance to the contact
// point: radius 0.5 towards a wall 10 away gives about 9.5. Colliders already overlapped at the
// start are left out, because allowStartTouching stays false.
bool PhysicsWorld::SphereCast(Vector3 from, float radius, Vector3 dir, float maxDistance, std::uint32_t mask,
                              bool hitTriggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
  Vector3 d = dir.normalized();
  const float length = CastLength(maxDistance);
  if (d == Vector3::zero() || length <= 0) return false;
  // A zero or negative radius becomes 0.0001, which makes the cast close to a ray.
  btSphereShape sphere(std::max(1e-4f, radius));
  HitList hits;
  hits.all = all;
  SweepCallback cb;
  cb.world = this;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.dir = ToBt(d);
  cb.from = ToBt(from);
  cb.length = length;
  cb.hits = &hits;
  cb.keepAll = all != nullptr;
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(from + d * length));
  dynamics_->convexSweepTest(&sphere, a, b, cb);
  return hits.Finish(nearest);
}

// Sweeps each convex collider of the body on its own and gathers the results in one HitList, so
// nearest is the first obstacle met by any of them. No mask is set, so the callback's default of
// all layers applies. The body is not moved.
bool PhysicsWorld::Sweep(BodyState& body, Vector3 dir, float maxDistance, bool hitTriggers, RaycastHit* nearest,
                         std::vector<RaycastHit>* all) {
  Vector3 d = dir.normalized();
  const float length = CastLength(maxDistance);
  if (d == Vector3::zero() || length <= 0) return false;
  HitList hits;
  hits.all = all;
  for (ColliderState* c : body.children) {
    // The cast also yields null for a collider without a shape, so that one is skipped as well.
    auto* convex = dynamic_cast<btConvexShape*>(c->shape.get());
    if (!convex) continue;  // concave meshes do not sweep
    // A fresh callback starts again at fraction 1; the shared HitList does the comparing between
    // colliders.
    SweepCallback cb;
    cb.world = this;
    cb.hitTriggers = hitTriggers;
    cb.ignoreBody = &body;
    cb.allowStartTouching = true;
    cb.dir = ToBt(d);
    cb.length = length;
    cb.hits = &hits;
    cb.keepAll = all != nullptr;
    btTransform start = ShapePose(*c->collider);
    // Copying the start pose keeps the rotation equal at both ends, so the sweep is a pure
    // translation.
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(d * length));
    cb.from = start.getOrigin();
    dynamics_->convexSweepTest(convex, start, end, cb);
  }
  return hits.Finish(nearest);
}

// Tests a temporary object that is never added to the world, so shape only has to live for this
// call. The result holds each collider once, ordered by instance ID; firstOnly therefore returns
// the lowest ID, not the closest collider.
std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, std::uint32_t mask,
                                             bool hitTriggers, bool firstOnly) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  struct Callback : btCollisionWorld::ContactResultCallback {
    PhysicsWorld* world;
    std::uint32_t mask;
    bool hitTriggers;
    const btCollisionObject* probe;
    std::vector<ColliderState*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o && o->getUserPointer();
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      // The distance is negative for penetration and positive for a gap, so shapes apart by up to
      // kTouchSlop still count as overlapping.
      if (cp.getDistance() > kTouchSlop) return 0;
      // Bullet may pass the probe on either side, and the child index must come from the same side
      // as the other object.
      const bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
      int index = probeFirst ? index1 : index0;
      ColliderState* c = world->ColliderOf(other->getCollisionObject(), index);
      if (!c || !world->Queryable(*c, mask, hitTriggers)) return 0;
      // One pair of shapes can produce several contact points, but its collider is listed once.
      if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      return 0;
    }
  } cb;
  cb.world = this;
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.probe = &probe;
  dynamics_->contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(), [](const ColliderState* a, const ColliderState* b) {
    return a->collider->GetInstanceID() < b->collider->GetInstanceID();
  });
  std::vector<Collider*> out;
  for (ColliderState* c : cb.found) {
    out.push_back(c->collider);
    if (firstOnly) break;
  }
  return out;
}

}  // namespace physics_detail

// ---------------------------------------------------------------------------------------------------------------
// Physics statics

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::set_gravity(Vector3 g) { PhysicsWorld::Get().SetGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool on) { PhysicsWorld::Get().queriesHitTriggers = on; }

// Bit b of layerCollides[a] is set when the two layers collide. Ignoring 3 and 8 clears bit 8 of
// entry 3 and bit 3 of entry 8, which keeps the table symmetric. Layers outside 0 to 31 are
// ignored, as they would break both the index and the shift.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  auto set = [&](int a, int b) {
    if (ignore)
      w.layerCollides[a] &= ~(1u << b);
    else
      w.layerCollides[a] |= 1u << b;
  };
  set(layer1, layer2);
  set(layer2, layer1);
  w.MarkAllPairsDirty();
}

// Reading one direction is enough because the setter writes both. Invalid layers are reported as
// not ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return !((PhysicsWorld::Get().layerCollides[layer1] >> layer2) & 1u);
}

namespace {
// Puts the smaller ID first, so both argument orders give the same key: IDs 42 and 7 become {7,
// 42} either way.
std::pair<std::uint64_t, std::uint64_t> IdPair(const Collider* a, const Collider* b) {
  std::uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}
}  // namespace

// A pair is stored at most once, however often it is ignored, so a single erase is enough to
// restore it.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  auto key = IdPair(a, b);
  auto it = std::find(w.ignoredPairs.begin(), w.ignoredPairs.end(), key);
  if (ignore && it == w.ignoredPairs.end()) w.ignoredPairs.push_back(key);
  // The iterator is still valid here: push_back, which could invalidate it, runs only when ignore
  // is true.
  if (!ignore && it != w.ignoredPairs.end()) w.ignoredPairs.erase(it);
  w.MarkAllPairsDirty();
}

// Existing() can return null; without a world there are no ignored pairs, so the answer is false.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  if (!a || !b) return false;
  PhysicsWorld* w = PhysicsWorld::Existing();
  if (!w) return false;
  auto key = IdPair(a, b);
  return std::find(w->ignoredPairs.begin(), w->ignoredPairs.end(), key) != w->ignoredPairs.end();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  // Clears results of an earlier call, so after a miss the caller sees a default hit.
  hit = RaycastHit{};
  PhysicsWorld& w = Synced();
  return w.Raycast(ray.origin, ray.direction, maxDistance, mask.value, w.HitTriggers(q), &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, mask, q);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
  hit = RaycastHit{};
  PhysicsWorld& w = Synced();
  return w.Raycast(origin, direction, maxDistance, mask.value, w.HitTriggers(q), &hit, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> all;
  PhysicsWorld& w = Synced();
  w.Raycast(ray.origin, ray.direction, maxDistance, mask.value, w.HitTriggers(q), nullptr, &all);
  return all;
}

// From (0,0,0) to (3,4,0) the length is 5 and the direction (0.6, 0.8, 0), so nothing beyond the
// end point is hit. Equal points return early, which also avoids the division by zero.
bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask, QueryTriggerInteraction q) {
  hit = RaycastHit{};
  Vector3 d = end - start;
  float length = d.magnitude();
  if (length <= 0) return false;
  PhysicsWorld& w = Synced();
  return w.Raycast(start, d / length, length, mask.value, w.HitTriggers(q), &hit, nullptr);
}

bool Physics::Linecast(Vector3 start, Vector3 end, LayerMask mask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Linecast(start, end, hit, mask, q);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction q) {
  hit = RaycastHit{};
  PhysicsWorld& w = Synced();
  return w.SphereCast(origin, radius, direction, maxDistance, mask.value, w.HitTriggers(q), &hit, nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction q) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                               QueryTriggerInteraction q) {
  std::vector<RaycastHit> all;
  PhysicsWorld& w = Synced();
  w.SphereCast(ray.origin, radius, ray.direction, maxDistance, mask.value, w.HitTriggers(q), nullptr, &all);
  return all;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, LayerMask mask,
                                              QueryTriggerInteraction q) {
  PhysicsWorld& w = Synced();
  btSphereShape sphere(std::max(1e-4f, radius));
  return w.Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), mask.value, w.HitTriggers(q),
                   false);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           LayerMask mask, QueryTriggerInteraction q) {
  PhysicsWorld& w = Synced();
  // Negative extents count by their size and flat ones get a minimum thickness: (-2, 0, 1) becomes
  // (2, 0.0001, 1).
  Vector3 he(std::max(1e-4f, std::fabs(halfExtents.x)), std::max(1e-4f, std::fabs(halfExtents.y)),
             std::max(1e-4f, std::fabs(halfExtents.z)));
  btBoxShape box(ToBt(he));
  // Bullet takes the margin out of the half extents, so it has to stay smaller than the thinnest
  // side. For (1, 1, 0.05) it is capped at 0.2 * 0.05 = 0.01.
  box.setMargin(std::min(kBoxMargin, 0.2f * std::min(he.x, std::min(he.y, he.z))));
  return w.Overlap(box, btTransform(ToBt(orientation.normalized()), ToBt(center)), mask.value, w.HitTriggers(q),
                   false);
}

// Runs the full overlap query, so its radius clamp and filters apply here too.
bool Physics::CheckSphere(Vector3 position, float radius, LayerMask mask, QueryTriggerInteraction q) {
  return !OverlapSphere(position, radius, mask, q).empty();
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, LayerMask mask,
                       QueryTriggerInteraction q) {
  return !OverlapBox(center, halfExtents, orientation, mask, q).empty();
}

// Unlike the queries above, this does not go through Synced().
Vector3 Physics::ClosestPoint(Vector3 point, const Collider& collider) { return collider.ClosestPoint(point); }

void Physics::Simulate(float step) { PhysicsWorld::Get().Step(step); }

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

}  // namespace engine
