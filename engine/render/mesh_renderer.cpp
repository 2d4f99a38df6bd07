/*
 * Decides which materials and mesh a renderer draws with, finds its world box, and assembles
 * ready-made primitive objects. Materials start out shared; material() and materials() swap them
 * for copies, which the renderer tracks in owned_ so that later calls reuse them. DrawMaterials
 * makes no copies. The mesh comes from the MeshFilter on the same object, looked up at each call.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/detail/primitive_colliders.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Renderer)
ENGINE_REGISTER_COMPONENT(MeshFilter)
ENGINE_REGISTER_COMPONENT(MeshRenderer)

Material* Renderer::sharedMaterial() const {
  for (const auto& m : sharedMaterials)
    if (m) return m.get();
  return nullptr;
}

void Renderer::set_sharedMaterial(Material* m) {
  if (sharedMaterials.empty())
    sharedMaterials.emplace_back(m);
  else
    sharedMaterials[0] = m;
}

Material* Renderer::material() {
  materials();
  return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get();
}

std::vector<Material*> Renderer::materials() {
  if (sharedMaterials.empty()) sharedMaterials.emplace_back(Material::DefaultMaterial());
  // A slot holding a material this renderer did not copy itself (an asset, or one assigned in code) gets a copy.
  std::vector<Material*> out;
  // A copy replaces the shared material in its slot, and pointer identity with an entry of owned_
  // tells the two apart. An empty slot becomes a copy of the default material.
  for (auto& m : sharedMaterials) {
    bool own = false;
    for (const auto& o : owned_) own = own || (o && o.get() == m.get());
    if (!own) {
      m = Material::Instantiate(m ? *m : *Material::DefaultMaterial());
      owned_.emplace_back(m.get());
    }
    out.push_back(m.get());
  }
  return out;
}

std::vector<Material*> Renderer::DrawMaterials() const {
  std::vector<Material*> out;
  for (const auto& m : sharedMaterials)
    if (m) out.push_back(m.get());
  if (out.empty()) out.push_back(Material::DefaultMaterial());
  return out;
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3::zero()); }

Mesh* MeshFilter::mesh() const {
  if (Mesh* m = sharedMesh.get()) return m;
  return Mesh::GetPrimitive(primitive);
}

Mesh* MeshRenderer::mesh() const {
  auto* f = GetComponent<MeshFilter>();
  return f ? f->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = mesh();
  if (!m || m->vertices.empty()) return Renderer::bounds();
  Bounds local = m->bounds();
  const Matrix4x4& w = transform().localToWorldMatrix();
  // Starts at the centre so that the world origin is not drawn in, then takes in the local box's
  // eight corners. The bits of i pick the sides: i = 5 gives hi.x, lo.y, hi.z. Under rotation the
  // result can be larger than the mesh.
  Bounds out(w.MultiplyPoint(local.center), Vector3::zero());
  Vector3 lo = local.min(), hi = local.max();
  for (int i = 0; i < 8; ++i)
    out.Encapsulate(w.MultiplyPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}

GameObject* CreatePrimitive(PrimitiveType type, Transform* parent) {
  GameObject* go = GameObject::Create(ToString(type), parent);
  auto* filter = go->AddComponent<MeshFilter>();
  filter->primitive = type;
  auto* r = go->AddComponent<MeshRenderer>();
  r->sharedMaterials.emplace_back(Material::DefaultMaterial());
  render_detail::AddPrimitiveCollider(*go, type);
  return go;
}

}  // namespace engine
