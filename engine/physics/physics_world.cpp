// The Bullet world's bookkeeping: registration of colliders, bodies and joints, the per-step sync of transforms and
// fields, stepping and the write-back (the contacts and their dispatch: contact_dispatch.cpp).
#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine::physics_detail {

namespace {

// Null until the first PhysicsWorld::Get(), which creates the one instance. The frame hook and the
// reset handler read this pointer instead of capturing the object.
PhysicsWorld* gWorld = nullptr;

// Tolerance for treating two poses as equal: a distance in world units, and how far the quaternion
// dot product may be from 1.
constexpr float kPoseEps = 1e-5f;

// Reads one combine mode from the object's user index 2, where ApplyMaterial packs friction in the
// low byte and bounce in the next. Friction Minimum (1) with bounce Maximum (3) is stored as 1 | 3
// << 8 = 769; shift 0 gives 1 back and shift 8 gives 3. Bullet's unset value of -1 is negative and
// counts as Average.
int CombineMode(const btCollisionObject* o, int shift) {
  int v = o->getUserIndex2();
  return v < 0 ? 0 : (v >> shift) & 0xff;
}

// The enum order is the priority order, so std::max of the two modes picks the winner. Friction
// 0.6 with Average against 0.2 with Multiply resolves to Multiply and gives 0.12. Reordering the
// enum would change which mode wins.
btScalar Combine(float a, int ma, float b, int mb) {
  switch (static_cast<PhysicMaterialCombine>(std::max(ma, mb))) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  // Reached only when a mode value lies outside the enum; it is then treated as Average.
  return (a + b) * 0.5f;
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return Combine(a->getFriction(), CombineMode(a, 0), b->getFriction(), CombineMode(b, 0));
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return Combine(a->getRestitution(), CombineMode(a, 8), b->getRestitution(), CombineMode(b, 8));
}

// Flattens a collider's material into a key that can be compared by value. Without a material the
// key keeps the defaults of MaterialKey.
MaterialKey MaterialOf(const Collider& c) {
  MaterialKey k;
  if (const PhysicMaterial* m = c.material.get()) {
    k.friction = m->dynamicFriction;
    k.bounciness = m->bounciness;
    k.frictionCombine = static_cast<int>(m->frictionCombine);
    k.bounceCombine = static_cast<int>(m->bounceCombine);
  }
  return k;
}

// The packing here must match the shifts that CombinedFriction (0) and CombinedRestitution (8)
// pass to CombineMode.
void ApplyMaterial(btCollisionObject& o, const MaterialKey& k) {
  o.setFriction(k.friction);
  o.setRestitution(k.bounciness);
  o.setUserIndex2(k.frictionCombine | (k.bounceCombine << 8));
}

// Decides whether two objects may form a pair at all. Objects with the same owner never do, so a
// body's trigger does not meet that body's own colliders. The layer test must pass in both
// directions. A trigger pair needs a body on at least one side, and a solid pair needs a dynamic
// side, so a kinematic body against a static wall yields no pair.
bool PairAllowed(const PhysObject& a, const PhysObject& b) {
  if (a.owner && a.owner == b.owner) return false;
  if (!(a.allowedLayers & b.layerBits) || !(b.allowedLayers & a.layerBits)) return false;
  if (a.trigger || b.trigger) return a.owner || b.owner;
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

// Bullet asks this filter when two bounding boxes start to overlap, not again while the pair
// lives. A change to layers or triggers therefore needs refreshBroadphaseProxy, which drops the
// object's pairs and has them filtered again.
struct PairFilter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    auto* a = o0 ? static_cast<const PhysObject*>(o0->getUserPointer()) : nullptr;
    auto* b = o1 ? static_cast<const PhysObject*>(o1->getUserPointer()) : nullptr;
    if (!a || !b) return false;
    if (!PairAllowed(*a, *b)) return false;
    // The usual case ends here, before the two collider lists below are allocated.
    if (world->ignoredPairs.empty()) return true;
    // Particular colliders kept apart: a pair is dropped only when every collider pair across it is ignored.
    auto colliders = [](const PhysObject* p, std::vector<const Collider*>& out) {
      // The kind tag selects the downcast: a standalone object stands for one collider, a body for
      // each collider in its current shape.
      if (p->kind == PhysObject::Kind::Collider)
        out.push_back(static_cast<const ColliderState*>(p)->collider);
      else
        for (auto* c : static_cast<const BodyState*>(p)->children) out.push_back(c->collider);
    };
    std::vector<const Collider*> ca, cb;
    colliders(a, ca);
    colliders(b, cb);
    // One pair that is not ignored keeps the whole object pair. If a body has colliders A and B
    // and only A is ignored against C, the pair stays because of B and C.
    for (auto* x : ca)
      for (auto* y : cb)
        if (!Physics::GetIgnoreCollision(x, y)) return true;
    // Reached when no unignored collider pair was found. If a side has no colliders there was
    // nothing to ignore, so the pair is kept.
    return ca.empty() || cb.empty();
  }
};

// Joins the matrix rows of each layer set in bits. A body with colliders on layers 0 and 3 gets
// matrix[0] | matrix[3], so it may meet whatever either layer may meet.
std::uint32_t AllowedFor(const std::uint32_t (&matrix)[32], std::uint32_t bits) {
  std::uint32_t allowed = 0;
  for (int l = 0; l < 32; ++l)
    if (bits & (1u << l)) allowed |= matrix[l];
  return allowed;
}

// The absolute value of the dot product is used because q and -q are the same rotation. The
// distance is compared squared, hence the squared tolerance.
bool SameTransform(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < kPoseEps * kPoseEps &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < kPoseEps;
}

// Builds a Bullet axis factor: 0 for a frozen axis, 1 for a free one. Freezing only y gives (1, 0,
// 1).
btVector3 AxisFactor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {Has(c, x) ? 0.f : 1.f, Has(c, y) ? 0.f : 1.f, Has(c, z) ? 0.f : 1.f};
}

}  // namespace

float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  float perStep = 1 - drag * dt;
  if (perStep <= 0) return 1;
  return std::clamp(1 - std::pow(perStep, 1 / dt), 0.f, 1.f);
}

// ---------------------------------------------------------------------------------------------------------------
// Life of the world

