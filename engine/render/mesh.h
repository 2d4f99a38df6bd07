// Meshes: triangle lists with normals and texture coordinates, loaded from content, made at run time, or one of the
// built-in primitives.
//
// Coordinates are left-handed (+z forward); a triangle faces the viewer when its corners run clockwise as seen
// from the front. Triangles may be split into sub-meshes, each drawn with the renderer's material of the same
// index. The arrays are plain fields: edit them in place or assign them; the renderer notices either change on the
// next frame. A mesh without normals gets them computed when drawn.
//
// Primitives (shared, read-only, sizes in world units): Cube 1 x 1 x 1, Sphere diameter 1, Capsule height 2 and
// diameter 1 along y, Cylinder height 2 and diameter 1 along y, Plane 10 x 10 in x-z facing up, Quad 1 x 1 in x-y
// facing -z (toward a camera that looks along +z). Spheres, capsules and cylinders small on screen are drawn with
// lighter stand-ins of the same shape; their data here is always the full mesh.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/math.h"

namespace engine {

namespace render_detail {
struct MeshGpu;
}

enum class PrimitiveType { None, Sphere, Capsule, Cylinder, Cube, Plane, Quad };
BOOST_DESCRIBE_ENUM(PrimitiveType, None, Sphere, Capsule, Cylinder, Cube, Plane, Quad)

/// The enumerator name of a primitive ("Cube").
std::string ToString(PrimitiveType type);

class Mesh : public Asset {
 public:
  Mesh();
  ~Mesh() override;

  /// @name Data (serialized; edited in place or assigned)
  ///@{
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;  ///< one per vertex, or empty to compute
  std::vector<Vector2> uv;       ///< one per vertex, or empty
  std::vector<int> triangles;    ///< three vertex indices per triangle: sub-mesh 0
  ///@}

  /// Built-in primitive mesh (shared for the process); null for PrimitiveType::None.
  static Mesh* GetPrimitive(PrimitiveType type);
  /// A mesh made in code, owned by the render module for the process (released by the world reset of tests).
  static Mesh* Create(const std::string& name = "Mesh");

  /// @name Sub-meshes
  ///@{
  int subMeshCount() const { return 1 + static_cast<int>(extraSubMeshes_.size()); }
  /// Sets the count; new sub-meshes start empty, removed ones are dropped.
  void set_subMeshCount(int count);
  /// Triangles of one sub-mesh (0 is `triangles`).
  const std::vector<int>& GetTriangles(int subMesh) const;
  void SetTriangles(const std::vector<int>& tris, int subMesh);
  ///@}

  /// Removes every vertex, normal, uv and triangle.
  void Clear();
  /// Replaces `normals` with area-weighted vertex normals of the triangles.
  void RecalculateNormals();
  /// Area-weighted vertex normals of the triangles, leaving the mesh as it is.
  std::vector<Vector3> ComputedNormals() const;
  /// Box around the vertices in local space (zero box when empty).
  Bounds bounds() const;
  /// True for the built-in primitives (never change them).
  bool readOnly() const { return readOnly_; }
  /// Checks the arrays: triangles in range and normals/uv sized 0 or like vertices; false with a reason.
  bool Validate(std::string& error) const;

  std::string TypeName() const override { return "Mesh"; }

  BOOST_DESCRIBE_CLASS(Mesh, (Asset), (vertices, normals, uv, triangles), (), ())

  /// @name Renderer side (internal)
  ///@{
  render_detail::MeshGpu* gpu() const { return gpu_.get(); }
  void set_gpu(std::unique_ptr<render_detail::MeshGpu> g) const;
  /// Hash of every array, to notice edits.
  std::uint64_t ContentHash() const;
  ///@}

 private:
  std::vector<std::vector<int>> extraSubMeshes_;
  bool readOnly_ = false;
  mutable std::unique_ptr<render_detail::MeshGpu> gpu_;

  friend struct MeshBuilder;
};

}  // namespace engine
