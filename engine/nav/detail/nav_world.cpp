/*
 * Keeps the navigation mesh and moves the agents on it in the Update phase. Sources and agents
 * register by raw pointer; a change to the source list, or a source that moved and came to rest,
 * sets dirty_, and the next EnsureBaked rebuilds the mesh. Each bake raises generation_, which
 * marks polygon refs held from an older mesh as stale. Update then takes all agents through
 * prepare, avoid and move, one pass at a time. The point and polygon queries read the current mesh
 * and do not bake.
 */
#include "engine/nav/detail/nav_world.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/detail/agent_state.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_mesh_walkable.h"

namespace engine::nav_internal {
namespace {

// Neighbour slots of the avoidance query: agents, and sides of non-carving obstacles.
constexpr int kMaxAvoidCircles = 6;
constexpr int kMaxAvoidSegments = 16;

// Corner i at (i & 1 ? +x : -x, i & 2 ? +y : -y, i & 4 ? +z : -z) of the box, in world space.
std::array<std::array<float, 3>, 8> BoxCorners(const Transform& t, Vector3 center, Vector3 size) {
  // Corners are found in the local frame and then go through the transform. With size (2, 2, 2)
  // around the origin, corner 5 is (1, -1, 1) before that.
  std::array<std::array<float, 3>, 8> out;
  const Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                        center.z + ((i & 4) ? h.z : -h.z)};
    const Vector3 w = t.TransformPoint(local);
    out[i] = {w.x, w.y, w.z};
  }
  return out;
}

// Sources of one type, in instance ID order, so a bake does not depend on the order in which they
// registered.
template <class T>
std::vector<T*> SourcesOf(const std::vector<Component*>& sources) {
  std::vector<T*> out;
  for (Component* c : sources)
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

// Receives candidate polygons from queryPolygons in batches and keeps just the closest point so
// far, so there is no result list to fill up.
class NearestQuery final : public dtPolyQuery {
 public:
  NearestQuery(const dtNavMeshQuery& q, const float* center) : q_(q) { dtVcopy(center_, center); }
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float pt[3];
      bool over = false;
      if (dtStatusFailed(q_.closestPointOnPoly(refs[i], center_, pt, &over))) continue;
      const float d = dtVdistSqr(center_, pt);
      // On equal distance the lower ref wins, which keeps the answer independent of visiting
      // order: a point on the edge shared by refs 7 and 9 gives 7.
      if (d < best || (d == best && refs[i] < bestRef)) {
        best = d;
        bestRef = refs[i];
        dtVcopy(bestPt, pt);
      }
    }
  }
  float best = INFINITY;
  dtPolyRef bestRef = 0;
  float bestPt[3] = {};

 private:
  const dtNavMeshQuery& q_;
  float center_[3];
};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

NavWorld& NavWorld::Get() {
  // Not deleted, so the `this` captured by the frame hook and the reset handler stays valid until
  // the process ends.
  static NavWorld* world = new NavWorld();
  return *world;
}

NavWorld::NavWorld() {
  avoidance_.reset(dtAllocObstacleAvoidanceQuery());
  avoidance_->init(kMaxAvoidCircles, kMaxAvoidSegments);
  FrameLoop::AddHook(FramePhase::Update, 0, [this] { Update(); });
  World::AddResetHandler([this] { Reset(); });
}

void NavWorld::Reset() {
  sources_.clear();
  agents_.clear();
  mesh_.reset();
  dirty_ = true;
  moving_ = false;
  bakeCount_ = 0;
  // Goes on counting instead of restarting, so an agent placed before the reset cannot match a
  // later mesh by accident.
  ++generation_;
}

void NavWorld::AddSource(Component* c) {
  if (std::find(sources_.begin(), sources_.end(), c) == sources_.end()) sources_.push_back(c);
  // Set even when the source was already listed, so adding it again requests a new bake.
  dirty_ = true;
}

// Must be called before the component is destroyed: the pose check follows these pointers every
// frame.
void NavWorld::RemoveSource(Component* c) {
  std::erase(sources_, c);
  dirty_ = true;
}