PhysicsWorld& PhysicsWorld::Get() {
  if (!gWorld) {
    // The reset handler is registered together with the instance, so it is added once and can rely
    // on gWorld being set.
    gWorld = new PhysicsWorld();
    // Tests reset the engine between cases: settings go back to their defaults, as in a new process.
    World::AddResetHandler([] {
      PhysicsWorld& w = *gWorld;
      w.gravity = {0, -9.81f, 0};
      w.queriesHitTriggers = true;
      for (auto& row : w.layerCollides) row = ~0u;
      w.ignoredPairs.clear();
      // -1 serves as "nothing applied yet": layerCollides was just cleared to all ones, so the
      // next Get() has to apply the build list's pairs again.
      w.appliedIgnoredPairs = -1;
      w.layersDirty = false;
      w.ResetIfEmpty();
    });
  }
  gWorld->EnsureHook();
  // ResetIfEmpty may have torn the Bullet world down since the last call, so its presence is
  // checked on each access.
  if (!gWorld->dynamics_) gWorld->CreateBullet();
  // The build list's pairs of layers that never collide, applied again whenever the list changes them.
  if (gWorld->appliedIgnoredPairs != LayerMask::ignoredPairsVersion()) {
    // The version is stored before the loop, so a nested Get() made while the pairs are applied
    // would not start the loop again.
    gWorld->appliedIgnoredPairs = LayerMask::ignoredPairsVersion();
    for (auto [a, b] : LayerMask::ignoredPairs()) Physics::IgnoreLayerCollision(a, b);
  }
  return *gWorld;
}

// Unlike Get(), this creates nothing and returns null before the first Get().
PhysicsWorld* PhysicsWorld::Existing() { return gWorld; }

