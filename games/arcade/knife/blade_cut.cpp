#include "games/arcade/knife/blade_cut.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace knife {

using engine::Vector3;

Vector3 BladeNormal(Vector3 start, Vector3 end, Vector3 velocity) {
  const Vector3 n = Vector3::Cross(end - start, velocity);
  return n.magnitude() > 1e-5f ? n.normalized() : Vector3::zero();
}

void SetUpHullBody(engine::GameObject& hull, float force, float radius) {
  auto* body = hull.AddComponent<engine::Rigidbody>();
  // The collider goes on before the push: the push is aimed at the centre of mass, which the collider places.
  auto* collider = hull.AddComponent<engine::MeshCollider>();
  collider->convex = true;
  if (auto* filter = hull.GetComponent<engine::MeshFilter>(); filter && filter->mesh()) {
    const engine::Mesh& mesh = *filter->mesh();
    std::vector<int> triangles;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      const auto& t = mesh.GetTriangles(s);
      triangles.insert(triangles.end(), t.begin(), t.end());
    }
    collider->SetMesh(mesh.vertices, std::move(triangles));
  }
  body->AddExplosionForce(force, hull.transform().position(), radius);
}

}  // namespace knife
