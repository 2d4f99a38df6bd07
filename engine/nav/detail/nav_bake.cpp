/*
 * Turns world-space boxes and carving prisms into a single-tile Detour mesh with its query object.
 * Bake chooses a voxel grid, collects triangles through AddBox, rasterizes and filters them,
 * carves obstacles, erodes by the agent radius, then goes through regions, contours and polygons
 * to the Detour data. Each stage reads the result of the one before, so their order is fixed. A
 * failing stage sets the error and returns null; no boxes, or no polygons at the end, gives null
 * with the error empty.
 */
#include "engine/nav/detail/nav_bake.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::nav_internal {
namespace {

// Larger grids are coarsened so a big scene still bakes in bounded time and memory.
constexpr long kMaxCells = 4'000'000;

// Recast objects come from Recast's own allocator and need its matching free function, not delete.
// Through RcPtr the early returns in Bake release them too.
struct RecastFreer {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RcPtr = std::unique_ptr<T, RecastFreer>;

// Recast's own normal convention: cross(v1 - v0, v2 - v0).
void Normal(const float* a, const float* b, const float* c, float* n) {
  // The result is not normalized: its length is twice the triangle's area, so zero marks a
  // degenerate triangle. (0,0,0), (0,0,1), (1,0,0) gives (0,1,0), which points up.
  const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  rcVcross(n, e0, e1);
}

// Flat arrays as Recast takes them: three floats a vertex, three indices a triangle, one area a
// triangle. Triangles do not share vertices.
struct Soup {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

// Twelve triangles of a box, each wound so Recast's normal points out of the box whatever the transform's
// handedness, floor where the outward normal is within the slope limit.
void AddBox(Soup& soup, const std::array<std::array<float, 3>, 8>& c, unsigned char area, float walkableY) {
  // Each row walks round one face, in the corner numbering of BakeBox, so corners 0, 1, 2 and 0,
  // 2, 3 of the row split it into two triangles. {2, 3, 7, 6} is the +y face: all four numbers
  // contain the bit of value 2.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  float mid[3] = {};
  for (const auto& v : c)
    for (int k = 0; k < 3; ++k) mid[k] += v[k] * 0.125f;
  for (const auto& f : kFaces) {
    float out[3];
    // From the box centre to the face centre, which points outwards even when the transform
    // mirrors the box, so it can judge the winding.
    for (int k = 0; k < 3; ++k) out[k] = (c[f[0]][k] + c[f[1]][k] + c[f[2]][k] + c[f[3]][k]) * 0.25f - mid[k];
    for (int tri = 0; tri < 2; ++tri) {
      const float* a = c[f[0]].data();
      const float* b = c[f[1 + tri]].data();
      const float* d = c[f[2 + tri]].data();
      float n[3];
      Normal(a, b, d, n);
      // A negative dot product means the triangle faces inwards; swapping two corners turns it
      // round, and the normal must then be computed again for the slope test.
      if (rcVdot(n, out) < 0) std::swap(b, d);
      Normal(a, b, d, n);
      const float len = std::sqrt(rcVdot(n, n));
      // A box with no extent along an axis yields triangles without area, which have no normal to
      // divide by.
      if (len <= 0) continue;
      const int base = static_cast<int>(soup.verts.size() / 3);
      for (const float* v : {a, b, d}) soup.verts.insert(soup.verts.end(), v, v + 3);
      soup.tris.insert(soup.tris.end(), {base, base + 1, base + 2});
      // Areas are stored one higher because 0 is Recast's null area: 0 becomes 1 and 15 becomes
      // 16. Steep and downward faces still go in, as solid that cannot be walked on.
      soup.areas.push_back(n[1] / len > walkableY ? static_cast<unsigned char>(1 + area) : RC_NULL_AREA);
    }
  }
}

}  // namespace

std::vector<std::array<float, 2>> Footprint(const std::array<std::array<float, 3>, 8>& c) {
  std::vector<std::array<float, 2>> p;
  for (const auto& v : c) p.push_back({v[0], v[2]});
  // Sorting by x, then z, is what the chain below relies on, and it brings equal points together
  // for unique: an upright box drops its eight corners onto four points.
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  auto cross = [](const std::array<float, 2>& o, const std::array<float, 2>& a, const std::array<float, 2>& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  };
  // Monotone chain.
  std::vector<std::array<float, 2>> hull(2 * p.size());
  // k is the hull's size so far. A point that makes no strict left turn removes the one before it,
  // so points along a straight edge are left out.
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // The way back adds the other side of the hull; t stops it from removing points of the finished
  // first side.
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
    hull[k++] = p[i - 1];
  }
  // The last point pushed repeats the first, hence k - 1: a square ends with k = 5 and keeps four
  // points. Points all on one line end as two.
  hull.resize(k - 1);
  return hull;
}

BakedMesh::BakedMesh() = default;
BakedMesh::~BakedMesh() {
  // The query refers to the mesh, so it is freed first. Either may be null after a failed bake,
  // which Detour's free functions accept.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

std::unique_ptr<BakedMesh> Bake(const BakeInput& in, const BakeSettings& s, std::string& error) {
  error.clear();
  if (in.boxes.empty()) return nullptr;

  float gmin[3] = {INFINITY, INFINITY, INFINITY}, gmax[3] = {-INFINITY, -INFINITY, -INFINITY};
  for (const BakeBox& box : in.boxes)
    for (const auto& v : box.corners) {
      rcVmin(gmin, v.data());
      rcVmax(gmax, v.data());
    }

  rcContext ctx(false);
  rcConfig cfg{};
  // The automatic size fits three cells into the radius: 0.5 gives about 0.167. The floor of 0.01
  // keeps a zero radius from giving a zero cell.
  cfg.cs = s.cellSize > 0 ? s.cellSize : std::max(s.agentRadius / 3.f, 0.01f);
  // Cells grow by half until the grid fits, even when the size was set explicitly. A scene of 1000
  // by 1000 units at 0.1 takes four rounds and ends near 0.506, with about 3.9 million cells.
  const auto cellCount = [&] {
    return static_cast<double>((gmax[0] - gmin[0]) / cfg.cs + 3) * ((gmax[2] - gmin[2]) / cfg.cs + 3);
  };
  while (cellCount() > kMaxCells) cfg.cs *= 1.5f;
  // Fine heights keep the mesh close to the floors; the span format holds 8191 steps and headroom of 255.
  cfg.ch = s.cellHeight > 0 ? s.cellHeight
                            : std::max({0.02f, (gmax[1] - gmin[1] + s.agentHeight) / 8000.f, s.agentHeight / 250.f});
  cfg.walkableSlopeAngle = s.maxSlope;

  // The grid sits on whole multiples of the cell size, so box edges on such lines (the usual case) fall on cell
  // borders; boxes are pulled in by a hair so a border cell they only touch stays empty.
  for (int i = 0; i < 3; ++i) {
    const float step = i == 1 ? cfg.ch : cfg.cs;
    // Rounds outwards and adds a spare cell on each side: a minimum of 0.25 with a step of 0.1
    // gives floor(2.5) - 1 = 1, so the grid starts at 0.1.
    cfg.bmin[i] = (std::floor(gmin[i] / step) - 1) * step;
    cfg.bmax[i] = (std::ceil(gmax[i] / step) + 1) * step;
  }
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Height and radius round up and climb rounds down, on the side of caution. The 1e-3 absorbs
  // float error, so a quotient a hair above 100 does not become 101.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch - 1e-3f));
  cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch + 1e-3f));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-3f));
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // From square units to cells: 2 square units with cells of 0.5 make 8.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch;

  // Compared with the y of a unit normal: 45 degrees gives about 0.707, and a face with less is
  // too steep.
  const float walkableY = std::cos(s.maxSlope * 3.14159265f / 180.f);
  // Without the drop, a top lying on a height step could round up to the next one.
  const float inset = cfg.cs * 0.01f, drop = cfg.ch * 0.01f;
  Soup soup;
  for (const BakeBox& box : in.boxes) {
    auto c = box.corners;
    float mid[3] = {};
    for (const auto& v : c)
      for (int k = 0; k < 3; ++k) mid[k] += v[k] * 0.125f;
    for (auto& v : c) {
      for (int k : {0, 2}) v[k] += v[k] > mid[k] ? -inset : (v[k] < mid[k] ? inset : 0);
      v[1] -= drop;
    }
    AddBox(soup, c, static_cast<unsigned char>(std::min<int>(box.area, kAreaCount - 1)), walkableY);
  }
  const int ntris = static_cast<int>(soup.tris.size() / 3);
  const int nverts = static_cast<int>(soup.verts.size() / 3);

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "could not allocate the height field";
    return nullptr;
  }
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nverts, soup.tris.data(), soup.areas.data(), ntris, *solid,
                            cfg.walkableClimb)) {
    error = "could not rasterize the walkable geometry";
    return nullptr;
  }
  // Makes a low obstacle on a floor walkable when its top is within climbing reach. The headroom
  // filter comes after, so spans gained here are checked as well.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // No ledge filter: it would drop one more cell at every drop-off on top of the radius erosion.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "could not build the compact height field";
    return nullptr;
  }
  solid.reset();

  // Carve before eroding, so holes grow by the agent radius like every other edge.
  for (const BakeObstacle& o : in.obstacles) {
    // A box seen edge-on from above has a footprint of fewer than three points and covers no
    // cells.
    if (o.footprint.size() < 3) continue;
    std::vector<float> poly;
    for (const auto& p : o.footprint) poly.insert(poly.end(), {p[0], 0.f, p[1]});
    // The range starts an agent's height lower, so floors where a standing agent would hit the
    // obstacle are cleared too: minY 3 and height 2 clear floors from 1 up to maxY.
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(o.footprint.size()), o.minY - s.agentHeight, o.maxY,
                         RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = "could not erode the walkable area";
    return nullptr;
  }
  if (!rcBuildLayerRegions(&ctx, *chf, 0, cfg.minRegionArea)) {
    error = "could not build regions";
    return nullptr;
  }
  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "could not build contours";
    return nullptr;
  }
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "could not build polygons";
    return nullptr;
  }
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "could not build the detail mesh";
    return nullptr;
  }
  if (pmesh->npolys == 0 || pmesh->nverts == 0) return nullptr;
  // Vertex indices are 16 bits wide and dtCreateNavMeshData refuses this many; checking first
  // gives a message that names the cause.
  if (pmesh->nverts >= 0xffff) {
    error = "the mesh has too many vertices for one tile";
    return nullptr;
  }

  // Polygon flags carry the area bit so an area mask filters queries.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = static_cast<unsigned short>(1u << (pmesh->areas[i] - 1));

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.stepHeight;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "could not create the navigation data";
    return nullptr;
  }
  auto out = std::make_unique<BakedMesh>();
  out->mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA makes the mesh own the buffer only once init succeeds, so on failure it is
  // freed by hand.
  if (!out->mesh || dtStatusFailed(out->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "could not initialise the navigation mesh";
    return nullptr;
  }
  out->query = dtAllocNavMeshQuery();
  // 4096 caps the nodes of one search; a path search that runs out of them ends with a partial
  // path.
  if (!out->query || dtStatusFailed(out->query->init(out->mesh, 4096))) {
    error = "could not initialise the navigation query";
    return nullptr;
  }
  rcVcopy(out->bmin, pmesh->bmin);
  rcVcopy(out->bmax, pmesh->bmax);
  out->polyCount = pmesh->npolys;
  return out;
}

}  // namespace engine::nav_internal