// These two callbacks are globals of Bullet, so they act on every Bullet world in the process.
// Objects that never went through ApplyMaterial have their values averaged.
void InstallMaterialCombiners() {
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

void ConfigureSolver(btDiscreteDynamicsWorld& world) {
  // Split impulse for every penetration keeps resting bodies from picking up correction speed.
  world.getSolverInfo().m_splitImpulse = 1;
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

PhysicsWorld::PhysicsWorld() {
  // All bits set: each of the 32 layers collides with each other one until a pair is switched off.
  for (auto& row : layerCollides) row = ~0u;
  InstallMaterialCombiners();
}

PhysicsWorld::~PhysicsWorld() { DestroyBullet(); }

// Called from each Get(); the flag keeps the step from being hooked twice, which would advance the
// simulation twice per physics phase.
void PhysicsWorld::EnsureHook() {
  if (hooked_) return;
  hooked_ = true;
  hook_ = FrameLoop::AddHook(FramePhase::PhysicsStep, 0, [] {
    if (gWorld) gWorld->Step(Time::fixedDeltaTime());
  });
}

// Builds the parts before the world that uses them. The dynamics world keeps only raw pointers to
// the dispatcher, broadphase, solver and configuration, and the pair cache keeps only a raw
// pointer to the filter, so this object has to own them all for as long as the world lives.
void PhysicsWorld::CreateBullet() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
  dynamics_->setGravity(ToBt(gravity));
  ConfigureSolver(*dynamics_);
  auto filter = std::make_unique<PairFilter>();
  filter->world = this;
  filter_ = std::move(filter);
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

// The world goes first because its destructor still uses the broadphase and dispatcher. The
// configuration goes last because the dispatcher uses memory pools that it owns.
void PhysicsWorld::DestroyBullet() {
  dynamics_.reset();
  filter_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

// A fresh Bullet world once everything has gone keeps runs with the same inputs identical.
void PhysicsWorld::ResetIfEmpty() {
  // A callback may remove the last object in the middle of a step. The world must not vanish under
  // that step, so nothing happens here while stepping or dispatching, and Step calls this again at
  // its end.
  if (!colliders_.empty() || !bodies_.empty() || !jointList_.empty() || dispatching_ || stepping_) return;
  DestroyBullet();
  pendingWakes_.clear();
  slots_.clear();
  freeSlots_.clear();
  deadSlots_.clear();
  prev_.clear();
  next_.clear();
  pairs_.clear();
  points_.clear();
  // Serials restart together with the slots, so a rerun hands out the same creation order. Serial
  // 0 is left out because it marks a free slot.
  nextSerial_ = 1;
}

// Gravity is not part of BodySettings, so the settings compare as unchanged and the update must be
// forced. Forcing it also wakes dynamic bodies, so sleeping ones react to the new gravity.
void PhysicsWorld::SetGravity(Vector3 g) {
  gravity = g;
  if (!dynamics_) return;
  dynamics_->setGravity(ToBt(g));
  for (BodyState* b : bodies_) ApplySettings(*b, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::AddCollider(Collider& c) {
  // Adding a registered collider again does nothing; state_ is both the link to the record and the
  // sign of registration.
  if (c.state_) return;
  if (!dynamics_) CreateBullet();
  auto* cs = new ColliderState();
  cs->collider = &c;
  // Serials only grow, so they preserve creation order, which neither the reused slots nor the
  // swapped colliders_ array can do.
  cs->serial = nextSerial_++;
  if (!freeSlots_.empty()) {
    cs->slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    cs->slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // The slot remembers the serial of its owner, which tells a new collider from an earlier one
  // that used the same slot.
  slots_[cs->slot] = {cs, cs->serial};
  // The index into colliders_ lets RemoveCollider take this entry out without a search.
  cs->dense = static_cast<int>(colliders_.size());
  colliders_.push_back(cs);
  c.state_ = cs;

  GameObject& go = c.gameObject();
  // The applied fields hold what was last taken over from the component. SyncColliderFields
  // compares against them to notice changes.
  cs->appliedTrigger = c.isTrigger;
  cs->trigger = c.isTrigger;
  cs->appliedLayer = go.layer();
  cs->layerBits = 1u << (go.layer() & 31);
  cs->materialKey = MaterialOf(c);
  cs->parentSeen = c.transform().parent();
  RefreshListen(go, cs->listen);
  cs->poseVersion = c.transform().poseVersion();
  // The shape, its volume and its centroid must exist before Attach, since a standalone object is
  // given the shape at once.
  cs->shapeKey = MakeShapeKey(c, c.transform().lossyScale());
  cs->shape = BuildShape(c, cs->shapeKey, cs->mesh);
  cs->volume = ShapeVolume(cs->shapeKey);
  cs->centroid = ShapeCentroid(c, cs->shapeKey);
  // A collider whose object is already waiting for destruction is registered but parked: it gets
  // no body and never enters the Bullet world.
  if (go.IsPendingDestroy()) cs->parked = true;
  Attach(*cs, cs->parked ? nullptr : FindBody(c));
  if (cs->parked) RemoveStandalone(*cs);
}

// Unlinks from the outside in: out of the body's shape, out of the Bullet world, out of its slot,
// and only then deleted. Deleting earlier would leave Bullet with a pointer to a freed shape.
void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderState* cs = c.state_;
  if (!cs) return;
  Detach(*cs);
  RemoveStandalone(*cs);
  c.state_ = nullptr;
  slots_[cs->slot].state = nullptr;
  // During a dispatch the pair lists are in use and may name this slot, so it is queued rather
  // than purged and reused at once.
  if (dispatching_) {
    deadSlots_.push_back(cs->slot);
  } else {
    PurgePairs(cs->slot);
    FreeSlot(cs->slot);
  }
  // Removes by moving the last entry into the gap: taking index 1 out of four moves entry 3 to
  // index 1 and updates its dense. If the entry is itself the last, it is assigned to itself and
  // popped.
  int i = cs->dense;
  colliders_[i] = colliders_.back();
  colliders_[i]->dense = i;
  colliders_.pop_back();
  delete cs;
  ResetIfEmpty();
}

void PhysicsWorld::FreeSlot(std::uint32_t slot) {
  if (slots_[slot].state || slots_[slot].serial == 0) return;  // still owned, or freed already
  slots_[slot] = {};
  freeSlots_.push_back(slot);
}

// Forgets last step's pairs that name the slot, so a collider that gets the slot later does not
// inherit contacts it never had.
void PhysicsWorld::PurgePairs(std::uint32_t slot) {
  std::erase_if(prev_, [slot](const PrevPair& p) { return p.slotA == slot || p.slotB == slot; });
}

// Walks from the collider's own object up to the root and returns the nearest live body.
// Unregistered and parked bodies are passed over, so colliders under a body being removed fall to
// the next body above it, or to none.
BodyState* PhysicsWorld::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>())
      if (rb->state_ && !rb->state_->parked) return rb->state_;
  }
  return nullptr;
}

// Chooses how the collider is represented. A solid one on a body has no Bullet object of its own
// and becomes part of the body's shape. A trigger, or a collider without a body, gets a standalone
// object. The caller must have detached it from its previous body first.
void PhysicsWorld::Attach(ColliderState& c, BodyState* body) {
  c.body = body;
  c.owner = body;
  c.onBodyObject = body && &c.collider->gameObject() == &body->rigidbody->gameObject();
  auto bySerial = [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; };
  if (body && !c.trigger) {
    RemoveStandalone(c);
    // Inserting by serial keeps the child order equal to creation order however often colliders
    // are reattached. RebuildBody depends on this, because the first child supplies the body's
    // material.
    auto it = std::lower_bound(body->solids.begin(), body->solids.end(), &c, bySerial);
    body->solids.insert(it, &c);
    // Only marks the shape; the rebuild happens in the next SyncBody or Refresh, so several
    // colliders attached together cost one rebuild.
    body->shapeDirty = true;
    c.motion = body->motion;
  } else {
    if (body) {
      auto it = std::lower_bound(body->triggers.begin(), body->triggers.end(), &c, bySerial);
      body->triggers.insert(it, &c);
    }
    // A trigger on a body is carried along by it and so counts as kinematic; without a body the
    // collider is static.
    c.motion = body ? Motion::Kinematic : Motion::Static;
    EnsureStandalone(c);
  }
  ApplyFilterInfo(c);
}

// Takes the collider out of its body's lists but leaves a standalone object alone, which callers
// remove or update themselves. Harmless on a collider without a body.
void PhysicsWorld::Detach(ColliderState& c) {
  if (BodyState* b = c.body) {
    if (auto it = std::find(b->solids.begin(), b->solids.end(), &c); it != b->solids.end()) {
      b->solids.erase(it);
      b->shapeDirty = true;
      // The body's shape still points at this collider's shape: rebuild before the shape can go.
      RebuildBody(*b);
    }
    if (auto it = std::find(b->triggers.begin(), b->triggers.end(), &c); it != b->triggers.end()) b->triggers.erase(it);
  }
  c.body = nullptr;
  c.owner = nullptr;
  c.onBodyObject = false;
}

// Creates the collider's own Bullet object or brings an existing one up to date. It only requests
// entry into the world through wantInWorld; FlushAdd performs it during the next sync.
void PhysicsWorld::EnsureStandalone(ColliderState& c) {
  if (c.parked) return;
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    // The cast to PhysObject matters: the pointer is stored as void* and read back as PhysObject*,
    // so it must be that exact base address.
    c.object->setUserPointer(static_cast<PhysObject*>(&c));
  }
  btCollisionObject& o = *c.object;
  // A shape must not be swapped while the object is in the world, where cached contact data still
  // refers to the old one. The object is taken out here and FlushAdd puts it back.
  if (o.getCollisionShape() != c.shape.get()) {
    if (c.objectInWorld) {
      dynamics_->removeCollisionObject(&o);
      c.objectInWorld = false;
    }
    o.setCollisionShape(c.shape.get());
  }
  c.wantInWorld = true;
  // The role flags are cleared before being set again, so a collider that changed from static to
  // body-owned, or from trigger to solid, keeps nothing of its old role.
  int flags = o.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  ApplyMaterial(o, c.materialKey);
  o.setWorldTransform(ShapePose(*c.collider));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  // Triggers stay awake so that a sleeping body inside still reports, and one enabled inside still enters.
  if (c.trigger || c.body)
    o.forceActivationState(DISABLE_DEACTIVATION);
  else
    o.forceActivationState(ISLAND_SLEEPING);
  // The role may have changed while the object stayed in the world, so its pairs are filtered
  // again.
  if (c.objectInWorld) dynamics_->refreshBroadphaseProxy(&o);
}

// Enters a requested object into the world. The pose is read again because the transform may have
// moved since EnsureStandalone. The default and all-inclusive filter masks leave the decision
// about pairs to PairFilter.
void PhysicsWorld::FlushAdd(ColliderState& c) {
  if (!c.wantInWorld || c.objectInWorld || c.parked || !c.object) return;
  btCollisionObject& o = *c.object;
  o.setWorldTransform(ShapePose(*c.collider));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  dynamics_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  c.objectInWorld = true;
  // A solid that appears may overlap sleeping bodies, so the region it covers is queued for
  // waking.
  if (!c.trigger) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    WakeInAabb(lo, hi);
  }
}

