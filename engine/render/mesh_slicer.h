// The mesh slicer: cuts an object's mesh in two along a world plane and builds the two halves as new objects.
//
// Rules:
//   - The mesh cut is the one of the object's own MeshFilter. No cut (std::nullopt) when the object has no mesh,
//     the plane's normal is zero, or every vertex lies on one side of the plane (a plane that only touches the
//     mesh does not cut it).
//   - The upper hull is the part on the side the normal points to, the lower hull the other part. Triangles that
//     cross the plane are split; the new corners interpolate position, normal and texture coordinate along the
//     cut edge. Each hull keeps the original sub-meshes (so the original materials) and gets one extra sub-mesh,
//     the cap that closes its cross-section, a fan per closed loop of the cut (exact for convex sections).
//   - The hulls are in the object's local frame: a hull object placed at the object's world position, rotation and
//     scale covers exactly its part of the original.
//   - The slicer creates objects only when asked (CreateUpperHull / CreateLowerHull): at the scene root, named
//     "<object>_UpperHull" / "<object>_LowerHull", on the default layer and untagged, with a MeshFilter and a
//     MeshRenderer drawing the original's materials and the cap material. The original is left as it is.
//   - The hull meshes belong to the render module for the process (Mesh::Create).
#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

/// The answer of a cut: the two hull meshes and what a hull object is made from.
class SlicedHull {
 public:
  /// The part on the normal's side; its last sub-mesh is the cap.
  Mesh* upperHull() const { return upper_; }
  /// The part on the other side; its last sub-mesh is the cap.
  Mesh* lowerHull() const { return lower_; }

  /// A new object showing the upper hull where `original` stands; the cap drawn with `crossSection` (else the
  /// material given to the cut).
  GameObject* CreateUpperHull(const GameObject& original, Material* crossSection = nullptr) const;
  /// The same for the lower hull.
  GameObject* CreateLowerHull(const GameObject& original, Material* crossSection = nullptr) const;

 private:
  friend class MeshSlicer;
  GameObject* CreateHull(const GameObject& original, Mesh* mesh, const char* suffix, Material* crossSection) const;

  Mesh* upper_ = nullptr;
  Mesh* lower_ = nullptr;
  Ref<Material> crossSection_;
};

class MeshSlicer {
 public:
  /// Cuts the mesh of `target` by the world plane through `planePoint` with normal `planeNormal`; the caps will be
  /// drawn with `crossSection` unless the hull creation names another. None when the plane does not cut it.
  static std::optional<SlicedHull> Slice(const GameObject& target, Vector3 planePoint, Vector3 planeNormal,
                                         Material* crossSection = nullptr);
  /// Cuts a mesh given in its own frame by a plane in the same frame (the work behind Slice).
  static std::optional<SlicedHull> SliceMesh(const Mesh& mesh, Vector3 planePoint, Vector3 planeNormal,
                                             const std::string& name = "Mesh");
};

}  // namespace engine
