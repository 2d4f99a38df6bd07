// Scene drawing: every camera's pass over meshes (instanced, culled, lighter forms when small), outlines,
// transparent meshes, lines and particles.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/detail/gl_renderer_impl.h"
#include "engine/render/detail/level_of_detail.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"

namespace engine::render_detail {

namespace {

// Mesh vertex: position, normal, uv, normal averaged over coincident positions.
constexpr int kMeshStride = 11;

// Sums the normals of all vertices at the same position and normalizes the sum, so the outline
// shell stays joined where a hard edge has split a corner. Needs a normal for every vertex;
// EnsureMesh sees to that.
std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals) {
  struct Key {
    long long x, y, z;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<long long>()(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
    }
  };
  // Positions are compared on a grid of 0.0001 units, which absorbs rounding noise: 0.12341 and
  // 0.12344 both become 1234 and share one normal.
  auto key = [](Vector3 p) {
    return Key{std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
  };
  std::unordered_map<Key, Vector3, KeyHash> sum;
  for (std::size_t i = 0; i < vertices.size(); ++i) sum[key(vertices[i])] += normals[i];
  std::vector<Vector3> out(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) out[i] = sum[key(vertices[i])].normalized();
  return out;
}

// The sign of the determinant of the matrix's 3x3 part tells whether the winding flips. A scale of
// (-1, 1, 1) gives a negative value; (-1, -1, 1) gives a positive one, as two flips cancel out.
bool Mirrored(const Renderer& r) {
  const Matrix4x4& m = r.transform().localToWorldMatrix();
  float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
              m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
              m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
  return det < 0;
}

}  // namespace

// Returns the mesh's GPU copy, building or refreshing it when needed, or null when the mesh is
// invalid. Either answer is kept in frameMeshes, so the checks and the hash run at most once per
// mesh and frame.
MeshGpu* GlRenderer::Impl::EnsureMesh(const Mesh& mesh) {
  if (auto it = frameMeshes.find(&mesh); it != frameMeshes.end()) return it->second;
  MeshGpu* g = mesh.gpu();
  bool current = g && g->generation == ContextGeneration();
  // A read-only mesh is taken as unchanged, which saves hashing its content every frame.
  if (current && mesh.readOnly()) return frameMeshes[&mesh] = g;
  std::uint64_t hash = mesh.ContentHash();
  if (current && g->contentHash == hash) return frameMeshes[&mesh] = g;

  std::string error;
  if (!mesh.Validate(error)) {
    // The set of instance ids limits the message to one per mesh; without it a bad mesh would log
    // on every frame.
    if (badMeshes.insert(mesh.GetInstanceID()).second) Log::Error(error + "; it is not drawn");
    return frameMeshes[&mesh] = nullptr;
  }
  std::vector<Vector3> normals = mesh.normals;
  // Missing or mismatched normals are replaced by computed ones, so the loops below can index them
  // by vertex.
  if (normals.size() != mesh.vertices.size()) normals = mesh.ComputedNormals();
  std::vector<Vector3> smooth = SmoothNormals(mesh.vertices, normals);
  std::vector<float> data;
  data.reserve(mesh.vertices.size() * kMeshStride);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3& p = mesh.vertices[i];
    const Vector3& n = normals[i];
    const Vector3& sm = smooth[i];
    // A uv list shorter than the vertex list is allowed; the remaining vertices get a default uv.
    Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, sm.x, sm.y, sm.z});
  }
  // All submeshes share one index buffer. Each range holds its first index and its count:
  // submeshes of 6 and 12 indices become {0, 6} and {6, 12}.
  std::vector<unsigned> indices;
  std::vector<MeshGpu::Range> ranges;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tris = mesh.GetTriangles(s);
    ranges.push_back({static_cast<int>(indices.size()), static_cast<int>(tris.size())});
    for (int i : tris) indices.push_back(static_cast<unsigned>(i));
  }

  // Vertex array, buffers and layout are made only when there is no copy from this context. A mesh
  // whose content alone changed keeps its names and gets new data below.
  if (!current) {
    auto fresh = std::make_unique<MeshGpu>();
    fresh->generation = ContextGeneration();
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ebo);
    glBindVertexArray(fresh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ebo);
    glEnableVertexAttribArray(0);
    const GLsizei stride = kMeshStride * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    // The nine instance attributes, locations 4 to 12, advance once per instance. Their pointers
    // are left to DrawBatch, because they depend on where the batch starts.
    for (int a = kFirstInstanceAttrib; a <= kFirstInstanceAttrib + 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    mesh.set_gpu(std::move(fresh));
    g = mesh.gpu();
  }
  // The index buffer binding is part of the vertex array, so the array must be bound before the
  // index upload, or the data would go to another mesh's buffer.
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  g->subMeshes = std::move(ranges);
  g->contentHash = hash;
  Bounds b = mesh.bounds();
  g->centerX = b.center.x, g->centerY = b.center.y, g->centerZ = b.center.z;
  // The bounding sphere reaches the corners of the box: extents of (3, 4, 0) give a radius of 5.
  // Choose uses it for culling and for the size on screen.
  g->radius = b.extents.magnitude();
  return frameMeshes[&mesh] = g;
}