// Two kinds of waking are needed: WakeTouching restarts the timers of bodies in contact at once,
// while WakeInAabb queues the region for bodies already asleep. The box is measured before
// removal, while the object's pose and shape are known to be in place.
void PhysicsWorld::RemoveStandalone(ColliderState& c) {
  c.wantInWorld = false;
  if (!c.object || !c.objectInWorld) return;
  btVector3 lo, hi;
  c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
  if (!c.trigger) WakeTouching(*c.object);
  dynamics_->removeCollisionObject(c.object.get());
  c.objectInWorld = false;
  if (!c.trigger) WakeInAabb(lo, hi);
}

// A body resting on a collider that goes away may be awake yet ready for sleep: it would drop off to sleep in the
// very next step, before gravity has moved it. Waking the bodies touching it restarts their sleep timers.
void PhysicsWorld::WakeTouching(const btCollisionObject& gone) {
  // A fresh contact test rather than the dispatcher's manifolds: in the middle of a batch of destroys a manifold may
  // still name a body that is already gone.
  struct Waker : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* gone = nullptr;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      // The contact test may report the removed object on either side, so the other one is picked
      // by comparison.
      const btCollisionObject* other =
          a->getCollisionObject() == gone ? b->getCollisionObject() : a->getCollisionObject();
      if (other && other != gone && !other->isStaticOrKinematicObject())
        const_cast<btCollisionObject*>(other)->activate(true);
      return 0;
    }
  } waker;
  waker.gone = &gone;
  dynamics_->contactTest(const_cast<btCollisionObject*>(&gone), waker);
}

// The mask with 31 keeps both the shift and the row index within 0..31.
void PhysicsWorld::ApplyFilterInfo(ColliderState& c) {
  c.layerBits = 1u << (c.appliedLayer & 31);
  c.allowedLayers = layerCollides[c.appliedLayer & 31];
  // The bits alone would not affect pairs that already exist; the refresh has them filtered again.
  if (c.objectInWorld) dynamics_->refreshBroadphaseProxy(c.object.get());
}

// Takes a collider out of the simulation while its component still exists, as when its object
// awaits destruction. The record stays until RemoveCollider, and the body drops it from its shape
// on the next rebuild because RebuildBody skips parked colliders.
void PhysicsWorld::Park(ColliderState& c) {
  if (c.parked) return;
  c.parked = true;
  RemoveStandalone(c);
  if (c.body && !c.trigger) c.body->shapeDirty = true;
  if (dispatching_)
    deadSlots_.push_back(c.slot);  // pairs purged after the dispatch; the slot stays owned
  else
    PurgePairs(c.slot);
}

void PhysicsWorld::RebuildShape(ColliderState& c) {
  // The scale comes from the stored key, not from the transform, so a caller that noticed a new
  // scale must write it there first.
  ShapeKey key = MakeShapeKey(*c.collider, c.shapeKey.scale);
  key.hull = key.type == Collider::ShapeType::Mesh && !key.convex && c.body && c.body->motion == Motion::Dynamic;
  if (key.hull && !c.shapeKey.hull)
    Log::Warning("MeshCollider on " + c.collider->gameObject().name() +
                 ": a concave mesh cannot move freely; its convex hull is used");
  std::unique_ptr<MeshData> mesh;
  auto shape = BuildShape(*c.collider, key, mesh);
  if (key.type == Collider::ShapeType::Mesh) {
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // A mesh's weight in the body's mass split is the volume of its bounding box: a mesh spanning
    // 2 by 1 by 3 counts as 6.
    c.volume = std::max(0.f, e.x() * e.y() * e.z());
  } else {
    c.volume = ShapeVolume(key);
  }
  c.centroid = ShapeCentroid(*c.collider, key);
  // Old shape and mesh stay alive until whoever points at them has let go.
  std::unique_ptr<btCollisionShape> oldShape = std::move(c.shape);
  // The body or standalone object still points at the old shape until RebuildBody or
  // EnsureStandalone below replaces it, so both old parts are released only on return.
  std::unique_ptr<MeshData> oldMesh = std::move(c.mesh);
  c.shape = std::move(shape);
  c.mesh = std::move(mesh);
  c.shapeKey = key;
  if (c.body && !c.trigger) {
    RebuildBody(*c.body);
  } else if (c.object) {
    EnsureStandalone(c);
  }
}

// Split in two so that Refresh can take over field changes without adding objects to the world.
void PhysicsWorld::SyncCollider(ColliderState& c) {
  SyncColliderFields(c);
  FlushAdd(c);
}

