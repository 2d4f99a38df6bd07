// Internal: the Bullet world behind the physics components. Included only by engine/physics/*.cpp.
//
// Every enabled collider and body has a state record here. A body is one btRigidBody whose shape is its single
// solid collider's shape or a compound of several; its Bullet frame is offset from its object's frame by the
// centre of mass. Static solid colliders and all triggers are standalone btCollisionObjects (triggers follow their
// transform, which their body moves). Contacts are read from the dispatcher's manifolds after each step and
// compared by collider pair with those of the step before.
#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <exception>
#include <string>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

/// Below this vertical speed (units/s) a supported body reports none (games test "no vertical speed" exactly).
inline constexpr float kRestSpeed = 1e-2f;
/// Contacts closer than this count as touching (world units).
inline constexpr float kContactOffset = 0.01f;
/// Triggers and overlaps need the shapes to meet within this.
inline constexpr float kTouchSlop = 1e-3f;
/// Bullet rounds box edges by their margin; small keeps casts against edges close to exact.
inline constexpr float kBoxMargin = 0.01f;

struct BodyState;

/// Which contact and trigger hooks the components of one object override, remembered with the identity of its
/// component list (its storage, length, and last component with that one's type): any change to the list changes
/// one of them, and a component replaced at the same address by one of the same type listens alike.
struct ListenCache {
  std::uint8_t mask = 0;  // bit h for collision hook h (enter, stay, exit), bit 3 + h for trigger hook h; read first
  const void* data = nullptr;
  std::size_t size = ~std::size_t(0);
  const void* last = nullptr;
  const std::type_info* lastType = nullptr;
};

/// Brings the cache up to the object's components; cheap when the component list has not changed.
void RefreshListen(GameObject& go, ListenCache& cache);

/// Runs a callback of `c` with the engine's failure isolation, naming the hook and the component in the log.
template <class F>
void Guarded(const char* hook, Component& c, F&& f) {
  try {
    f();
  } catch (...) {
    std::exception_ptr e = std::current_exception();
    std::string where = std::string(hook) + " of " + c.ToString();
    World::Guard(where.c_str(), [&] { std::rethrow_exception(e); });
  }
}

/// What a btCollisionObject's user pointer points at: the pair filter reads it.
struct PhysObject {
  enum class Kind : std::uint8_t { Body, Collider };
  explicit PhysObject(Kind k) : kind(k) {}
  Kind kind;
  Motion motion = Motion::Static;
  bool trigger = false;
  std::uint32_t layerBits = 1;      // layers of its colliders
  std::uint32_t allowedLayers = ~0u;  // layers it may pair with (from the matrix)
  const BodyState* owner = nullptr;  // the body it belongs to (a body points at itself)
};

/// Field values a shape was built from; a change rebuilds it.
struct ShapeKey {
  Collider::ShapeType type = Collider::ShapeType::Box;
  Vector3 center, size, scale;
  float radius = 0, height = 0;
  int direction = 0;
  bool convex = false;
  std::uint64_t meshVersion = 0;
  std::size_t meshVertices = 0, meshTriangles = 0;
  const void* meshData = nullptr;
  bool hull = false;  // concave mesh forced to its hull (non-kinematic body)
  bool operator==(const ShapeKey&) const = default;
};

struct MaterialKey {
  float friction = 0.6f, bounciness = 0;
  int frictionCombine = 0, bounceCombine = 0;
  bool operator==(const MaterialKey&) const = default;
};

struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btCollisionShape> concave;  // the unscaled BVH shape the scaled one wraps
};

struct ColliderState : PhysObject {
  ColliderState() : PhysObject(Kind::Collider) {}
  // Read for every contact of every step: kept together.
  Collider* collider = nullptr;
  BodyState* body = nullptr;  // attached body, null when static
  std::uint32_t slot = 0;
  std::uint32_t serial = 0;
  int appliedLayer = 0;
  bool onBodyObject = false;  // on the body's own object
  bool parked = false;        // pending destroy: out of the world until it goes
  ListenCache listen;         // of the collider's object
  int dense = -1;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionObject> object;  // standalone: static solid or trigger
  bool objectInWorld = false;
  bool wantInWorld = false;  // added at the next sync, so that a collider attached at once never enters alone

  ShapeKey shapeKey;
  MaterialKey materialKey;
  bool appliedTrigger = false;
  std::uint64_t poseVersion = ~0ull;
  Transform* parentSeen = nullptr;
  btTransform localInBody = btTransform::getIdentity();  // shape frame in the body's object frame
  float volume = 1;
  Vector3 centroid;  // centre of the shape's volume in its own frame (non-zero for convex meshes only)
};

