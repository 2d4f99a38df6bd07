#include "engine/nav/nav_mesh_agent.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/detail/agent_state.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedErrors(LogLevel::Error);
}  // namespace


using nav_internal::FromDt;
using nav_internal::MeshPoint;
using nav_internal::NavWorld;
using nav_internal::ToDt;

namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 64;
// Within this many world units of the stop point an agent counts as arrived (float noise of the mesh heights).
constexpr float kArriveSlack = 1e-3f;
constexpr int kMaxNeighbours = 6;
// Outside moves up to this far (world units) slide the agent along the mesh; longer ones place it anew.
constexpr float kNudgeReach = 1.f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
float FlatDistance(Vector3 a, Vector3 b) { return Flat(a - b).magnitude(); }

bool AvoidanceOn(const NavMeshAgent& a) {
  return a.obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance;
}

dtObstacleAvoidanceParams AvoidanceParams(ObstacleAvoidanceType type) {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 2.f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  // Sample pattern: directions per ring, rings, refinement passes.
  auto pattern = [&p](int divs, int rings, int depth) {
    p.adaptiveDivs = static_cast<unsigned char>(divs);
    p.adaptiveRings = static_cast<unsigned char>(rings);
    p.adaptiveDepth = static_cast<unsigned char>(depth);
  };
  switch (type) {
    case ObstacleAvoidanceType::LowQualityObstacleAvoidance: pattern(5, 2, 1); break;
    case ObstacleAvoidanceType::MedQualityObstacleAvoidance: pattern(5, 2, 2); break;
    case ObstacleAvoidanceType::GoodQualityObstacleAvoidance: pattern(7, 2, 3); break;
    default: pattern(7, 3, 3); break;
  }
  return p;
}

// Whether the agent stands on the current mesh without placing it.
bool OnCurrentMesh(const NavMeshAgent::State& s) {
  return s.placed && s.generation == NavWorld::Get().generation() && NavWorld::Get().mesh();
}

void WriteTransform(NavMeshAgent& a) {
  NavMeshAgent::State& s = a.state();
  if (!a.updatePosition) return;
  Transform& t = a.transform();
  t.set_position(s.pos + Vector3{0, a.baseOffset, 0});
  s.wrote = true;
  s.writtenWorld = t.position();
  s.writtenLocal = t.localPosition();
  s.writtenParent = t.parent();
}

// The corners ahead and the distance left along them, from the corridor.
void RefreshCorners(NavMeshAgent& a) {
  NavMeshAgent::State& s = a.state();
  s.corners.clear();
  if (!s.hasPath) {
    s.remaining = s.status == NavMeshPathStatus::PathInvalid ? Mathf::Infinity : 0;
    return;
  }
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const dtQueryFilter filter = NavWorld::Filter(a.areaMask);
  const int n = s.corridor.findCorners(verts, flags, polys, kMaxCorners, NavWorld::Get().query(), &filter);
  for (int i = 0; i < n; ++i) s.corners.push_back(FromDt(&verts[3 * i]));
  const bool reachesEnd = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
  if (!reachesEnd) s.corners.push_back(s.target);
  float left = 0;
  Vector3 from = s.pos;
  for (const Vector3& c : s.corners) {
    left += Vector3::Distance(from, c);
    from = c;
  }
  s.remaining = left;
}

bool Arrived(const NavMeshAgent& a) {
  const NavMeshAgent::State& s = a.state();
  return s.hasPath && !s.pathPending && s.remaining <= std::max(a.stoppingDistance, 0.f) + kArriveSlack;
}

void ComputePath(NavMeshAgent& a) {
  NavMeshAgent::State& s = a.state();
  NavWorld& w = NavWorld::Get();
  s.pathPending = false;
  s.hasPath = false;
  s.status = NavMeshPathStatus::PathInvalid;
  MeshPoint end;
  const dtQueryFilter filter = NavWorld::Filter(a.areaMask);
  dtPolyRef path[kMaxPathPolys];
  int npath = 0;
  float start[3], endPos[3];
  ToDt(s.pos, start);
  if (w.NearestAnywhere(s.requested, a.areaMask, end)) {
    ToDt(end.position, endPos);
    const dtStatus st = w.query()->findPath(s.ref, end.ref, start, endPos, &filter, path, &npath, kMaxPathPolys);
    if (dtStatusFailed(st)) npath = 0;
  }
  if (npath == 0) {
    s.corridor.reset(s.ref, start);
    RefreshCorners(a);
    return;
  }
  s.status = NavMeshPathStatus::PathComplete;
  if (path[npath - 1] != end.ref) {
    // Unreachable: walk to the reachable point nearest the destination.
    float closest[3];
    w.query()->closestPointOnPoly(path[npath - 1], endPos, closest, nullptr);
    dtVcopy(endPos, closest);
    s.status = NavMeshPathStatus::PathPartial;
  }
  s.target = FromDt(endPos);
  s.corridor.reset(s.ref, start);
  s.corridor.setCorridor(endPos, path, npath);
  s.hasPath = true;
  RefreshCorners(a);
}