void PhysicsWorld::SyncColliderFields(ColliderState& c) {
  if (c.parked) return;
  Collider& col = *c.collider;
  GameObject& go = col.gameObject();
  // A collider is parked with its body even when its own object is not being destroyed.
  if (go.IsPendingDestroy() || (c.body && c.body->parked)) {
    Park(c);
    return;
  }
  RefreshListen(go, c.listen);
  Transform& t = go.transform();
  // The pose version is a cheap change test: while it stays the same, the scale, the parent chain
  // and the world pose are not read again.
  const std::uint64_t version = t.poseVersion();
  const bool moved = version != c.poseVersion;
  if (moved) c.poseVersion = version;

  // The search for a body up the hierarchy is made only after a pose change, and for a collider on
  // its body's own object only when the parent changed too.
  if (moved && (!c.onBodyObject || t.parent() != c.parentSeen)) {
    c.parentSeen = t.parent();
    BodyState* nb = FindBody(col);
    if (nb != c.body) {
      Detach(c);
      Attach(c, nb);
    }
  }
  if (col.isTrigger != c.appliedTrigger) {
    c.appliedTrigger = col.isTrigger;
    BodyState* b = c.body;
    Detach(c);
    // The flag changes between Detach and Attach, because Attach uses it to choose between the
    // body's shape and a standalone object.
    c.trigger = col.isTrigger;
    Attach(c, b);
  }
  if (go.layer() != c.appliedLayer) {
    c.appliedLayer = go.layer();
    ApplyFilterInfo(c);
    if (c.body) c.body->shapeDirty = true;  // its layer union changes
  }
  ShapeKey key = MakeShapeKey(col, moved ? t.lossyScale() : c.shapeKey.scale);
  // The hull flag is copied so that the key comparison below covers only the component's own data;
  // a needed change of hull is tested separately.
  key.hull = c.shapeKey.hull;
  bool wantHull = key.type == Collider::ShapeType::Mesh && !key.convex && c.body && !c.trigger &&
                  c.body->motion == Motion::Dynamic;
  if (!(key == c.shapeKey) || wantHull != c.shapeKey.hull) {
    // RebuildShape takes the scale from this stored key.
    c.shapeKey.scale = key.scale;
    RebuildShape(c);
  }
  // Compared by value on each sync, so editing a shared material in place reaches the colliders
  // that use it. A body is marked dirty because its material is set during the rebuild.
  MaterialKey mk = MaterialOf(col);
  if (!(mk == c.materialKey)) {
    c.materialKey = mk;
    if (c.object) ApplyMaterial(*c.object, mk);
    if (c.body) c.body->shapeDirty = true;
  }
  if (!moved) return;
  // A moved standalone object wakes the union of its old and new boxes: bodies that rested on it
  // where it was, and bodies it has been moved into.
  if (c.objectInWorld) {
    btTransform pose = ShapePose(col);
    btCollisionObject& o = *c.object;
    if (!SameTransform(pose, o.getWorldTransform())) {
      btVector3 lo0, hi0, lo1, hi1;
      o.getCollisionShape()->getAabb(o.getWorldTransform(), lo0, hi0);
      o.setWorldTransform(pose);
      o.setInterpolationWorldTransform(pose);
      dynamics_->updateSingleAabb(&o);
      if (!c.trigger) {
        o.getCollisionShape()->getAabb(pose, lo1, hi1);
        lo0.setMin(lo1);
        hi0.setMax(hi1);
        WakeInAabb(lo0, hi0);
      }
    }
  } else if (c.body && !c.trigger && !c.onBodyObject && c.body->body) {
    // For a solid on a child object only the pose relative to the body counts. When body and child
    // move together it stays equal and no rebuild is needed; when the child moved on its own the
    // shape is stale.
    btTransform local = ObjectPose(c.body->rigidbody->transform()).inverse() * ShapePose(col);
    if (!SameTransform(local, c.localInBody)) c.body->shapeDirty = true;
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.state_) return;
  if (!dynamics_) CreateBullet();
  auto* b = new BodyState();
  b->rigidbody = &rb;
  b->dense = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  // Mass 1 and the empty shape are placeholders; RebuildBody at the end installs the real shape
  // and settings.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &b->empty, btVector3(1, 1, 1));
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(static_cast<PhysObject*>(b));
  b->settings.isKinematic = !rb.isKinematic;  // differs: the first ApplySettings sets everything
  b->parked = rb.gameObject().IsPendingDestroy();
  RefreshListen(rb.gameObject(), b->listen);
  rb.state_ = b;
  // Must follow the assignment of state_, since FindBody recognises a body by it. The colliders
  // found here are then in place for RebuildBody.
  ReattachAround(rb);
  RebuildBody(*b);
}

// The order matters: joints go first, then the body is parked so FindBody passes it over, then its
// neighbours are woken while it still has a place in the world. Its colliders are handed on before
// the record is deleted.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyState* b = rb.state_;
  if (!b) return;
  for (JointState* j : std::vector<JointState*>(b->joints)) DropJoint(*j);
  b->joints.clear();
  b->parked = true;  // FindBody skips it from here on
  WakeAround(*b);
  RemoveBodyFromWorld(*b);
  ReattachAround(rb);
  // Catches colliders that still belong to this body but were not moved by ReattachAround. The
  // loop runs over a copy because Detach erases from the original list.
  for (ColliderState* c : std::vector<ColliderState*>(b->solids)) {
    Detach(*c);
    Attach(*c, FindBody(*c->collider));
  }
  for (ColliderState* c : std::vector<ColliderState*>(b->triggers)) {
    Detach(*c);
    Attach(*c, FindBody(*c->collider));
  }
  rb.state_ = nullptr;
  int i = b->dense;
  // The same swap with the last entry as in RemoveCollider, keeping dense valid for the moved
  // body.
  bodies_[i] = bodies_.back();
  bodies_[i]->dense = i;
  bodies_.pop_back();
  for (JointState* j : jointList_)
    if (j->own == b || j->connected == b) DropJoint(*j);
  delete b;
  ResetIfEmpty();
}

// Colliders under a body that appears or goes may belong to another body now.
void PhysicsWorld::ReattachAround(Rigidbody& rb) {
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
    ColliderState* cs = c->state_;
    if (!cs || cs->parked) continue;
    // Colliders whose nearest body is unchanged are skipped, which avoids needless rebuilds of
    // other bodies.
    BodyState* nb = FindBody(*c);
    if (nb != cs->body) {
      Detach(*cs);
      Attach(*cs, nb);
    }
  }
}

