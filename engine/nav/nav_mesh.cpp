/*
 * Answers point and path queries against the baked mesh held by the shared NavWorld. Queries go
 * through EnsureBaked before touching the mesh, so one that follows a change may pay for a bake. A
 * path snaps both ends to the mesh, finds the run of polygons between them, then pulls it into
 * straight corners.
 */
#include "engine/nav/nav_mesh.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/detail/nav_world.h"

namespace engine {

using nav_internal::FromDt;
using nav_internal::MeshPoint;
using nav_internal::NavWorld;
using nav_internal::ToDt;

float NavMeshPath::Length() const {
  float sum = 0;
  // Starts at 1, so a path of zero or one corner has length 0.
  for (std::size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  hit.normal = Vector3::zero();
  NavWorld& w = NavWorld::Get();
  MeshPoint mp;
  if (!w.EnsureBaked() || !w.Nearest(sourcePosition, maxDistance, areaMask, mp)) return false;
  hit.position = mp.position;
  hit.distance = mp.distance;
  hit.normal = w.PolyNormal(mp.ref);
  // Area 3 gives mask 8, the same bit an areaMask uses.
  hit.mask = 1 << w.PolyArea(mp.ref);
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  path = NavMeshPath{};
  NavWorld& w = NavWorld::Get();
  MeshPoint from, to;
  if (!w.EnsureBaked() || !w.NearestAnywhere(source, areaMask, from) || !w.NearestAnywhere(target, areaMask, to))
    return false;
  const dtQueryFilter filter = NavWorld::Filter(areaMask);
  constexpr int kMaxPolys = 1024, kMaxCorners = 256;
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  float start[3], end[3];
  ToDt(from.position, start);
  ToDt(to.position, end);
  if (dtStatusFailed(w.query()->findPath(from.ref, to.ref, start, end, &filter, polys, &npolys, kMaxPolys)) ||
      npolys == 0)
    return false;
  // findPath also succeeds when the target is out of reach or the polygon buffer fills, so a last
  // polygon other than the target's marks a path that stops early.
  const bool partial = polys[npolys - 1] != to.ref;
  if (partial) {
    float closest[3];
    // The end has to lie on the last polygon reached, or the corners would aim at a point outside
    // the run.
    w.query()->closestPointOnPoly(polys[npolys - 1], end, closest, nullptr);
    dtVcopy(end, closest);
  }
  float verts[kMaxCorners * 3];
  int ncorners = 0;
  w.query()->findStraightPath(start, end, polys, npolys, verts, nullptr, nullptr, &ncorners, kMaxCorners);
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(FromDt(&verts[3 * i]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

void NavMesh::Bake() { NavWorld::Get().Bake(); }
void NavMesh::MarkDirty() { NavWorld::Get().MarkDirty(); }
bool NavMesh::HasMesh() { return NavWorld::Get().EnsureBaked(); }

int NavMesh::PolygonCount() {
  NavWorld& w = NavWorld::Get();
  return w.EnsureBaked() ? w.mesh()->polyCount : 0;
}

int NavMesh::BakeCount() { return NavWorld::Get().bakeCount(); }

}  // namespace engine