// Moves along the mesh toward `to`, sliding along edges; keeps the path (its corridor follows) and the velocity.
void SlideTo(NavMeshAgent& a, Vector3 to) {
  NavMeshAgent::State& s = a.state();
  NavWorld& w = NavWorld::Get();
  const dtQueryFilter filter = NavWorld::Filter(a.areaMask);
  float np[3];
  ToDt(to, np);
  if (s.hasPath) {
    s.corridor.movePosition(np, w.query(), &filter);
    s.pos = FromDt(s.corridor.getPos());
    s.ref = s.corridor.getFirstPoly();
    RefreshCorners(a);
    return;
  }
  float start[3], result[3];
  ToDt(s.pos, start);
  dtPolyRef visited[16];
  int nvisited = 0;
  if (dtStatusFailed(w.query()->moveAlongSurface(s.ref, start, np, &filter, result, visited, &nvisited, 16)) ||
      nvisited == 0)
    return;
  s.ref = visited[nvisited - 1];
  float h = 0;
  if (dtStatusSucceed(w.query()->getPolyHeight(s.ref, result, &h))) result[1] = h;
  s.pos = FromDt(result);
  s.corridor.reset(s.ref, result);
}

// Puts the agent on the mesh point nearest p; keeps (and re-plans) its destination unless told to drop it.
bool PlaceAt(NavMeshAgent& a, Vector3 p, bool keepPath) {
  NavMeshAgent::State& s = a.state();
  NavWorld& w = NavWorld::Get();
  MeshPoint mp;
  if (!w.EnsureBaked() || !w.NearestAnywhere(p, a.areaMask, mp)) {
    s.placed = false;
    return false;
  }
  const bool replan = keepPath && (s.hasPath || s.pathPending);
  s.placed = true;
  s.generation = w.generation();
  s.ref = mp.ref;
  s.pos = mp.position;
  s.velocity = s.desired = s.steered = Vector3::zero();
  float fp[3];
  ToDt(s.pos, fp);
  s.corridor.reset(s.ref, fp);
  if (replan) {
    ComputePath(a);
  } else {
    s.hasPath = s.pathPending = false;
    s.status = NavMeshPathStatus::PathComplete;
    RefreshCorners(a);
  }
  WriteTransform(a);
  return true;
}

// The agent's own position as its transform shows it (feet).
Vector3 FeetOfTransform(const NavMeshAgent& a) { return a.transform().position() - Vector3{0, a.baseOffset, 0}; }

}  // namespace

NavMeshAgent::State::State() { corridor.init(kMaxPathPolys); }