struct BodySettings {
  float mass = 1, drag = 0, angularDrag = 0.05f, maxAngularVelocity = 50;
  float step = 0.02f;  // the fixed step the damping was converted with
  bool useGravity = true, isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode cdm = CollisionDetectionMode::Discrete;
  bool operator==(const BodySettings&) const = default;
};

/// Supplies a kinematic body's target pose to Bullet, which derives the body's velocity from the move.
struct KinematicMotionState : btMotionState {
  btTransform target = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = target; }
  void setWorldTransform(const btTransform&) override {}
};

struct JointState;

struct BodyState : PhysObject {
  BodyState() : PhysObject(Kind::Body) { owner = this; }
  Rigidbody* rigidbody = nullptr;
  int dense = -1;
  bool parked = false;

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  KinematicMotionState motionState;
  bool inWorld = false;
  bool wantInWorld = false;  // added at the next sync, after every collider has attached
  bool useCompound = false;

  std::vector<ColliderState*> solids;    // attached solid colliders, in serial order
  std::vector<ColliderState*> children;  // the solids in the Bullet shape: child i of the compound (or the one)
  std::vector<ColliderState*> triggers;  // standalone trigger objects that follow this body
  std::vector<JointState*> joints;       // joints that use this body (either side)
  btTransform offset = btTransform::getIdentity();  // Bullet frame in the object frame
  btVector3 unitInertia{1, 1, 1};  // principal inertia for a mass of 1
  bool shapeDirty = true;

  BodySettings settings;
  std::uint64_t poseVersion = ~0ull;
  bool movePosition = false, moveRotation = false;  // MovePosition/MoveRotation pending (kinematic)
  bool kinematicMoved = false;                      // moved by them in this step: write the pose back
  Vector3 movePositionTarget;
  Quaternion moveRotationTarget;

  btVector3 deltaV{0, 0, 0}, deltaW{0, 0, 0};  // queued forces as velocity changes for the next step
  bool hasForces = false;

  btVector3 preVelocity{0, 0, 0};
  bool wasAwake = false;
  bool supported = false;  // had a contact from below this step
  bool resting = false;    // supported with a vertical speed below the rest speed after the last step
  ListenCache listen;      // of the body's object
};

struct JointState {
  Joint* joint = nullptr;
  BodyState* own = nullptr;
  BodyState* connected = nullptr;
  const Rigidbody* connectedSeen = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  // The joint frame in each object's frame (the connected one in the world when it has no body), fixed when first
  // built so that a rebuilt body keeps its rest pose.
  bool hasFrames = false;
  btTransform frameInOwn = btTransform::getIdentity(), frameInOther = btTransform::getIdentity();
  bool built = false;
  bool broken = false;
  bool warned = false;  // missing body reported
  int dense = -1;
};

/// One touching collider pair found in a step.
struct PairRec {
  std::uint64_t key;      // serials, lower first
  std::uint32_t slotA, slotB;
  std::uint32_t firstPoint, pointCount;
  bool trigger;
  bool points;  // its contact points were copied (someone hears Enter or Stay)
};

struct PointRec {
  btVector3 point;
  btVector3 normalOnB;  // from B toward A
  float separation;
  float impulse;
};

/// Pair as kept from the step before.
struct PrevPair {
  std::uint64_t key;
  std::uint32_t slotA, slotB;
  bool trigger;
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  /// The world only if it exists (no creation).
  static PhysicsWorld* Existing();

  /// @name Registration (from the components' enable and disable hooks)
  ///@{
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  ///@}

  /// Applies changed settings of one body now (every Rigidbody call does this first); null when not simulated.
  BodyState* Refresh(const Rigidbody& rb);
  /// Takes over every change since the last step (settings, poses, attachment, shapes).
  void Sync();
  /// One fixed step with callbacks.
  void Step(float dt);