// Sets uniforms of the program in use, so meshProg must be bound first. The direction is negated
// because the shader takes the dot product with a vector towards the light. Without a main light,
// a white one at fixed angles stands in.
void GlRenderer::Impl::SetLighting() {
  Vector3 dir;
  Color col;
  if (Light* l = Light::mainLight()) {
    dir = -l->transform().forward();
    col = l->color * l->intensity;
  } else {
    dir = -(Quaternion::Euler(50, -30, 0) * Vector3::forward());
    col = Color::white();
  }
  Color amb = RenderSettings::ambientLight();
  glUniform3f(mu.lightDir, dir.x, dir.y, dir.z);
  glUniform3f(mu.lightColor, col.r, col.g, col.b);
  glUniform3f(mu.ambient, amb.r, amb.g, amb.b);
}

Instance GlRenderer::Impl::MakeInstance(const Renderer& r, Color color, Color emission, bool lit) {
  Instance in{};
  const Matrix4x4& model = r.transform().localToWorldMatrix();
  // Matrix4x4 is indexed column first, as ToGlm shows, so its 16 floats can be copied straight
  // into the four column attributes.
  std::memcpy(in.model, &model.m[0][0], sizeof in.model);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
  // of (2, 1, 1) multiplies a normal's x by 0.5. The shader normalizes the result.
  glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(ToGlm(model))));
  std::memcpy(in.normal, &n[0][0], sizeof in.normal);
  in.color[0] = color.r, in.color[1] = color.g, in.color[2] = color.b, in.color[3] = color.a;
  in.emissionLit[0] = emission.r, in.emissionLit[1] = emission.g, in.emissionLit[2] = emission.b;
  in.emissionLit[3] = lit ? 1.f : 0.f;
  return in;
}

// Reads viewProj and viewportH, so DrawCamera must set both for this camera first.
void GlRenderer::Impl::SetFrustum(const Camera& cam) {
  glm::mat4 m = glm::transpose(viewProj);  // rows of viewProj as columns
  // A point is inside when -w <= x <= w, and likewise for y and z, in clip space. Each bound is
  // the w row plus or minus one other row: left, right, bottom, top, near, far.
  planes[0] = m[3] + m[0];
  planes[1] = m[3] - m[0];
  planes[2] = m[3] + m[1];
  planes[3] = m[3] - m[1];
  planes[4] = m[3] + m[2];
  planes[5] = m[3] - m[2];
  // With unit normals, a plane's value at a point is its distance in world units, which Choose
  // compares with a radius.
  for (auto& p : planes) p /= glm::length(glm::vec3(p));
  orthographic = cam.orthographic;
  // Clip space is two units high, hence the half. With 1080 rows and a projection entry of 0.2,
  // one world unit covers 540 * 0.2 = 108 pixels.
  pixelsPerUnit = viewportH * 0.5f * cam.projectionMatrix().m[1][1];
}