namespace nav_internal {

bool AgentEnsurePlaced(NavMeshAgent& a) {
  NavMeshAgent::State& s = a.state();
  NavWorld& w = NavWorld::Get();
  if (!w.EnsureBaked()) {
    s.placed = false;
    return false;
  }
  if (s.placed && s.generation == w.generation()) return true;
  // On a new mesh the agent keeps its spot; a fresh agent starts where its object stands.
  return PlaceAt(a, s.placed ? s.pos : FeetOfTransform(a), true);
}

void AgentPrepare(NavMeshAgent& a) {
  NavMeshAgent::State& s = a.state();
  s.desired = s.steered = Vector3::zero();
  if (!AgentEnsurePlaced(a)) return;

  // Someone else moved the transform: a moving parent is undone (the agent walks in world space); a small move
  // (a rigid body's push, a settling fall) slides the agent along the mesh and keeps its walk; a jump puts it on
  // the mesh where the transform now is and plans its path again.
  if (a.updatePosition && s.wrote) {
    Transform& t = a.transform();
    const Vector3 now = t.position();
    if (!(now == s.writtenWorld)) {
      const bool parentMoved =
          t.parent() && s.writtenParent.get() == t.parent() && t.localPosition() == s.writtenLocal;
      const Vector3 feet = FeetOfTransform(a);
      if (parentMoved) {
        WriteTransform(a);
      } else if (FlatDistance(feet, s.pos) <= kNudgeReach && std::abs(feet.y - s.pos.y) <= kNudgeReach) {
        SlideTo(a, feet);
        WriteTransform(a);
      } else {
        PlaceAt(a, feet, true);
      }
    }
  }

  if (s.pathPending) ComputePath(a);
  if (!s.hasPath || s.stopped || Arrived(a) || s.corners.empty()) return;

  Vector3 to = Flat(s.corners.front() - s.pos);
  float want = a.speed;
  if (a.autoBraking) {
    const float left = std::max(s.remaining - std::max(a.stoppingDistance, 0.f), 0.f);
    want = std::min(want, std::sqrt(2.f * std::max(a.acceleration, 0.f) * left));
  }
  s.desired = to.normalized() * std::max(want, 0.f);
  s.steered = s.desired;
}

void AgentAvoid(NavMeshAgent& a, const std::vector<AvoidBody>& bodies, const std::vector<AvoidOutline>& outlines) {
  NavMeshAgent::State& s = a.state();
  if (!AvoidanceOn(a) || !OnCurrentMesh(s) || s.desired == Vector3::zero()) return;
  const float range = a.radius * 12.f;

  // The nearest agents as or more important than this one.
  struct Near {
    float d;
    std::size_t i;
  };
  Near near[kMaxNeighbours + 1];
  int count = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const AvoidBody& b = bodies[i];
    if (b.agent == &a || b.priority > a.avoidancePriority) continue;
    if (std::abs(b.pos.y - s.pos.y) > (a.height + b.height) * 0.5f) continue;
    const float dx = b.pos.x - s.pos.x, dz = b.pos.z - s.pos.z;
    const float d = dx * dx + dz * dz;
    const float reach = range + b.radius;
    if (d >= reach * reach) continue;
    // Insertion into the short sorted list; equal distances keep the agents' order.
    int k = count < kMaxNeighbours ? count++ : kMaxNeighbours;
    near[k] = {d, i};
    for (; k > 0 && near[k].d < near[k - 1].d; --k) std::swap(near[k], near[k - 1]);
  }

  dtObstacleAvoidanceQuery& q = NavWorld::Get().avoidance();
  q.reset();
  float p[3], v[3], dv[3];
  for (int n = 0; n < count; ++n) {
    const AvoidBody& b = bodies[near[n].i];
    ToDt(b.pos, p);
    ToDt(b.velocity, v);
    ToDt(b.desired, dv);
    q.addCircle(p, b.radius, v, dv);
  }

  ToDt(s.pos, p);
  for (const AvoidOutline& o : outlines) {
    if (s.pos.y > o.maxY || s.pos.y + a.height < o.minY) continue;  // under or over it
    for (std::size_t i = 0; i < o.hull.size(); ++i) {
      const auto& h0 = o.hull[i];
      const auto& h1 = o.hull[(i + 1) % o.hull.size()];
      float sa[3] = {h0[0], s.pos.y, h0[1]}, sb[3] = {h1[0], s.pos.y, h1[1]};
      float t = 0;
      if (dtDistancePtSegSqr2D(p, sa, sb, t) > range * range) continue;
      // The sampler reads a side's winding as which way is out; every side is turned to face the agent.
      if (dtTriArea2D(p, sa, sb) < 0) std::swap(sa, sb);
      q.addSegment(sa, sb);
    }
  }
  // Alone, the agent keeps its exact line; mesh edges need no avoidance, the path already keeps off them.
  if (q.getObstacleCircleCount() == 0 && q.getObstacleSegmentCount() == 0) return;

  const dtObstacleAvoidanceParams params = AvoidanceParams(a.obstacleAvoidanceType);
  float nv[3];
  ToDt(s.velocity, v);
  ToDt(s.desired, dv);
  q.sampleVelocityAdaptive(p, a.radius, std::max(a.speed, 0.f), v, dv, nv, &params);
  s.steered = Flat(FromDt(nv));
}

