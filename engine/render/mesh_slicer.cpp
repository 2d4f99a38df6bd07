/*
 * Cuts a mesh in two along a plane and closes both halves. Slice converts a world plane to the
 * mesh's frame and calls SliceMesh, which sorts vertices by signed distance, clips each triangle
 * into an upper and a lower polygon, and collects the segments where the plane crosses. Loops
 * joins those segments into outlines, AddCap fills them in a sub-mesh of their own, placed last,
 * and HullBuilder turns each half into a Mesh. CreateUpperHull and CreateLowerHull then make
 * objects from the result; the original is left as it is.
 */
#include "engine/render/mesh_slicer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

/// One corner of a clipped polygon: everything a vertex carries.
struct Corner {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

// Blending two unit normals shortens them, (1,0,0) and (0,1,0) halfway to about 0.71, hence the
// renormalising.
Corner Lerp(const Corner& a, const Corner& b, float t) {
  return {a.position + (b.position - a.position) * t, (a.normal + (b.normal - a.normal) * t).normalized(),
          a.uv + (b.uv - a.uv) * t};
}

/// A hull under construction: vertices and one triangle list per original sub-mesh plus the cap.
struct HullBuilder {
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<std::vector<int>> subMeshes;

  int Add(const Corner& c) {
    vertices.push_back(c.position);
    normals.push_back(c.normal);
    uv.push_back(c.uv);
    return static_cast<int>(vertices.size()) - 1;
  }
  /// A convex polygon as a fan from its first corner.
  void AddPolygon(const std::vector<Corner>& poly, int subMesh) {
    // Corners 0, 1, 2, 3 give the triangles 0-1-2 and 0-2-3, which keep the polygon's winding. A
    // triangle cut by a plane leaves convex pieces, so the fan fits.
    if (poly.size() < 3) return;
    const int first = Add(poly[0]);
    int previous = Add(poly[1]);
    for (std::size_t i = 2; i < poly.size(); ++i) {
      const int next = Add(poly[i]);
      subMeshes[subMesh].insert(subMeshes[subMesh].end(), {first, previous, next});
      previous = next;
    }
  }
  Mesh* Build(const std::string& name) const {
    Mesh* m = Mesh::Create(name);
    m->vertices = vertices;
    m->normals = normals;
    m->uv = uv;
    // The count includes the cap even when it has no triangles; CreateHull relies on the last
    // sub-mesh being the cap. The mesh belongs to the store behind Mesh::Create, not to the hull.
    m->set_subMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t s = 0; s < subMeshes.size(); ++s) m->SetTriangles(subMeshes[s], static_cast<int>(s));
    return m;
  }
};

/// Chains the cut's segments into closed loops; ends closer than `weld` are one point (primitives repeat their
/// corners per face, computed apart to the last bit). Open chains are dropped: they cannot be capped.
std::vector<std::vector<Vector3>> Loops(const std::vector<std::pair<Vector3, Vector3>>& segments, float weld) {
  std::vector<Vector3> points;
  auto idOf = [&](Vector3 p) {
    for (std::size_t i = 0; i < points.size(); ++i)
      if ((points[i] - p).sqrMagnitude() <= weld * weld) return static_cast<int>(i);
    points.push_back(p);
    return static_cast<int>(points.size()) - 1;
  };
  std::vector<std::pair<int, int>> ends;
  std::vector<std::vector<int>> at;
  for (const auto& [a, b] : segments) {
    const int ia = idOf(a), ib = idOf(b);
    if (ia == ib) continue;
    at.resize(points.size());
    at[ia].push_back(static_cast<int>(ends.size()));
    at[ib].push_back(static_cast<int>(ends.size()));
    ends.emplace_back(ia, ib);
  }
  std::vector<bool> used(ends.size(), false);
  std::vector<std::vector<Vector3>> loops;
  for (std::size_t start = 0; start < ends.size(); ++start) {
    if (used[start]) continue;
    used[start] = true;
    std::vector<int> loop{ends[start].first};
    int end = ends[start].second;
    bool closed = false;
    // Follows unused segments from point to point until the first one comes round again. Segments
    // 0-1, 1-2, 2-3 and 3-0 start with {0} and end 1, then add 1, 2 and 3, and close at 0.
    while (true) {
      if (end == loop.front()) {
        closed = true;
        break;
      }
      loop.push_back(end);
      int next = -1;
      for (int s : at[end])
        if (!used[s]) {
          next = s;
          break;
        }
      if (next < 0) break;
      used[next] = true;
      end = ends[next].first == end ? ends[next].second : ends[next].first;
    }
    if (!closed || loop.size() < 3) continue;
    std::vector<Vector3> corners;
    for (int id : loop) corners.push_back(points[id]);
    loops.push_back(std::move(corners));
  }
  return loops;
}