MeshGpu* GlRenderer::Impl::Choose(const Renderer& r, const Mesh& mesh) {
  MeshGpu* gpu = EnsureMesh(mesh);
  if (!gpu) return nullptr;
  const Matrix4x4& m = r.transform().localToWorldMatrix();
  Vector3 c = m.MultiplyPoint({gpu->centerX, gpu->centerY, gpu->centerZ});
  // The largest axis scale keeps the sphere big enough under uneven scale. It may keep a mesh that
  // is just out of view but does not shrink the sphere below the mesh.
  float scale = 0;
  for (int col = 0; col < 3; ++col)
    scale = std::max(scale, std::sqrt(m.m[col][0] * m.m[col][0] + m.m[col][1] * m.m[col][1] +
                                      m.m[col][2] * m.m[col][2]));
  float radius = gpu->radius * scale;
  // The mesh is dropped only when its whole sphere lies outside one plane; a sphere that touches
  // the plane is kept.
  for (const auto& p : planes)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return nullptr;
  float depth = Vector3::Dot(c - camPos, camForward);
  // Perspective size shrinks with depth: radius 1 at 900 pixels per unit is 90 pixels at depth 10.
  // The lower limit on depth avoids dividing by zero or a negative number when the centre is at or
  // behind the camera, and gives a large size there.
  float pixels = orthographic ? radius * pixelsPerUnit : radius * pixelsPerUnit / std::max(depth, 1e-3f);
  const Mesh* lod = LevelOfDetail(mesh, pixels);
  // A lighter mesh has a GPU copy of its own, which may have a different number of submeshes, so
  // callers must count those of the returned copy.
  return lod == &mesh ? gpu : EnsureMesh(*lod);
}

// Uploads the instances of the whole pass at once. Batches refer to them by index, so the list
// must be complete and in its final order by now.
void GlRenderer::Impl::UploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
}

// Needs meshProg in use and the instances uploaded. It leaves the vertex array bound and the
// front-face setting changed, which DrawCamera resets afterwards.
void GlRenderer::Impl::DrawBatch(const Batch& b) {
  if (b.subMesh >= static_cast<int>(b.gpu->subMeshes.size()) || b.gpu->subMeshes[b.subMesh].count == 0) return;
  glBindVertexArray(b.gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // GL 3.3 has no base-instance draw, so the start of the batch goes into the attribute pointers.
  // An Instance is 33 floats, or 132 bytes, so a batch with first = 3 reads from byte 396.
  auto at = [&](std::size_t offset) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.first) * sizeof(Instance) + offset);
  };
  const GLsizei stride = sizeof(Instance);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(kFirstInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + c * 4 * sizeof(float)));
  for (int c = 0; c < 3; ++c)
    glVertexAttribPointer(kFirstInstanceAttrib + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normal) + c * 3 * sizeof(float)));
  glVertexAttribPointer(kFirstInstanceAttrib + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(kFirstInstanceAttrib + 8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emissionLit)));
  glUniform1f(mu.outline, b.outline);
  // Front faces are normally clockwise. A mirrored transform reverses that on screen, and without
  // the switch culling would remove the wrong side.
  glFrontFace(b.mirrored ? GL_CCW : GL_CW);
  const auto& range = b.gpu->subMeshes[b.subMesh];
  glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(unsigned)),
                          b.count);
}

void GlRenderer::Impl::Sky(const Camera& cam) {
  // A soft vertical gradient behind everything.
  glm::mat4 saved = viewProj;
  // With an identity matrix the corners below are clip coordinates, so the two triangles fill the
  // camera's viewport whatever its pose.
  viewProj = glm::mat4(1);
  // With the depth test off GL writes no depth either, so the scene draws over the sky.
  glDisable(GL_DEPTH_TEST);
  Begin(kPlain, 0);
  Color top(0.38f, 0.56f, 0.82f, 1), bottom(0.78f, 0.84f, 0.90f, 1);
  Push({-1, -1, 0}, bottom, 0, 0);
  Push({-1, 1, 0}, top, 0, 0);
  Push({1, 1, 0}, top, 0, 0);
  Push({-1, -1, 0}, bottom, 0, 0);
  Push({1, 1, 0}, top, 0, 0);
  Push({1, -1, 0}, bottom, 0, 0);
  // Flush uses the current viewProj, so the sky has to be drawn before the saved matrix returns.
  Flush();
  glEnable(GL_DEPTH_TEST);
  viewProj = saved;
}

