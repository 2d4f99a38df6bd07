/*
 * Picks a physics collider by primitive type and adds it to the given object.
 */
#include "engine/render/detail/primitive_colliders.h"

#include "engine/physics/collider.h"

namespace engine::render_detail {

void AddPrimitiveCollider(GameObject& go, PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: go.AddComponent<BoxCollider>(); break;
    case PrimitiveType::Sphere: go.AddComponent<SphereCollider>(); break;
    // A cylinder shares the capsule's collider, so its ends collide as rounded, not flat.
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: go.AddComponent<CapsuleCollider>(); break;
    case PrimitiveType::Plane:
    case PrimitiveType::Quad: {
      // Flat shapes collide as their own triangles, as the primitives do elsewhere.
      Mesh* mesh = Mesh::GetPrimitive(type);
      go.AddComponent<MeshCollider>()->SetMesh(mesh->vertices, mesh->triangles);
      break;
    }
    // No shape means no collider, and the object is left as it was.
    case PrimitiveType::None: break;
  }
}

}  // namespace engine::render_detail