void NavWorld::AddAgent(NavMeshAgent* a) {
  if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void NavWorld::RemoveAgent(NavMeshAgent* a) { std::erase(agents_, a); }

// Baking waits until a mesh is asked for, so several source changes in one frame cost one bake.
// Bake clears dirty_ even when it yields no mesh, so a failure is not retried until something
// changes.
bool NavWorld::EnsureBaked() {
  if (dirty_) Bake();
  return mesh_ != nullptr;
}

void NavWorld::Bake() {
  dirty_ = false;
  moving_ = false;
  ++generation_;
  ++bakeCount_;
  mesh_.reset();

  BakeSettings settings;
  if (auto surfaces = SourcesOf<NavMeshSurface>(sources_); !surfaces.empty()) {
    // Only the surface with the lowest instance ID counts; without one the BakeSettings defaults
    // hold. The slope stops short of 90 degrees so that its cosine stays above zero.
    const NavMeshSurface& s = *surfaces.front();
    settings.agentRadius = std::max(s.agentRadius, 0.f);
    settings.agentHeight = std::max(s.agentHeight, 0.01f);
    settings.stepHeight = std::max(s.stepHeight, 0.f);
    settings.maxSlope = std::clamp(s.maxSlope, 0.f, 89.9f);
    settings.cellSize = std::max(s.voxelSize, 0.f);
    settings.minRegionArea = std::max(s.minRegionArea, 0.f);
  }

  BakeInput input;
  for (NavMeshWalkable* w : SourcesOf<NavMeshWalkable>(sources_)) {
    // A box with a bad area is still baked, under the nearest valid one: 20 becomes 15, with a
    // warning.
    const int area = std::clamp(w->area, 0, kAreaCount - 1);
    if (area != w->area) Log::Warning("NavMeshWalkable area " + std::to_string(w->area) + " is outside 0..15");
    input.boxes.push_back({BoxCorners(w->transform(), w->center, w->size), static_cast<unsigned char>(area)});
  }
  for (NavMeshObstacle* o : SourcesOf<NavMeshObstacle>(sources_)) {
    if (!o->carve) continue;
    const auto corners = BoxCorners(o->transform(), o->center, o->size);
    BakeObstacle ob;
    ob.footprint = Footprint(corners);
    // Any corner of a tilted box can be the lowest or highest, so all eight are compared.
    ob.minY = ob.maxY = corners[0][1];
    for (const auto& v : corners) {
      ob.minY = std::min(ob.minY, v[1]);
      ob.maxY = std::max(ob.maxY, v[1]);
    }
    input.obstacles.push_back(std::move(ob));
  }

  std::string error;
  mesh_ = nav_internal::Bake(input, settings, error);
  if (!error.empty()) Log::Error("Navigation mesh bake failed: " + error);
  // Both start from the pose just baked, so WatchSources stays quiet until a source moves again.
  bakedPose_ = lastPose_ = SourcesPose();
}

// A sum shows that some source's pose changed, though not which, without storing a version for
// each.
std::uint64_t NavWorld::SourcesPose() const {
  std::uint64_t sum = 0;
  for (Component* c : sources_) sum += c->transform().poseVersion();
  return sum;
}

// Waits for movement to end, so a sliding obstacle does not cause a bake every frame. After a bake
// at sum 10, the sums 11, 12, 12 set moving_ twice, and the third call sets dirty_.
void NavWorld::WatchSources() {
  const std::uint64_t pose = SourcesPose();
  if (pose != lastPose_) {
    lastPose_ = pose;
    moving_ = true;
  } else if (moving_) {
    moving_ = false;
    if (pose != bakedPose_) dirty_ = true;
  }
}

dtQueryFilter NavWorld::Filter(int areaMask) {
  dtQueryFilter f;
  // A polygon passes if the bit of its area is in the mask: 5 admits areas 0 and 2, and -1 admits
  // all sixteen.
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

bool NavWorld::Nearest(Vector3 p, float maxDistance, int areaMask, MeshPoint& out) const {
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (!mesh_ || !Finite(p) || !(maxDistance >= 0)) return false;
  const dtQueryFilter filter = Filter(areaMask);
  float center[3];
  ToDt(p, center);
  // The cap turns an infinite distance into a finite search box whose squared size still fits a
  // float.
  const float r = std::min(maxDistance, 1e7f);
  const float ext[3] = {r, r, r};
  NearestQuery q(*mesh_->query, center);
  mesh_->query->queryPolygons(center, ext, &filter, &q);
  // The box reaches further at its corners than the distance allows: with 1, a hit at offset (0.9,
  // 0.9, 0) is about 1.27 away and is rejected.
  if (!q.bestRef || q.best > r * r) return false;
  out.ref = q.bestRef;
  out.position = FromDt(q.bestPt);
  out.distance = std::sqrt(q.best);
  return true;
}

bool NavWorld::NearestAnywhere(Vector3 p, int areaMask, MeshPoint& out) const {
  if (!mesh_ || !Finite(p)) return false;
  // A hit within 4 units is already the nearest one, which spares the wide search.
  if (Nearest(p, 4.f, areaMask, out)) return true;
  float reach = 0;
  for (int i = 0; i < 3; ++i)
    reach = std::max({reach, std::abs(p[i] - mesh_->bmin[i]), std::abs(p[i] - mesh_->bmax[i])});
  // reach is measured along a single axis, while a corner of the bounds can be up to 1.73 times as
  // far; 1.8 and the extra unit cover that.
  return Nearest(p, reach * 1.8f + 1.f, areaMask, out);
}

Vector3 NavWorld::PolyNormal(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!mesh_ || dtStatusFailed(mesh_->mesh->getTileAndPolyByRef(ref, &tile, &poly))) return Vector3::up();
  Vector3 n;
  // Newell's method: adding up all edges gives a sound normal even when the vertices are not quite
  // in one plane.
  for (int i = 0; i < poly->vertCount; ++i) {
    const Vector3 a = FromDt(&tile->verts[poly->verts[i] * 3]);
    const Vector3 b = FromDt(&tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3]);
    n += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  // The sign depends on the winding, so a downward result is flipped.
  if (n.y < 0) n = -n;
  const Vector3 u = n.normalized();
  return u == Vector3::zero() ? Vector3::up() : u;
}

int NavWorld::PolyArea(dtPolyRef ref) const {
  unsigned char area = 0;
  if (!mesh_ || dtStatusFailed(mesh_->mesh->getPolyArea(ref, &area)) || area == 0) return 0;
  // Takes back the 1 added in the bake. An unknown ref also answers 0, so callers cannot tell it
  // from area 0.
  return area - 1;
}

std::vector<AvoidOutline> NavWorld::AvoidOutlines() const {
  std::vector<AvoidOutline> out;
  for (Component* s : sources_) {
    auto* o = dynamic_cast<NavMeshObstacle*>(s);
    // Carving obstacles are already holes in the mesh; the others must be steered around.
    if (!o || o->carve) continue;
    const auto c = BoxCorners(o->transform(), o->center, o->size);
    AvoidOutline outline{Footprint(c), c[0][1], c[0][1]};
    for (const auto& v : c) outline.minY = std::min(outline.minY, v[1]), outline.maxY = std::max(outline.maxY, v[1]);
    out.push_back(std::move(outline));
  }
  return out;
}

void NavWorld::Update() {
  WatchSources();
  if (agents_.empty()) return;
  EnsureBaked();
  const float dt = Time::deltaTime();
  // The passes run over a snapshot: an agent's callbacks never run here, but a list change must not bite.
  std::vector<NavMeshAgent*> agents = agents_;
  // Runs for all agents before the bodies are gathered, since it may place an agent and sets the
  // desired velocity copied there.
  for (NavMeshAgent* a : agents) AgentPrepare(*a);
  std::vector<AvoidBody> bodies;
  bodies.reserve(agents.size());
  for (NavMeshAgent* a : agents) {
    const NavMeshAgent::State& s = a->state();
    // An agent that is not on the current mesh has no valid position there, so the others do not
    // avoid it.
    if (s.placed && s.generation == generation_)
      bodies.push_back({a, s.pos, s.velocity, s.desired, a->radius, a->height, a->avoidancePriority});
  }
  const std::vector<AvoidOutline> outlines = AvoidOutlines();
  // Nobody moves until every agent has chosen its velocity from the same bodies, so list order
  // does not change what each one sees.
  for (NavMeshAgent* a : agents) AgentAvoid(*a, bodies, outlines);
  for (NavMeshAgent* a : agents) AgentMove(*a, dt);
}

}  // namespace engine::nav_internal