// Builds a flat ribbon that turns towards the camera. Neighbouring segments share their edge
// points, so there are no gaps at bends.
void GlRenderer::Impl::DrawLine(const LineRenderer& line) {
  std::vector<Vector3> pts = line.WorldPositions();
  if (pts.size() < 2) return;
  // Repeating the first point closes the loop with one more segment. The repeated point takes the
  // end width and end colour.
  if (line.loop) pts.push_back(pts.front());
  Color tint = Color::white();
  if (const Material* m = line.sharedMaterial()) tint = m->DrawColor();
  Begin(kPlain, 0);
  const std::size_t n = pts.size();
  std::vector<Vector3> left(n), right(n);
  std::vector<Color> cols(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Width and colour follow the point's index, not its distance along the line: the second of
    // five points is at 0.25 however long its segment is. At least two points remain here, so the
    // divisor is not zero.
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // Inner points use the direction between both neighbours; the first and last use their single
    // segment.
    Vector3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    Vector3 side = Vector3::Cross(tangent, pts[i] - camPos).normalized();
    // A tangent pointing straight at the camera, or of zero length, has no side direction, so the
    // camera's right axis is used.
    if (side.sqrMagnitude() == 0) side = camRight;
    float w = Mathf::Lerp(line.startWidth, line.endWidth, t) * line.widthMultiplier * 0.5f;
    left[i] = pts[i] - side * w;
    right[i] = pts[i] + side * w;
    cols[i] = Mul(Color::Lerp(line.startColor, line.endColor, t), tint);
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    Push(left[i], cols[i], 0, 0);
    Push(left[i + 1], cols[i + 1], 0, 0);
    Push(right[i + 1], cols[i + 1], 0, 0);
    Push(left[i], cols[i], 0, 0);
    Push(right[i + 1], cols[i + 1], 0, 0);
    Push(right[i], cols[i], 0, 0);
  }
}

void GlRenderer::Impl::DrawParticles(const ParticleSystem& ps) {
  if (ps.particles().empty()) return;
  Color tint = Color::white();
  if (const Material* m = ps.sharedMaterial()) tint = m->DrawColor();
  const bool local = ps.simulationSpace == ParticleSystemSimulationSpace::Local;
  const Matrix4x4& m = ps.transform().localToWorldMatrix();
  Begin(kDisc, 0);
  for (const auto& p : ps.particles()) {
    // Only the position goes through the transform in local space; the particle's size stays in
    // world units.
    Vector3 c = local ? m.MultiplyPoint(p.position) : p.position;
    Color col = Mul(p.color, tint);
    // Fades linearly with age: at 1.5 of a lifetime of 2 a quarter of the alpha is left.
    if (ps.fadeOut) col.a *= 1 - Mathf::Clamp01(p.age / p.lifetime);
    float h = p.size * 0.5f;
    if (ps.renderMode == ParticleSystemRenderMode::Cube) {
      // Small axis-aligned cubes: three visible faces are enough for a speck.
      for (int axis = 0; axis < 3; ++axis) {
        Vector3 n = axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward();
        // Of each pair of opposite faces, the one turned to the camera is drawn.
        if (Vector3::Dot(n, camPos - c) < 0) n = -n;
        Vector3 u = axis == 0 ? Vector3::up() : axis == 1 ? Vector3::forward() : Vector3::right();
        Vector3 v = Vector3::Cross(n, u);
        // Faces across the y axis keep full brightness and the others get 0.75, which makes the
        // cube's shape readable without lighting. Alpha is restored next so that shading does not
        // alter the fade.
        Color shaded = col * (0.75f + 0.25f * static_cast<float>(axis == 1));
        shaded.a = col.a;
        // Switches from the disc mode set above. Only the first face causes a change; later calls
        // find the mode already plain and keep one batch.
        Begin(kPlain, 0);
        Vector3 f = c + n * h;
        Quad(f - u * h - v * h, f + u * h - v * h, f + u * h + v * h, f - u * h + v * h, shaded, {0, 0}, {1, 1});
      }
      continue;
    }
    Vector3 r = camRight * h, u = camUp * h;
    Quad(c - r - u, c - r + u, c + r + u, c + r - u, col, {0, 0}, {1, 1});
  }
}

