// Renderers: what draws an object. `Renderer` is the common base (materials, on/off); `MeshRenderer` draws the mesh
// of the object's `MeshFilter`. Line, particle and text renderers derive from the same base, so "every renderer
// below an object" includes them.
//
// Materials: `sharedMaterials` are the assets the renderer draws with (material i draws sub-mesh i; the last one
// serves any further sub-meshes). `material()` gives the renderer its own copies on first use and answers the
// first one, so a colour change touches this renderer only; `sharedMaterial()` answers the asset (or the copy once
// made). A renderer without materials draws the white default material.
//
// In content: {"type": "MeshFilter", "primitive": "Cube"} or {"type": "MeshFilter", "sharedMesh": "meshes/x.json"},
// {"type": "MeshRenderer", "sharedMaterials": ["materials/red.json"]}.
#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  /// @name Serialized fields
  ///@{
  std::vector<Ref<Material>> sharedMaterials;
  int sortingOrder = 0;  ///< among transparent objects, higher draws later
  ///@}

  /// @name Materials
  ///@{
  /// The first shared material (null when none).
  Material* sharedMaterial() const;
  void set_sharedMaterial(Material* m);
  /// This renderer's own copy of its first material (made on first use; of the default material when none).
  Material* material();
  /// Makes `m` the first material (the next material() call copies it unless this renderer made it).
  void set_material(Material* m) { set_sharedMaterial(m); }
  /// Own copies of every material (made on first use).
  std::vector<Material*> materials();
  /// The materials as drawn (null entries skipped; the default material when none).
  std::vector<Material*> DrawMaterials() const;
  ///@}

  /// World-space box around what it draws (zero box at the object's position when it draws nothing).
  virtual Bounds bounds() const;
  /// Whether it will be drawn: enabled, its object active.
  bool isVisible() const { return isActiveAndEnabled(); }

  BOOST_DESCRIBE_CLASS(Renderer, (Component), (sharedMaterials, sortingOrder), (), ())

 private:
  std::vector<Ref<Material>> owned_;  // copies this renderer made for itself
};

class MeshFilter final : public Component {
 public:
  /// @name Serialized fields
  ///@{
  PrimitiveType primitive = PrimitiveType::None;  ///< a built-in mesh, used when `sharedMesh` is unset
  Ref<Mesh> sharedMesh;
  ///@}

  /// The mesh drawn: `sharedMesh`, else the primitive, else null.
  Mesh* mesh() const;
  void set_mesh(Mesh* m) { sharedMesh = m; }

  std::string TypeName() const override { return "MeshFilter"; }
  BOOST_DESCRIBE_CLASS(MeshFilter, (Component), (primitive, sharedMesh), (), ())
};

class MeshRenderer final : public Renderer {
 public:
  /// The mesh of the object's MeshFilter, or null.
  Mesh* mesh() const;
  Bounds bounds() const override;

  std::string TypeName() const override { return "MeshRenderer"; }
  BOOST_DESCRIBE_CLASS(MeshRenderer, (Renderer), (), (), ())
};

/// Makes an active object named after the primitive ("Cube") in the active scene, with a MeshFilter of the
/// primitive, a MeshRenderer of the default material and, as the games expect of primitives, a matching collider
/// (box for cube, sphere, capsule for capsule and cylinder, a thin box for plane and quad).
GameObject* CreatePrimitive(PrimitiveType type, Transform* parent = nullptr);

}  // namespace engine
