// The mesh slicer: two closed halves whose volumes make the whole, placed where the original stands; no cut for a
// plane that misses or has no normal.
#include "engine/render/mesh_slicer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/mesh_renderer.h"
#include "engine/testing/scene_fixture.h"

namespace engine {
namespace {

using MeshSlicing = testing::SceneFixture;

/// Every triangle of every sub-mesh, as corner positions.
std::vector<std::array<Vector3, 3>> Triangles(const Mesh& m) {
  std::vector<std::array<Vector3, 3>> out;
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& t = m.GetTriangles(s);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
      out.push_back({m.vertices[t[i]], m.vertices[t[i + 1]], m.vertices[t[i + 2]]});
  }
  return out;
}

/// Enclosed volume (divergence theorem); positive for outward-facing triangles in the engine's winding.
float Volume(const Mesh& m) {
  double v = 0;
  for (const auto& [a, b, c] : Triangles(m)) v += Vector3::Dot(a, Vector3::Cross(b, c));
  return static_cast<float>(v / 6);
}

/// Whether every edge is met exactly once in each direction (corners welded by position to 1e-4).
bool Watertight(const Mesh& m) {
  auto key = [](Vector3 p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
  for (const auto& tri : Triangles(m))
    for (int k = 0; k < 3; ++k) {
      auto a = key(tri[k]), b = key(tri[(k + 1) % 3]);
      if (a == b) continue;
      edges[{a, b}] += 1;
    }
  for (const auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    if (n != 1 || back == edges.end() || back->second != 1) return false;
  }
  return !edges.empty();
}

TEST_F(MeshSlicing, HalvesAreClosedAndTheirVolumesMakeTheWhole) {
  struct Case {
    PrimitiveType shape;
    Vector3 point, normal;
  };
  const Case cases[] = {
      {PrimitiveType::Cube, {0, 0.1f, 0}, {0, 1, 0}},            // straight through the side faces
      {PrimitiveType::Cube, {0.1f, 0, 0.05f}, {1, 0.7f, 0.3f}},  // slanted through corners' faces
      {PrimitiveType::Cylinder, {0, 0.3f, 0}, {0.2f, 1, 0}},     // through the side, a near-circle section
      {PrimitiveType::Sphere, {0, 0, 0.2f}, {0, 0, 1}},
      {PrimitiveType::Cube, {0, 0, 0}, {1, 0, 0}},  // through the vertices of the face centre lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.shape));
    const Mesh& whole = *Mesh::GetPrimitive(c.shape);
    ASSERT_TRUE(Watertight(whole));
    auto hull = MeshSlicer::SliceMesh(whole, c.point, c.normal);
    ASSERT_TRUE(hull.has_value());
    const float up = Volume(*hull->upperHull()), down = Volume(*hull->lowerHull());
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    EXPECT_NEAR(up + down, Volume(whole), 1e-4f);
    EXPECT_TRUE(Watertight(*hull->upperHull()));
    EXPECT_TRUE(Watertight(*hull->lowerHull()));
    EXPECT_EQ(hull->upperHull()->subMeshCount(), whole.subMeshCount() + 1);
    // Every upper corner lies on the normal's side.
    for (Vector3 v : hull->upperHull()->vertices) EXPECT_GE(Vector3::Dot(v - c.point, c.normal), -1e-4f);
    for (Vector3 v : hull->lowerHull()->vertices) EXPECT_LE(Vector3::Dot(v - c.point, c.normal), 1e-4f);
  }
  // A cube cut across the middle: the halves hold half the volume each.
  auto half = MeshSlicer::SliceMesh(*Mesh::GetPrimitive(PrimitiveType::Cube), {}, {0, 1, 0});
  ASSERT_TRUE(half.has_value());
  EXPECT_NEAR(Volume(*half->upperHull()), 0.5f, 1e-5f);
}

TEST_F(MeshSlicing, NoCutForAPlaneThatMissesTouchesOrHasNoNormal) {
  const Mesh& cube = *Mesh::GetPrimitive(PrimitiveType::Cube);
  EXPECT_FALSE(MeshSlicer::SliceMesh(cube, {0, 2, 0}, {0, 1, 0}).has_value());     // above it
  EXPECT_FALSE(MeshSlicer::SliceMesh(cube, {0, 0.5f, 0}, {0, 1, 0}).has_value());  // along its top face
  EXPECT_FALSE(MeshSlicer::SliceMesh(cube, {}, Vector3::zero()).has_value());

  GameObject* bare = Create("Bare");
  EXPECT_FALSE(MeshSlicer::Slice(*bare, bare->transform().position(), {0, 1, 0}).has_value());
}

TEST_F(MeshSlicing, HullObjectsStandWhereTheOriginalStoodWithItsMaterialsAndTheCap) {
  Material* red = Material::Create("Standard", "Red");
  Material* inside = Material::Create("Standard", "Inside");
  GameObject* target = Create("Crate");
  target->transform().set_position({3, 1, 2});
  target->transform().set_rotation(Quaternion::Euler(0, 30, 0));
  target->transform().set_localScale({2, 1, 1});
  target->AddComponent<MeshFilter>()->primitive = PrimitiveType::Cube;
  target->AddComponent<MeshRenderer>()->sharedMaterials = {red};

  // A world plane through x = 3.5 on the crate's long axis (turned by 30 degrees): the cut runs off-centre.
  const Vector3 axis = target->transform().TransformDirection(Vector3::right());
  auto hull = MeshSlicer::Slice(*target, target->transform().position() + axis * 0.5f, axis, inside);
  ASSERT_TRUE(hull.has_value());
  GameObject* upper = hull->CreateUpperHull(*target);
  GameObject* lower = hull->CreateLowerHull(*target, inside);
  EXPECT_EQ(upper->name(), "Crate_UpperHull");
  EXPECT_EQ(lower->name(), "Crate_LowerHull");
  EXPECT_EQ(upper->layer(), 0);
  for (GameObject* h : {upper, lower}) {
    EXPECT_EQ(h->transform().position(), target->transform().position());
    EXPECT_EQ(h->transform().localScale(), target->transform().localScale());
    auto* r = h->GetComponent<MeshRenderer>();
    ASSERT_EQ(r->sharedMaterials.size(), 2u);
    EXPECT_EQ(r->sharedMaterials[0].get(), red);
    EXPECT_EQ(r->sharedMaterials[1].get(), inside);
  }
  // 0.5 world units along the axis scaled by 2 is local x = 0.25: the upper part keeps (0.5 - 0.25) of the unit
  // cube's local volume.
  EXPECT_NEAR(Volume(*hull->upperHull()), 0.25f, 1e-4f);
  const Bounds upperBox = upper->GetComponent<MeshRenderer>()->bounds();
  EXPECT_NEAR(upperBox.min().x,
              std::min((target->transform().TransformPoint({0.25f, 0, -0.5f})).x,
                       (target->transform().TransformPoint({0.25f, 0, 0.5f})).x),
              1e-3f);
}

}  // namespace
}  // namespace engine
