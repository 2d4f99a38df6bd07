/*
 * Generates the built-in primitives, keeps the meshes made at run time, and derives normals,
 * bounds, validity and a content hash from a mesh's arrays. MeshBuilder fills an empty mesh with
 * one shape and turns its triangles to match their normals; GetPrimitive calls it on first request
 * and caches the result together with any lighter forms. LevelOfDetail later picks among those
 * cached forms by size on screen. Meshes from Create live in a separate store, which the world
 * reset empties while the primitives stay.
 */
#include "engine/render/mesh.h"

#include <cstring>

#include "engine/core/world.h"
#include "engine/render/detail/gpu_resources.h"
#include "engine/render/detail/level_of_detail.h"

namespace engine {

ENGINE_REGISTER_ASSET(Mesh)

std::string ToString(PrimitiveType type) {
  const char* name = "None";
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<PrimitiveType>>([&](auto d) {
    if (d.value == type) name = d.name;
  });
  return name;
}

// Each shape method expects an empty mesh: Sphere counts its rings from the vertex total, the
// cylinder's side and the plane's grid number their vertices from 0, and FixWinding goes over the
// whole triangle list. The mesh is borrowed and must outlive the builder.
struct MeshBuilder {
  Mesh& m;

  int Vertex(Vector3 p, Vector3 n, Vector2 t) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(t);
    return static_cast<int>(m.vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c) {
    m.triangles.push_back(a);
    m.triangles.push_back(b);
    m.triangles.push_back(c);
  }
  // Two triangles a-b-c, a-c-d; the winding is fixed afterwards.
  void QuadFace(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Turns every triangle so that it faces along its vertices' normals (clockwise seen from the front).
  void FixWinding() {
    // The cross product of two edges gives the side a triangle faces; if it points against the
    // summed normals, two corners swap. In Quad, corners 0, 1, 2 have the edges (1,0,0) and
    // (1,1,0), whose product is (0,0,1). Against the normal sum (0,0,-3) that gives -3, so the
    // triangle becomes 0, 2, 1.
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
      Vector3 face = Vector3::Cross(b - a, c - a);
      Vector3 n = m.normals[m.triangles[i]] + m.normals[m.triangles[i + 1]] + m.normals[m.triangles[i + 2]];
      if (Vector3::Dot(face, n) < 0) std::swap(m.triangles[i + 1], m.triangles[i + 2]);
    }
  }

  // Latitude-longitude sphere of radius 0.5; the two hemispheres are pulled apart by `stretch` for a capsule.
  void Sphere(int lon, int lat, float stretch) {
    // There are lat + 1 rings from the top pole down, each with lon + 1 vertices because the seam
    // is stored twice, with u = 0 and u = 1. A capsule emits its equator ring twice, shifted up
    // and down, and the band between the copies becomes the straight side; stretch 0.5 puts the
    // poles at y = 1 and -1. A capsule needs an even lat, or ring lat / 2 would not be the
    // equator.
    for (int i = 0; i <= lat; ++i) {
      float phi = Mathf::PI * static_cast<float>(i) / static_cast<float>(lat);
      for (int half = 0; half < (stretch > 0 && i == lat / 2 ? 2 : 1); ++half) {
        float offset = 0;
        if (stretch > 0) offset = (i < lat / 2 || (i == lat / 2 && half == 0)) ? stretch : -stretch;
        for (int j = 0; j <= lon; ++j) {
          float theta = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(lon);
          Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
          Vector3 p = n * 0.5f + Vector3(0, offset, 0);
          Vertex(p, n, {static_cast<float>(j) / lon, 1 - static_cast<float>(i) / lat});
        }
      }
    }
    // Counted rather than taken from lat, since a capsule has one ring more: 24 by 16 gives 17
    // rings for a sphere and 18 for a capsule.
    int rings = static_cast<int>(m.vertices.size()) / (lon + 1);
    for (int r = 0; r + 1 < rings; ++r)
      for (int j = 0; j < lon; ++j) {
        int a = r * (lon + 1) + j, b = a + 1, c = a + lon + 1, d = c + 1;
        // At the poles a ring's vertices share one point, so the triangle with two corners there
        // would have no area and is left out.
        if (r != 0) Triangle(a, b, d);
        if (r + 2 != rings) Triangle(a, d, c);
      }
    FixWinding();
  }