// One camera's pass: clear, sort renderers into lists, upload all mesh instances, then draw opaque
// meshes, outlines, transparent meshes and finally dynamic geometry. Each step relies on the depth
// and blend state left by the one before.
void GlRenderer::Impl::DrawCamera(Camera& cam, const std::vector<Renderer*>& renderers,
                                  const std::vector<Outline*>& outlines, const std::vector<UiDrawItem>& ui) {
  Rect pr = cam.pixelRect();
  int x = static_cast<int>(std::lround(pr.x)), y = static_cast<int>(std::lround(pr.y));
  int w = static_cast<int>(std::lround(pr.width)), h = static_cast<int>(std::lround(pr.height));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  viewportW = static_cast<float>(w);
  viewportH = static_cast<float>(h);
  // glClear ignores the viewport but obeys the scissor box, which keeps this camera from wiping
  // the rectangles of others.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // glClear also obeys the depth mask; with it off, the depth buffer would keep its old values.
  glDepthMask(GL_TRUE);
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClearFlags::Skybox) {
    // The sky covers every pixel of the rectangle, so clearing the colour would be wasted work.
    glClear(GL_DEPTH_BUFFER_BIT);
    Sky(cam);
  } else if (cam.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  viewProj = ToGlm(cam.projectionMatrix()) * ToGlm(cam.worldToCameraMatrix());
  camPos = cam.transform().position();
  camRight = cam.transform().right();
  camUp = cam.transform().up();
  camForward = cam.transform().forward();
  LayerMask mask = cam.cullingMask;
  SetFrustum(cam);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  // Opaque meshes grouped by mesh into instanced batches; outline shells; transparent meshes far to near.
  struct Pending {
    const Renderer* r;
    MeshGpu* gpu;
    int subMesh;
    const Material* mat;
    float distance;
  };
  std::vector<Pending> transparent;
  std::vector<const Renderer*> others;
  struct Key {
    MeshGpu* gpu;
    int subMesh;
    bool mirrored;
    bool operator==(const Key&) const = default;
  };
  std::vector<std::pair<Key, Instance>> opaque;
  for (Renderer* r : renderers) {
    if (!mask.Contains(r->gameObject().layer())) continue;
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr) {
      others.push_back(r);
      continue;
    }
    Mesh* mesh = mr->mesh();
    if (!mesh) continue;
    MeshGpu* gpu = Choose(*mr, *mesh);
    if (!gpu) continue;
    std::vector<Material*> mats = mr->DrawMaterials();
    for (int s = 0; s < static_cast<int>(gpu->subMeshes.size()); ++s) {
      // Submeshes beyond the material list reuse its last entry: with two materials, four
      // submeshes take 0, 1, 1, 1. The list must hold at least one material.
      const Material* mat = mats[std::min<std::size_t>(s, mats.size() - 1)];
      const Shader* sh = mat->GetShader();
      if (sh->transparent()) {
        // Depth along the view axis, measured at the transform's position rather than the mesh's
        // centre.
        float d = Vector3::Dot(mr->transform().position() - camPos, camForward);
        transparent.push_back({mr, gpu, s, mat, d});
        continue;
      }
      Color c = mat->DrawColor();
      c.a = 1;
      opaque.push_back({{gpu, s, Mirrored(*mr)},
                        MakeInstance(*mr, c, mat->DrawEmission(), sh->lighting() == Shader::Lighting::Lit)});
    }
  }
  // Puts equal keys next to each other so that they can share a batch. The pointer order itself
  // has no meaning; the depth test settles what is visible.
  std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) {
    if (a.first.gpu != b.first.gpu) return a.first.gpu < b.first.gpu;
    if (a.first.subMesh != b.first.subMesh) return a.first.subMesh < b.first.subMesh;
    return a.first.mirrored < b.first.mirrored;
  });
  instances.clear();
  std::vector<Batch> opaqueBatches, outlineBatches, transparentBatches;
  Key last{nullptr, -1, false};
  for (const auto& [key, inst] : opaque) {
    // A change of key opens a new batch at the current instance index. Keys A, A, B give batches
    // with first 0, count 2 and first 2, count 1.
    if (opaqueBatches.empty() || !(key == last))
      opaqueBatches.push_back({key.gpu, key.subMesh, static_cast<int>(instances.size()), 0, 0, key.mirrored});
    last = key;
    instances.push_back(inst);
    ++opaqueBatches.back().count;
  }
  for (Outline* o : outlines) {
    if (o->OutlineWidth <= 0) continue;
    for (MeshRenderer* mr : o->gameObject().GetComponentsInChildren<MeshRenderer>()) {
      if (!mr->enabled() || !mask.Contains(mr->gameObject().layer())) continue;
      Mesh* mesh = mr->mesh();
      MeshGpu* gpu = mesh ? Choose(*mr, *mesh) : nullptr;
      if (!gpu) continue;
      for (int s = 0; s < static_cast<int>(gpu->subMeshes.size()); ++s) {
        // Each shell is a batch of its own because the width is a uniform, set once per draw.
        outlineBatches.push_back({gpu, s, static_cast<int>(instances.size()), 1, o->OutlineWidth, Mirrored(*mr)});
        instances.push_back(MakeInstance(*mr, o->OutlineColor, Color(0, 0, 0, 0), false));
      }
    }
  }
  // Sorting order comes first and distance only decides within it, far to near, as blending needs.
  // The order must survive drawing, so these are not merged into larger batches.
  std::stable_sort(transparent.begin(), transparent.end(), [](const Pending& a, const Pending& b) {
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.distance > b.distance;
  });
  for (const auto& p : transparent) {
    transparentBatches.push_back({p.gpu, p.subMesh, static_cast<int>(instances.size()), 1, 0, Mirrored(*p.r)});
    const Shader* sh = p.mat->GetShader();
    instances.push_back(
        MakeInstance(*p.r, p.mat->DrawColor(), p.mat->DrawEmission(), sh->lighting() == Shader::Lighting::Lit));
  }

  if (!instances.empty()) {
    glUseProgram(meshProg);
    glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform2f(mu.viewport, viewportW, viewportH);
    SetLighting();
    UploadInstances();
    for (const Batch& b : opaqueBatches) DrawBatch(b);
    // Outline shells: the back faces of each mesh pushed out along its normals, behind the mesh itself.
    glCullFace(GL_FRONT);
    for (const Batch& b : outlineBatches) DrawBatch(b);
    glCullFace(GL_BACK);
  }

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not cut
  // out what is drawn after them. This also holds for the lines, particles and text below.
  glDepthMask(GL_FALSE);
  // Relies on the program and uniforms set above. If that block was skipped there were no
  // instances, so this list is empty too.
  for (const Batch& b : transparentBatches) DrawBatch(b);
  glBindVertexArray(0);
  glFrontFace(GL_CW);

  // Lines, particles and world text: camera-facing geometry, seen from both sides.
  glDisable(GL_CULL_FACE);
  for (const Renderer* r : others) {
    if (auto* line = dynamic_cast<const LineRenderer*>(r))
      DrawLine(*line);
    else if (auto* ps = dynamic_cast<const ParticleSystem*>(r))
      DrawParticles(*ps);
    else if (auto* text = dynamic_cast<const TextMesh*>(r))
      DrawTextMesh(*text);
  }
  for (const auto& item : ui)
    if (item.worldSpace) DrawUiItem(item);
  // The last dynamic batch must be drawn while this camera's matrix and the blend and depth state
  // are still set.
  Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine::render_detail