void AgentMove(NavMeshAgent& a, float dt) {
  NavMeshAgent::State& s = a.state();
  if (!OnCurrentMesh(s)) return;
  if (!s.hasPath || s.stopped || Arrived(a) || dt <= 0) {
    if (!s.hasPath || s.stopped || Arrived(a)) s.velocity = Vector3::zero();
    return;
  }
  s.velocity = Vector3::MoveTowards(s.velocity, s.steered, std::max(a.acceleration, 0.f) * dt);
  Vector3 step = s.velocity * dt;
  // Never past the stop point: the last leg ends exactly there.
  if (s.corners.size() == 1) {
    const Vector3 end = s.corners.front();
    const float toEnd = FlatDistance(end, s.pos);
    const float toStop = toEnd - std::max(a.stoppingDistance, 0.f);
    if (step.magnitude() >= toStop) step = toStop > 0 ? Flat(end - s.pos).normalized() * toStop : Vector3::zero();
  }
  if (step != Vector3::zero()) {
    float np[3];
    ToDt(s.pos + step, np);
    const dtQueryFilter filter = NavWorld::Filter(a.areaMask);
    s.corridor.movePosition(np, NavWorld::Get().query(), &filter);
    s.pos = FromDt(s.corridor.getPos());
    s.ref = s.corridor.getFirstPoly();
  }
  RefreshCorners(a);
  if (Arrived(a)) s.velocity = Vector3::zero();

  if (a.updateRotation) {
    const Vector3 face = Flat(s.velocity);
    if (face.magnitude() > 1e-3f) {
      Transform& t = a.transform();
      t.set_rotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(face),
                                               std::max(a.angularSpeed, 0.f) * dt));
    }
  }
  WriteTransform(a);
}

}  // namespace nav_internal

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<State>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
  NavWorld& w = NavWorld::Get();
  w.AddAgent(this);
  state_->placed = false;
  state_->hasPath = state_->pathPending = false;
  state_->velocity = Vector3::zero();
  state_->wrote = false;
  // Snap at once when the mesh is ready; while a scene is still being built the bake waits for the first use.
  if (!w.dirty() && w.mesh()) nav_internal::AgentEnsurePlaced(*this);
}

void NavMeshAgent::OnDisable() {
  NavWorld::Get().RemoveAgent(this);
  state_->placed = false;
  state_->velocity = Vector3::zero();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!isActiveAndEnabled() || !nav_internal::AgentEnsurePlaced(*this)) {
    repeatedErrors.Write("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  if (!Finite(target)) {
    repeatedErrors.Write("SetDestination was given a point that is not finite: " + target.ToString());
    return false;
  }
  state_->requested = target;
  state_->pathPending = true;
  return true;
}

Vector3 NavMeshAgent::destination() const {
  if (state_->pathPending) return state_->requested;
  if (state_->hasPath) return state_->target;
  if (state_->status == NavMeshPathStatus::PathInvalid) return state_->requested;
  return state_->placed ? state_->pos : FeetOfTransform(*this);
}

bool NavMeshAgent::pathPending() const { return state_->pathPending; }
bool NavMeshAgent::hasPath() const { return state_->hasPath && !state_->pathPending; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return state_->status; }

float NavMeshAgent::remainingDistance() const {
  if (state_->pathPending) return Mathf::Infinity;
  if (state_->hasPath && Arrived(*this)) return std::min(state_->remaining, std::max(stoppingDistance, 0.f));
  return state_->remaining;
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
  return state_->hasPath ? state_->corners : std::vector<Vector3>{};
}

void NavMeshAgent::ResetPath() {
  State& s = *state_;
  s.pathPending = s.hasPath = false;
  s.status = NavMeshPathStatus::PathComplete;
  s.velocity = Vector3::zero();
  s.corners.clear();
  s.remaining = 0;
  if (s.placed) {
    float p[3];
    ToDt(s.pos, p);
    s.corridor.reset(s.ref, p);
  }
}

Vector3 NavMeshAgent::velocity() const { return state_->velocity; }
bool NavMeshAgent::isStopped() const { return state_->stopped; }

void NavMeshAgent::set_isStopped(bool stopped) {
  state_->stopped = stopped;
  if (stopped) state_->velocity = Vector3::zero();
}

void NavMeshAgent::Move(Vector3 offset) {
  if (!isActiveAndEnabled() || !nav_internal::AgentEnsurePlaced(*this)) {
    repeatedErrors.Write("\"Move\" can only be called on an active agent that has been placed on a NavMesh.");
    return;
  }
  if (!Finite(offset)) return;
  SlideTo(*this, state_->pos + Flat(offset));
  WriteTransform(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!isActiveAndEnabled()) return false;
  if (!PlaceAt(*this, position, false)) return false;
  return true;
}

bool NavMeshAgent::isOnNavMesh() const {
  if (!isActiveAndEnabled()) return false;
  return nav_internal::AgentEnsurePlaced(const_cast<NavMeshAgent&>(*this));
}

Vector3 NavMeshAgent::nextPosition() const { return state_->placed ? state_->pos : FeetOfTransform(*this); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::NavMeshAgent)