  void Cube() {
    struct Face {
      Vector3 n, u, v;
    };
    const Face faces[] = {{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                          {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
      Vector3 c = f.n * 0.5f;
      int a = Vertex(c - f.u * 0.5f - f.v * 0.5f, f.n, {0, 0});
      int b = Vertex(c + f.u * 0.5f - f.v * 0.5f, f.n, {1, 0});
      int d = Vertex(c + f.u * 0.5f + f.v * 0.5f, f.n, {1, 1});
      int e = Vertex(c - f.u * 0.5f + f.v * 0.5f, f.n, {0, 1});
      QuadFace(a, b, d, e);
    }
    FixWinding();
  }

  void Cylinder(int segments) {
    for (int j = 0; j <= segments; ++j) {
      float theta = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      Vector3 n(std::cos(theta), 0, std::sin(theta));
      Vertex(n * 0.5f + Vector3(0, 1, 0), n, {static_cast<float>(j) / segments, 1});
      Vertex(n * 0.5f + Vector3(0, -1, 0), n, {static_cast<float>(j) / segments, 0});
    }
    // Side vertices come in top and bottom pairs, so column j holds indices 2j and 2j + 1, and the
    // quad joins it to the next pair.
    for (int j = 0; j < segments; ++j) QuadFace(2 * j, 2 * j + 2, 2 * j + 3, 2 * j + 1);
    // The end discs get rim vertices of their own, as the side's normals point outward and would
    // round off the edge in shading.
    for (float y : {1.f, -1.f}) {
      Vector3 n(0, y, 0);
      int centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
      int first = static_cast<int>(m.vertices.size());
      for (int j = 0; j <= segments; ++j) {
        float theta = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        Vertex({0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, n,
               {0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta)});
      }
      for (int j = 0; j < segments; ++j) Triangle(centre, first + j, first + j + 1);
    }
    FixWinding();
  }

  void Plane(int cells) {
    for (int i = 0; i <= cells; ++i)
      for (int j = 0; j <= cells; ++j) {
        float x = -5 + 10.f * static_cast<float>(j) / cells, z = -5 + 10.f * static_cast<float>(i) / cells;
        Vertex({x, 0, z}, {0, 1, 0}, {static_cast<float>(j) / cells, static_cast<float>(i) / cells});
      }
    for (int i = 0; i < cells; ++i)
      for (int j = 0; j < cells; ++j) {
        int a = i * (cells + 1) + j;
        QuadFace(a, a + 1, a + cells + 2, a + cells + 1);
      }
    FixWinding();
  }

  void Quad() {
    Vector3 n(0, 0, -1);
    int a = Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    int b = Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    int c = Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    int d = Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    QuadFace(a, b, c, d);
    FixWinding();
  }

  // Detail 0 is the full mesh; 1 and 2 are lighter stand-ins for small on-screen sizes.
  static std::unique_ptr<Mesh> Make(PrimitiveType type, int detail = 0) {
    // Detail indexes these tables, so it must be 0 to 2; the ring counts stay even for the
    // capsule's sake.
    static constexpr int kSegments[] = {24, 16, 10}, kRings[] = {16, 10, 6};
    const int seg = kSegments[detail], rings = kRings[detail];
    auto mesh = std::make_unique<Mesh>();
    MeshBuilder b{*mesh};
    switch (type) {
      case PrimitiveType::Sphere: b.Sphere(seg, rings, 0); break;
      case PrimitiveType::Capsule: b.Sphere(seg, rings, 0.5f); break;
      case PrimitiveType::Cylinder: b.Cylinder(seg); break;
      case PrimitiveType::Cube: b.Cube(); break;
      case PrimitiveType::Plane: b.Plane(10); break;
      case PrimitiveType::Quad: b.Quad(); break;
      case PrimitiveType::None: return nullptr;
    }
    mesh->set_name(ToString(type));
    mesh->readOnly_ = true;
    return mesh;
  }
};

namespace {

// Process-lifetime stores are never destroyed: at exit their GPU copies must not be released into a GL library
// that may already be shutting down.
std::vector<std::unique_ptr<Mesh>>& MadeMeshes() {
  static auto* meshes = new std::vector<std::unique_ptr<Mesh>>();
  return *meshes;
}

// The reset deletes the meshes made by Create, so pointers to them must not be used afterwards.
// Primitives are held elsewhere and survive it.
const bool resetRegistered = [] {
  World::AddResetHandler([] { MadeMeshes().clear(); });
  return true;
}();

// Mixes in the length after the bytes, so a value moved from the end of one array to the start of
// the next still changes the hash.
void HashBytes(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  h ^= n;
  h *= 1099511628211ull;
}

}  // namespace

// Defined here because the header only declares MeshGpu, and destroying the unique_ptr that holds
// it needs the full type.
Mesh::Mesh() = default;
Mesh::~Mesh() = default;

namespace {

// Only the round primitives have lighter forms; everything else is drawn as it is.
constexpr PrimitiveType kRound[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
Mesh* primitives[7] = {};
// Rows follow kRound; column 0 holds detail 1 and column 1 holds detail 2.
Mesh* lighterForms[3][2] = {};

}  // namespace

Mesh* Mesh::GetPrimitive(PrimitiveType type) {
  int i = static_cast<int>(type);
  if (i <= 0 || i >= 7) return nullptr;
  if (!primitives[i]) {
    primitives[i] = MeshBuilder::Make(type).release();
    // The lighter forms are made with the primitive, not at its first draw, so objects made later get the same
    // ids whether or not frames are drawn.
    for (int r = 0; r < 3; ++r)
      if (kRound[r] == type)
        for (int level = 0; level < 2; ++level) lighterForms[r][level] = MeshBuilder::Make(type, level + 1).release();
  }
  return primitives[i];
}

namespace render_detail {

// Compares addresses, not content, so a copy of a primitive is not swapped for a lighter form. A
// cached round primitive has its lighter forms too, since GetPrimitive makes them together.
const Mesh* LevelOfDetail(const Mesh& mesh, float pixelRadius) {
  if (pixelRadius >= kFullDetailPixels) return &mesh;
  for (int i = 0; i < 3; ++i) {
    const Mesh* primitive = primitives[static_cast<int>(kRound[i])];
    if (!primitive || &mesh != primitive) continue;
    return lighterForms[i][pixelRadius >= kMidDetailPixels ? 0 : 1];
  }
  return &mesh;
}

}  // namespace render_detail

Mesh* Mesh::Create(const std::string& name) {
  // The store holds pointers, so a mesh's address stays fixed while the vector grows.
  MadeMeshes().push_back(std::make_unique<Mesh>());
  MadeMeshes().back()->set_name(name);
  return MadeMeshes().back().get();
}

// The list holds sub-meshes from 1 up, as sub-mesh 0 lives in `triangles`: a count of 3 keeps two
// extra lists, and 1 or less keeps none while leaving `triangles` alone.
void Mesh::set_subMeshCount(int count) {
  extraSubMeshes_.resize(count > 1 ? count - 1 : 0);
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  static const std::vector<int> none;
  if (subMesh == 0) return triangles;
  if (subMesh < 0 || subMesh > static_cast<int>(extraSubMeshes_.size())) return none;
  return extraSubMeshes_[subMesh - 1];
}

void Mesh::SetTriangles(const std::vector<int>& tris, int subMesh) {
  if (subMesh < 0) return;
  if (subMesh == 0) {
    triangles = tris;
    return;
  }
  // Setting sub-mesh 3 of a mesh that has just one grows the count to 4 and leaves 1 and 2 empty.
  if (subMesh >= subMeshCount()) set_subMeshCount(subMesh + 1);
  extraSubMeshes_[subMesh - 1] = tris;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  triangles.clear();
  extraSubMeshes_.clear();
}

void Mesh::RecalculateNormals() { normals = ComputedNormals(); }

std::vector<Vector3> Mesh::ComputedNormals() const {
  std::vector<Vector3> n(vertices.size());
  for (int s = 0; s < subMeshCount(); ++s) {
    const auto& t = GetTriangles(s);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
      int a = t[i], b = t[i + 1], c = t[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= static_cast<int>(n.size()) || b >= static_cast<int>(n.size()) ||
          c >= static_cast<int>(n.size()))
        continue;
      // The cross product's length is twice the triangle's area, so adding it unnormalised gives
      // large triangles more weight. Triangles that share a vertex index are smoothed together;
      // vertices doubled at an edge keep it hard.
      Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  }
  for (auto& v : n) v = v.normalized();
  return n;
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return Bounds();
  // Both corners start at a vertex, not at zero, so the box does not stretch to the origin.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const auto& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

bool Mesh::Validate(std::string& error) const {
  if (!normals.empty() && normals.size() != vertices.size()) {
    error = "Mesh '" + name() + "': " + std::to_string(normals.size()) + " normals for " +
            std::to_string(vertices.size()) + " vertices";
    return false;
  }
  if (!uv.empty() && uv.size() != vertices.size()) {
    error = "Mesh '" + name() + "': " + std::to_string(uv.size()) + " uvs for " + std::to_string(vertices.size()) +
            " vertices";
    return false;
  }
  for (int s = 0; s < subMeshCount(); ++s) {
    const auto& t = GetTriangles(s);
    if (t.size() % 3 != 0) {
      error = "Mesh '" + name() + "': triangle list of sub-mesh " + std::to_string(s) + " is not a multiple of 3";
      return false;
    }
    for (int i : t)
      if (i < 0 || i >= static_cast<int>(vertices.size())) {
        error = "Mesh '" + name() + "': triangle index " + std::to_string(i) + " out of range (" +
                std::to_string(vertices.size()) + " vertices)";
        return false;
      }
  }
  return true;
}

void Mesh::set_gpu(std::unique_ptr<render_detail::MeshGpu> g) const { gpu_ = std::move(g); }

// Goes through the raw bytes of the arrays on each call, so its cost grows with the mesh. The name
// is not part of the hash.
std::uint64_t Mesh::ContentHash() const {
  std::uint64_t h = 1469598103934665603ull;
  HashBytes(h, vertices.data(), vertices.size() * sizeof(Vector3));
  HashBytes(h, normals.data(), normals.size() * sizeof(Vector3));
  HashBytes(h, uv.data(), uv.size() * sizeof(Vector2));
  HashBytes(h, triangles.data(), triangles.size() * sizeof(int));
  for (const auto& t : extraSubMeshes_) HashBytes(h, t.data(), t.size() * sizeof(int));
  return h;
}

}  // namespace engine