/// Closes a hull's cross-section: a fan from each loop's centre, wound to face `outward`.
void AddCap(HullBuilder& hull, const std::vector<std::vector<Vector3>>& loops, Vector3 outward, Vector3 u, Vector3 v) {
  const int cap = static_cast<int>(hull.subMeshes.size()) - 1;
  // Texture coordinates are distances along u and v in mesh units, so they can lie outside 0 to 1.
  auto corner = [&](Vector3 p) { return Corner{p, outward, {Vector3::Dot(p, u), Vector3::Dot(p, v)}}; };
  for (const auto& loop : loops) {
    Vector3 centre;
    for (Vector3 p : loop) centre += p;
    centre /= static_cast<float>(loop.size());
    const int c = hull.Add(corner(centre));
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const Vector3 a = loop[i], b = loop[(i + 1) % loop.size()];
      const int ia = hull.Add(corner(a)), ib = hull.Add(corner(b));
      // A loop may run either way round, depending on its first segment, so each triangle is
      // turned by itself.
      if (Vector3::Dot(Vector3::Cross(a - centre, b - centre), outward) >= 0)
        hull.subMeshes[cap].insert(hull.subMeshes[cap].end(), {c, ia, ib});
      else
        hull.subMeshes[cap].insert(hull.subMeshes[cap].end(), {c, ib, ia});
    }
  }
}

}  // namespace

std::optional<SlicedHull> MeshSlicer::SliceMesh(const Mesh& mesh, Vector3 planePoint, Vector3 planeNormal,
                                                const std::string& name) {
  if (planeNormal.sqrMagnitude() <= 0 || mesh.vertices.empty()) return std::nullopt;
  const Vector3 n = planeNormal.normalized();
  const Bounds box = mesh.bounds();
  // The tolerance scales with the mesh: a unit cube's diagonal of 1.73 gives about 0.000017. The
  // floor keeps it above zero when the vertices all share one point.
  const float eps = 1e-5f * std::max(1e-6f, box.size().magnitude());
  const std::size_t count = mesh.vertices.size();
  std::vector<float> d(count);
  bool above = false, below = false;
  for (std::size_t i = 0; i < count; ++i) {
    float s = Vector3::Dot(n, mesh.vertices[i] - planePoint);
    if (std::fabs(s) <= eps) s = 0;  // on the plane: a corner of both halves
    d[i] = s;
    above |= s > 0;
    below |= s < 0;
  }
  // A plane that misses the mesh or just touches it leaves one side empty, and there is nothing to
  // cut.
  if (!above || !below) return std::nullopt;

  const bool hasNormals = mesh.normals.size() == count, hasUv = mesh.uv.size() == count;
  auto cornerOf = [&](int i) {
    return Corner{mesh.vertices[i], hasNormals ? mesh.normals[i] : Vector3::zero(), hasUv ? mesh.uv[i] : Vector2()};
  };
  // Always interpolated from the upper end, so that two triangles sharing an edge get the very same point.
  auto crossing = [&](int a, int b) {
    if (d[a] < 0) std::swap(a, b);
    // With distances 3 and -1 the fraction is 3 / 4, three quarters of the way to the lower end.
    // It is called for ends of opposite sign, so the divisor is not zero.
    return Lerp(cornerOf(a), cornerOf(b), d[a] / (d[a] - d[b]));
  };

  const int subMeshes = mesh.subMeshCount();
  HullBuilder upper, lower;
  upper.subMeshes.resize(subMeshes + 1);
  lower.subMeshes.resize(subMeshes + 1);
  std::vector<std::pair<Vector3, Vector3>> segments;
  for (int s = 0; s < subMeshes; ++s) {
    const std::vector<int>& tris = mesh.GetTriangles(s);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
      const int idx[3] = {tris[t], tris[t + 1], tris[t + 2]};
      if (std::any_of(idx, idx + 3, [&](int i) { return i < 0 || i >= static_cast<int>(count); })) continue;
      std::vector<Corner> up, down;
      std::vector<Vector3> onPlane;
      int zeros = 0;
      // Matters when two corners lie on the plane, where it is the distance of the third: 0, 0, 1
      // records the shared edge and 0, 0, -1 does not.
      float other = 0;
      // Walking the edges in order keeps both polygons wound like the triangle. Distances 1, -1,
      // -1 give `up` corner 0 and the two crossings, and `down` the first crossing, corners 1 and
      // 2, and the second crossing.
      for (int k = 0; k < 3; ++k) {
        const int a = idx[k], b = idx[(k + 1) % 3];
        if (d[a] >= 0) up.push_back(cornerOf(a));
        if (d[a] <= 0) down.push_back(cornerOf(a));
        if (d[a] == 0) {
          onPlane.push_back(mesh.vertices[a]);
          ++zeros;
        } else {
          other = d[a];
        }
        if ((d[a] > 0 && d[b] < 0) || (d[a] < 0 && d[b] > 0)) {
          const Corner c = crossing(a, b);
          up.push_back(c);
          down.push_back(c);
          onPlane.push_back(c.position);
        }
      }
      if (up.size() >= 3) upper.AddPolygon(up, s);
      if (down.size() >= 3) lower.AddPolygon(down, s);
      // An edge lying in the plane borders two triangles: only the one above records it.
      if (onPlane.size() == 2 && (zeros < 2 || other > 0)) segments.emplace_back(onPlane[0], onPlane[1]);
    }
  }

  const auto loops = Loops(segments, 10 * eps);
  // u needs a helper axis that is not parallel to n, or the cross product would vanish; up serves
  // unless n is nearly vertical.
  Vector3 u = Vector3::Cross(n, std::fabs(n.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
  Vector3 v = Vector3::Cross(n, u);
  // The upper half lies on the side n points to, so its cut face looks back along -n.
  AddCap(upper, loops, -n, u, v);
  AddCap(lower, loops, n, u, v);

  SlicedHull hull;
  hull.upper_ = upper.Build(name + "_UpperHull");
  hull.lower_ = lower.Build(name + "_LowerHull");
  return hull;
}

std::optional<SlicedHull> MeshSlicer::Slice(const GameObject& target, Vector3 planePoint, Vector3 planeNormal,
                                            Material* crossSection) {
  const auto* filter = target.GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh || planeNormal.sqrMagnitude() <= 0) return std::nullopt;
  // The plane in the mesh's frame: a point maps back exactly, a normal by the transposed linear part.
  const Transform& t = target.transform();
  // With a scale of (2,1,1) and no rotation, the normal (1,1,0) becomes (2,1,0). SliceMesh
  // normalises it.
  const Vector3 localNormal{Vector3::Dot(planeNormal, t.TransformVector(Vector3::right())),
                            Vector3::Dot(planeNormal, t.TransformVector(Vector3::up())),
                            Vector3::Dot(planeNormal, t.TransformVector(Vector3::forward()))};
  auto hull = SliceMesh(*mesh, t.InverseTransformPoint(planePoint), localNormal, target.name());
  if (hull) hull->crossSection_ = crossSection;
  return hull;
}