// Also withdraws a pending request, so a body that was waiting to be added does not enter
// afterwards.
void PhysicsWorld::RemoveBodyFromWorld(BodyState& b) {
  b.wantInWorld = false;
  if (!b.inWorld) return;
  dynamics_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Only records the request; FlushAdd at the end of SyncBody does the adding, once shape and pose
// are final. A parked body is never requested.
void PhysicsWorld::AddBodyToWorld(BodyState& b) {
  if (!b.parked) b.wantInWorld = true;
}

void PhysicsWorld::FlushAdd(BodyState& b) {
  if (!b.wantInWorld || b.inWorld || b.parked) return;
  dynamics_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
  // Bullet skips sleeping bodies when it reads kinematic motion states, so a kinematic body that
  // fell asleep would stop following its target.
  if (b.motion == Motion::Kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::RebuildBody(BodyState& b) {
  btRigidBody& body = *b.body;
  b.children.clear();
  for (ColliderState* c : b.solids)
    if (!c->parked && c->shape) b.children.push_back(c);
  const Transform& t = b.rigidbody->transform();
  const btTransform objectInv = ObjectPose(t).inverse();
  btCollisionShape* shape = &b.empty;
  btTransform offset = btTransform::getIdentity();
  btVector3 unitInertia(1, 1, 1);
  std::unique_ptr<btCompoundShape> compound;
  b.layerBits = 0;
  for (ColliderState* c : b.children) {
    // Kept on the collider as well, where SyncColliderFields compares it to detect a child moved
    // relative to the body.
    c->localInBody = objectInv * ShapePose(*c->collider);
    b.layerBits |= c->layerBits;
  }
  if (b.children.empty()) b.layerBits = 1u << (b.rigidbody->gameObject().layer() & 31);
  // A convex mesh's mass sits at its volume centroid, not at its object's origin, so it goes through the compound
  // path even alone.
  const bool offCentre = b.children.size() == 1 && !(b.children[0]->centroid == Vector3::zero());
  if (b.children.size() == 1 && !offCentre) {
    ColliderState* c = b.children[0];
    shape = c->shape.get();
    offset = c->localInBody;
    // Inertia is computed for mass 1; ApplySettings multiplies it by the real mass, so a change of
    // mass needs no new shape.
    shape->calculateLocalInertia(1, unitInertia);
  } else if (!b.children.empty()) {
    // A temporary compound used only to find the centre of mass. Each child is shifted to its
    // centroid because calculatePrincipalAxisTransform takes a child's origin as the place of its
    // mass.
    auto staging = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
    std::vector<btScalar> masses;
    float total = 0;
    for (ColliderState* c : b.children) total += std::max(0.f, c->volume);
    for (ColliderState* c : b.children) {
      staging->addChildShape(c->localInBody * btTransform(btQuaternion::getIdentity(), ToBt(c->centroid)),
                             c->shape.get());
      // Mass is split by volume and sums to 1: volumes 1 and 3 get 0.25 and 0.75. If no child has
      // volume they share equally, which avoids a division by zero.
      masses.push_back(total > 0 ? std::max(0.f, c->volume) / total : 1.f / b.children.size());
    }
    btTransform principal;
    btVector3 inertia;
    staging->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    const btTransform inv = principal.inverse();
    // The real compound places children relative to the principal frame, without the centroid
    // shift, so geometry stays where it was while the body's origin sits at the centre of mass.
    for (ColliderState* c : b.children) compound->addChildShape(inv * c->localInBody, c->shape.get());
    shape = compound.get();
    offset = principal;
    unitInertia = inertia;
  }
  // Bullet reads zero inertia as an axis that cannot turn. Written as a negated comparison, the
  // test also replaces NaN.
  for (int k = 0; k < 3; ++k)
    if (!(unitInertia[k] > 1e-9f)) unitInertia[k] = 1e-9f;
  // The body leaves the world before its shape changes, so no cached contact data outlives the old
  // shape. AddBodyToWorld below requests it back.
  RemoveBodyFromWorld(b);
  body.setCollisionShape(shape);
  b.compound = std::move(compound);  // the old compound goes only now that the body points elsewhere
  b.useCompound = b.compound != nullptr;
  // Must be compared before b.offset is overwritten on the next line.
  const bool offsetChanged = !SameTransform(offset, b.offset);
  b.offset = offset;
  b.unitInertia = unitInertia;
  b.allowedLayers = AllowedFor(layerCollides, b.layerBits);
  if (!b.children.empty()) ApplyMaterial(body, b.children[0]->materialKey);
  b.shapeDirty = false;
  // Settings come before the teleport, because TeleportBody acts on b.motion. They are forced
  // since the new inertia would not show up in the comparison.
  ApplySettings(b, true);
  TeleportBody(b);
  // Marks the current pose as taken over, so the next sync does not teleport the body a second
  // time.
  b.poseVersion = t.poseVersion();
  AddBodyToWorld(b);
  // Bullet expresses joint frames relative to the centre-of-mass frame, so joints built for the
  // old offset have to be built again.
  if (offsetChanged)
    for (JointState* j : b.joints) j->built = false;
}

void PhysicsWorld::ApplySettings(BodyState& b, bool force) {
  const Rigidbody& rb = *b.rigidbody;
  BodySettings s;
  // Bullet treats mass 0 as immovable, so a zero or negative mass is raised to a tiny positive
  // one.
  s.mass = std::max(1e-7f, rb.mass);
  s.drag = rb.drag;
  s.angularDrag = rb.angularDrag;
  s.maxAngularVelocity = rb.maxAngularVelocity;
  s.useGravity = rb.useGravity;
  s.isKinematic = rb.isKinematic;
  s.constraints = rb.constraints;
  s.cdm = rb.collisionDetectionMode;
  // The step length is part of the comparison because DampingFor depends on it; changing the fixed
  // step then recomputes damping.
  s.step = Time::fixedDeltaTime();
  if (!force && s == b.settings) return;
  const bool kinematicChanged = s.isKinematic != b.settings.isKinematic;
  b.settings = s;
  btRigidBody& body = *b.body;
  const Motion motion = s.isKinematic ? Motion::Kinematic : Motion::Dynamic;
  const bool motionChanged = motion != b.motion || kinematicChanged;
  b.motion = motion;
  for (ColliderState* c : b.solids) c->motion = motion;
  const bool wasInWorld = b.inWorld;
  // A change between dynamic and kinematic is made outside the world, so that Bullet classifies
  // the body anew when it is added.
  if (motionChanged && wasInWorld) RemoveBodyFromWorld(b);

  if (s.isKinematic) {
    // setMassProps(0) marks the body static, which Bullet would put to sleep: it is kinematic instead.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    // The target starts at the current pose before the motion state is attached, because Bullet
    // reads the pose from it at once and the body would otherwise jump.
    b.motionState.target = body.getWorldTransform();
    body.setMotionState(&b.motionState);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() &
                           ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    body.setMotionState(nullptr);
    body.setMassProps(s.mass, b.unitInertia * s.mass);
    // Bullet's normal activation call does not replace DISABLE_DEACTIVATION, so a body that was
    // kinematic has to be forced back or it could never sleep.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  // Velocity, queued forces and pending moves belong to the old kind of motion and are dropped.
  if (kinematicChanged) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    b.deltaV = b.deltaW = btVector3(0, 0, 0);
    b.hasForces = false;
    b.movePosition = b.moveRotation = false;
  }
  body.setDamping(DampingFor(s.drag, s.step), DampingFor(s.angularDrag, s.step));
  if (s.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(gravity));
  } else {
    // Without this flag Bullet would give the body the world's gravity again when it is added to
    // the world.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setLinearFactor(AxisFactor(s.constraints, RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ));
  body.setAngularFactor(AxisFactor(s.constraints, RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ));
  // The swept test runs only when a step moves the body farther than the threshold. A smallest
  // extent of 1 gives a threshold of 0.5 and a swept sphere of radius 0.4, which stays inside the
  // shape.
  if (s.cdm != CollisionDetectionMode::Discrete && !b.children.empty()) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    float minExtent = std::min(e.x(), std::min(e.y(), e.z()));
    body.setCcdMotionThreshold(minExtent * 0.5f);
    body.setCcdSweptSphereRadius(minExtent * 0.4f);
  } else {
    body.setCcdMotionThreshold(0);
  }
  body.updateInertiaTensor();
  if (motionChanged && wasInWorld) {
    AddBodyToWorld(b);
    for (ColliderState* c : b.triggers) EnsureStandalone(*c);
  }
}

// Places the body at its transform without touching its velocity.
void PhysicsWorld::TeleportBody(BodyState& b) {
  btRigidBody& body = *b.body;
  btTransform pose = ObjectPose(b.rigidbody->transform()) * b.offset;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  if (b.motion == Motion::Kinematic) {
    // The target moves too; otherwise the next step would carry the kinematic body back to its old
    // pose.
    b.motionState.target = pose;
  } else {
    body.activate(true);
  }
  if (b.inWorld) dynamics_->updateSingleAabb(&body);
}

// Brings one body up to date with its fields and transforms (a call on it must see a move or a scale made just
// before, as a blast on a copy that was just scaled).
BodyState* PhysicsWorld::Refresh(const Rigidbody& rb) {
  BodyState* b = rb.state_;
  if (!b || b->parked) return nullptr;
  // Colliders are synced outside a step or from callbacks, but not while the step itself is in
  // progress.
  if (!stepping_ || dispatching_) {
    // Indexed with the size read each time, because syncing a collider may detach it and shrink
    // the list.
    for (std::size_t i = 0; i < b->solids.size(); ++i) {
      ColliderState* c = b->solids[i];
      // A mesh given after the collider was added moves the centre of mass, which the caller may be about to use.
      const bool remeshed = c->shapeKey.type == Collider::ShapeType::Mesh &&
                            static_cast<const MeshCollider*>(c->collider)->meshVersion() != c->shapeKey.meshVersion;
      if (remeshed || c->collider->transform().poseVersion() != c->poseVersion) SyncColliderFields(*c);
      if (b->parked) return nullptr;
    }
  }
  ApplySettings(*b, false);
  if (b->shapeDirty) RebuildBody(*b);
  const std::uint64_t v = rb.transform().poseVersion();
  // A rebuild above already teleports and records the version, so this covers a move alone.
  if (v != b->poseVersion) {
    TeleportBody(*b);
    b->poseVersion = v;
    b->resting = false;
  }
  return b;
}

void PhysicsWorld::ParkBody(BodyState& b) {
  if (b.parked) return;
  b.parked = true;
  for (JointState* j : std::vector<JointState*>(b.joints)) DropJoint(*j);
  // Needs the body still in the world, since WakeAround takes its box from there and does nothing
  // for a body outside.
  WakeAround(b);
  RemoveBodyFromWorld(b);
}

// Bodies resting on one that goes away must not stay asleep in the air.
void PhysicsWorld::WakeAround(BodyState& b) {
  if (!b.inWorld) return;
  btVector3 lo, hi;
  b.body->getAabb(lo, hi);
  WakeInAabb(lo, hi);
}

// Settings come first, then the rebuild or a plain teleport, and the body enters the world last. A
// rebuild contains a teleport, so only one of the two runs.
void PhysicsWorld::SyncBody(BodyState& b) {
  if (b.parked) return;
  Rigidbody& rb = *b.rigidbody;
  if (rb.gameObject().IsPendingDestroy()) {
    ParkBody(b);
    return;
  }
  // The body's object hears the contacts of colliders below it.
  bool foreign = false;
  for (const ColliderState* c : b.solids) foreign = foreign || !c->onBodyObject;
  for (const ColliderState* c : b.triggers) foreign = foreign || !c->onBodyObject;
  if (foreign) RefreshListen(rb.gameObject(), b.listen);
  ApplySettings(b, false);
  if (b.shapeDirty) {
    RebuildBody(b);
  } else {
    const std::uint64_t v = rb.transform().poseVersion();
    if (v != b.poseVersion) {
      TeleportBody(b);
      b.poseVersion = v;
      b.resting = false;
    }
  }
  FlushAdd(b);
}

// Delivers what was queued since the last step: move targets for kinematic bodies, velocity
// changes for dynamic ones.
void PhysicsWorld::ApplyForces(BodyState& b, float dt) {
  btRigidBody& body = *b.body;
  if (b.motion == Motion::Kinematic && (b.movePosition || b.moveRotation)) {
    const Transform& t = b.rigidbody->transform();
    // The half that was not requested comes from the transform, so moving only the position keeps
    // the current rotation.
    btTransform target(ToBt(b.moveRotation ? b.moveRotationTarget : t.rotation()),
                       ToBt(b.movePosition ? b.movePositionTarget : t.position()));
    b.motionState.target = target * b.offset;
    b.movePosition = b.moveRotation = false;
    // Tells WriteBack that this kinematic body's transform has to be updated after the step.
    b.kinematicMoved = true;
  }
  if (!b.hasForces) return;
  b.hasForces = false;
  if (b.motion == Motion::Dynamic) {
    const btVector3 lf = body.getLinearFactor(), af = body.getAngularFactor();
    // The axis factors keep queued changes from pushing the body along or about a frozen axis.
    body.setLinearVelocity(body.getLinearVelocity() + b.deltaV * lf);
    body.setAngularVelocity(body.getAngularVelocity() + b.deltaW * af);
    body.activate(true);
  }
  // Cleared for kinematic bodies as well, so forces queued on them do not appear later when they
  // turn dynamic.
  b.deltaV = b.deltaW = btVector3(0, 0, 0);
  (void)dt;
}

// ---------------------------------------------------------------------------------------------------------------
// Sync and step

void PhysicsWorld::Sync() {
  // The order follows the dependencies: colliders mark their bodies dirty, bodies rebuild and
  // enter the world, joints then find both bodies ready, and wakes run once everything is in
  // place.
  if (!dynamics_) CreateBullet();
  if (layersDirty) {
    layersDirty = false;
    for (ColliderState* c : colliders_) ApplyFilterInfo(*c);
    for (BodyState* b : bodies_) {
      // Existing pairs are filtered only once, so each body's broadphase entry is refreshed to
      // apply the new matrix.
      b->allowedLayers = AllowedFor(layerCollides, b->layerBits);
      if (b->inWorld) dynamics_->refreshBroadphaseProxy(b->body.get());
    }
  }
  for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (std::size_t i = 0; i < jointList_.size(); ++i) SyncJoint(*jointList_[i]);
  if (!pendingWakes_.empty()) ApplyWakes();
}

void PhysicsWorld::Step(float dt) {
  // A step requested from inside a callback is ignored, as is a zero or negative duration.
  if (stepping_ || dt <= 0) return;
  stepping_ = true;
  Sync();
  for (BodyState* b : bodies_) {
    if (b->parked || !b->inWorld) continue;
    btRigidBody& body = *b->body;
    ApplyForces(*b, dt);
    // Taken after ApplyForces, so the recorded velocity includes queued changes and a body woken
    // by a force counts as awake.
    b->preVelocity = body.getLinearVelocity();
    b->wasAwake = body.isActive();
    b->supported = false;
  }
  // With zero substeps Bullet advances by exactly dt in one go, without accumulating time or
  // interpolating poses.
  dynamics_->stepSimulation(dt, 0, dt);
  CollectPairs();
  // Runs before Dispatch, so callbacks see transforms that already match the finished step.
  WriteBack();
  Dispatch();
  stepping_ = false;
  ResetIfEmpty();
}

void PhysicsWorld::WriteBack() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    BodyState& b = *bodies_[i];
    if (b.parked || !b.inWorld) continue;
    btRigidBody& body = *b.body;
    if (b.motion == Motion::Dynamic) {
      // A body asleep both before and after the step has not moved; skipping it leaves its
      // transform and pose version untouched.
      if (!b.wasAwake && !body.isActive()) {
        b.resting = b.supported;
        continue;
      }
      btVector3 v = body.getLinearVelocity();
      bool changed = false;
      b.resting = b.supported && std::fabs(v.y()) < kRestSpeed;
      const btVector3 lf = body.getLinearFactor();
      // Velocity along frozen axes is removed after the solver has run.
      if (lf.x() == 0 || lf.y() == 0 || lf.z() == 0) {
        v *= lf;
        changed = true;
      }
      if (changed) body.setLinearVelocity(v);
      btVector3 w = body.getAngularVelocity();
      const float maxW = b.settings.maxAngularVelocity;
      // Scales the spin down to the limit and keeps its axis: length 14 with a limit of 7 is
      // halved. A negative limit turns the clamp off.
      if (maxW >= 0 && w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
    } else if (!b.kinematicMoved) {
      continue;
    }
    b.kinematicMoved = false;
    // Undoes the centre-of-mass offset that TeleportBody applied, giving the pose of the object.
    const btTransform pose = body.getWorldTransform() * b.offset.inverse();
    Transform& t = b.rigidbody->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // The write itself changes the pose version; recording it keeps the next sync from mistaking
    // the simulated motion for a move made by a script.
    b.poseVersion = t.poseVersion();
    for (ColliderState* c : b.children)
      if (c->onBodyObject) c->poseVersion = b.poseVersion;
    for (ColliderState* c : b.triggers) {
      if (!c->onBodyObject || !c->objectInWorld) continue;
      // Triggers on the body's own object are moved along here, since their version is marked as
      // seen. Triggers on child objects follow in the next sync through their changed version.
      c->object->setWorldTransform(ShapePose(*c->collider));
      c->object->setInterpolationWorldTransform(c->object->getWorldTransform());
      c->poseVersion = b.poseVersion;
    }
  }
  // Joints whose break force was exceeded.
  for (std::size_t i = 0; i < jointList_.size(); ++i) {
    JointState& j = *jointList_[i];
    // Bullet disables a constraint when its breaking threshold is exceeded, so a built joint with
    // a disabled constraint has just broken. The broken flag makes it report once.
    if (!j.built || j.broken || !j.constraint || j.constraint->isEnabled()) continue;
    j.broken = true;
    Joint& joint = *j.joint;
    float force = joint.breakForce;
    Guarded("OnJointBreak", joint, [&] { joint.SendMessage("OnJointBreak", MethodArg(force)); });
    Destroy(&joint);
  }
}

// Wakes are applied at the end of the next sync, once everything added in it is in the world.
void PhysicsWorld::WakeInAabb(const btVector3& lo, const btVector3& hi) { pendingWakes_.push_back({lo, hi}); }

// Kept until the end of Sync because bodies queued for adding are not in the broadphase earlier
// and would be missed.
void PhysicsWorld::ApplyWakes() {
  if (!dynamics_) return;
  for (const auto& [lo, hi] : pendingWakes_) WakeNow(lo, hi);
  pendingWakes_.clear();
}

void PhysicsWorld::WakeNow(const btVector3& lo, const btVector3& hi) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      // Only bodies fully asleep are woken; awake ones keep their sleep timers, which WakeTouching
      // handles where needed.
      if (o && !o->isStaticOrKinematicObject() && o->getActivationState() == ISLAND_SLEEPING) o->activate(true);
      return true;
    }
  } waker;
  // The box is widened by the contact offset, so bodies resting with a small gap are found as
  // well.
  const btVector3 pad(kContactOffset, kContactOffset, kContactOffset);
  broadphase_->aabbTest(lo - pad, hi + pad, waker);
}

}  // namespace engine::physics_detail