  /// @name Settings
  ///@{
  Vector3 gravity = {0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::uint32_t layerCollides[32];
  int appliedIgnoredPairs = -1;  ///< version of the build list's layer pairs applied
  bool layersDirty = false;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs;  // instance ids, lower first
  void SetGravity(Vector3 g);
  void MarkAllPairsDirty() { layersDirty = true; }
  ///@}

  /// @name Queries (the caller has synced)
  ///@{
  bool Raycast(Vector3 from, Vector3 dir, float maxDistance, std::uint32_t mask, bool hitTriggers,
               RaycastHit* nearest, std::vector<RaycastHit>* all);
  bool SphereCast(Vector3 from, float radius, Vector3 dir, float maxDistance, std::uint32_t mask, bool hitTriggers,
                  RaycastHit* nearest, std::vector<RaycastHit>* all);
  std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, std::uint32_t mask,
                                 bool hitTriggers, bool firstOnly);
  bool Sweep(BodyState& b, Vector3 dir, float maxDistance, bool hitTriggers, RaycastHit* nearest,
             std::vector<RaycastHit>* all);
  bool HitTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }
  ///@}

  /// Collider behind a Bullet object and a compound child index (or -1).
  ColliderState* ColliderOf(const btCollisionObject* o, int childIndex) const;
  /// Whether a collider may appear in query results at all.
  bool Queryable(const ColliderState& c, std::uint32_t mask, bool hitTriggers) const;
  void FillHit(RaycastHit& hit, const ColliderState& c, Vector3 point, Vector3 normal, float distance) const;

  /// World pose of a collider's shape (centre included) and of a body's Bullet frame from their transforms.
  static btTransform ShapePose(const Collider& c);
  static btTransform ObjectPose(const Transform& t);

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  bool dispatching() const { return dispatching_; }

  ~PhysicsWorld();

 private:
  PhysicsWorld();
  void CreateBullet();
  void DestroyBullet();
  void EnsureHook();
  void ResetIfEmpty();

  // colliders
  void SyncCollider(ColliderState& c);
  void SyncColliderFields(ColliderState& c);
  BodyState* FindBody(const Collider& c) const;
  void Attach(ColliderState& c, BodyState* body);
  void Detach(ColliderState& c);
  void RebuildShape(ColliderState& c);
  void EnsureStandalone(ColliderState& c);
  void RemoveStandalone(ColliderState& c);
  void ApplyFilterInfo(ColliderState& c);
  void Park(ColliderState& c);
  void PurgePairs(std::uint32_t slot);
  void FreeSlot(std::uint32_t slot);

  // bodies
  BodyState* StateOf(const Rigidbody& rb) const { return rb.state_; }
  void SyncBody(BodyState& b);
  void ApplySettings(BodyState& b, bool force);
  void RebuildBody(BodyState& b);
  void AddBodyToWorld(BodyState& b);
  void FlushAdd(ColliderState& c);
  void FlushAdd(BodyState& b);
  void RemoveBodyFromWorld(BodyState& b);
  void TeleportBody(BodyState& b);
  void ApplyForces(BodyState& b, float dt);
  void ParkBody(BodyState& b);
  void WakeAround(BodyState& b);
  void ReattachAround(Rigidbody& rb);

  // joints
  void SyncJoint(JointState& j);
  void BuildJoint(JointState& j);
  void DropJoint(JointState& j);

  // step
  void CollectPairs();
  void SortPairs();
  void Dispatch();
  void WriteBack();
  void WakeInAabb(const btVector3& lo, const btVector3& hi);
  void WakeTouching(const btCollisionObject& gone);
  void ApplyWakes();
  void WakeNow(const btVector3& lo, const btVector3& hi);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<ColliderState*> colliders_;  // dense, owned
  std::vector<BodyState*> bodies_;         // dense, owned
  std::vector<JointState*> jointList_;     // dense, owned
  struct Slot {
    ColliderState* state = nullptr;
    std::uint32_t serial = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> deadSlots_;  // freed after the dispatch in progress
  std::uint32_t nextSerial_ = 1;

  std::vector<std::pair<btVector3, btVector3>> pendingWakes_;
  std::vector<PairRec> pairs_;
  std::vector<PairRec> pairScratch_;  // the radix sort's other buffer
  std::vector<PointRec> points_;
  std::vector<PrevPair> prev_, next_;
  Collision collision_;  // reused for every callback
  bool dispatching_ = false;
  bool stepping_ = false;
  FrameLoop::HookId hook_ = 0;
  bool hooked_ = false;
};

/// Bullet-wide material combination (the PhysicMaterialCombine modes); installed by every world we make.
void InstallMaterialCombiners();
/// Solver settings every world of ours uses.
void ConfigureSolver(btDiscreteDynamicsWorld& world);
/// Per-step drag (v × (1 − drag·dt)) as Bullet's per-second damping fraction.
float DampingFor(float drag, float dt);

/// @name Shape geometry shared by colliders and queries (world space, from the collider's fields)
///@{
ShapeKey MakeShapeKey(const Collider& c, Vector3 lossyScale);
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const ShapeKey& key, std::unique_ptr<MeshData>& mesh);
float ShapeVolume(const ShapeKey& key);
/// The volume centroid of a convex mesh shape in its own (scaled) frame; zero for the other shapes.
Vector3 ShapeCentroid(const Collider& c, const ShapeKey& key);
Bounds WorldBounds(const Collider& c);
Vector3 ClosestPointOn(const Collider& c, Vector3 p);
/// Strictly inside the shape (by more than a hair).
bool Inside(const Collider& c, Vector3 p);
///@}

}  // namespace engine::physics_detail