GameObject* SlicedHull::CreateUpperHull(const GameObject& original, Material* crossSection) const {
  return CreateHull(original, upper_, "_UpperHull", crossSection);
}

GameObject* SlicedHull::CreateLowerHull(const GameObject& original, Material* crossSection) const {
  return CreateHull(original, lower_, "_LowerHull", crossSection);
}

GameObject* SlicedHull::CreateHull(const GameObject& original, Mesh* mesh, const char* suffix,
                                   Material* crossSection) const {
  GameObject* g = GameObject::Create(original.name() + suffix);
  const Transform& from = original.transform();
  g->transform().set_position(from.position());
  g->transform().set_rotation(from.rotation());
  // The new object has no parent, so the original's world scale can serve as its local scale.
  g->transform().set_localScale(from.lossyScale());
  g->AddComponent<MeshFilter>()->sharedMesh = mesh;
  auto* renderer = g->AddComponent<MeshRenderer>();
  std::vector<Ref<Material>> materials;
  if (const auto* r = original.GetComponent<MeshRenderer>()) materials = r->sharedMaterials;
  // One material per original sub-mesh (the last one repeats, as the renderer draws), then the cap's.
  const int originalSubMeshes = mesh->subMeshCount() - 1;
  Ref<Material> last = materials.empty() ? Ref<Material>() : materials.back();
  // Padding or trimming puts the cap's material at the cap's index: A, B with three sub-meshes
  // gives A, B, B, cap, and with one gives A, cap.
  materials.resize(originalSubMeshes, last);
  // A material passed to this call wins over the one given to Slice.
  materials.push_back(crossSection ? Ref<Material>(crossSection) : crossSection_);
  renderer->sharedMaterials = std::move(materials);
  return g;
}

}  // namespace engine
