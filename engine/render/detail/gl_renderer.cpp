#include "engine/render/detail/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/glm.hpp>
#include <unordered_map>
#include <unordered_set>

#include <stb_image.h>

#include "engine/content/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/detail/font_atlas.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/gpu_resources.h"
#include "engine/render/detail/level_of_detail.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui_draw.h"

namespace engine::render_detail {

namespace {

std::uint64_t generation = 1;
bool alive = false;

// Lighting is worked out per vertex: the software rasteriser pays per interpolated value and per fragment, and
// the games' simple shapes look the same either way.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec3 aSmooth;
// Per instance: model matrix, normal matrix, colour, emission and the lit flag.
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmissionLit;
uniform mat4 uViewProj;
uniform float uOutline;
uniform vec2 uViewport;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 clip = uViewProj * (model * vec4(aPos, 1.0));
  vec4 c = iColor;
  if (uOutline > 0.0) {
    // Normals averaged over coincident corners keep the pushed-out shell closed at hard edges.
    vec3 sm = mat3(iNormal0, iNormal1, iNormal2) * aSmooth;
    vec2 d = (uViewProj * vec4(sm, 0.0)).xy;
    float dl = length(d);
    if (dl > 1e-6) clip.xy += d / dl * uOutline * 2.0 / uViewport * clip.w;
  } else if (iEmissionLit.w > 0.5) {
    vec3 n = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    float len = length(n);
    float d = len > 1e-8 ? max(dot(n / len, uLightDir), 0.0) : 0.0;
    c.rgb = c.rgb * (uAmbient + uLightColor * d) + iEmissionLit.rgb;
  }
  vColor = c;
  gl_Position = clip;
}
)";

const char* kMeshFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kDynVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kDynFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform int uMode;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uMode == 1) {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.55, 1.0, r);
  } else if (uMode == 2) {
    c.a *= texture(uTex, vUv).r;
  } else if (uMode == 3) {
    c *= texture(uTex, vUv);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Mesh vertex: position, normal, uv, normal averaged over coincident positions.
constexpr int kMeshStride = 11;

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
  auto key = [](Vector3 p) {
    return Key{std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
  };
  std::unordered_map<Key, Vector3, KeyHash> sum;
  for (std::size_t i = 0; i < vertices.size(); ++i) sum[key(vertices[i])] += normals[i];
  std::vector<Vector3> out(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) out[i] = sum[key(vertices[i])].normalized();
  return out;
}

enum DynMode { kPlain = 0, kDisc = 1, kGlyphs = 2, kSprite = 3 };

struct DynVertex {
  float x, y, z;
  float r, g, b, a;
  float u, v;
};

GLuint Compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

glm::mat4 ToGlm(const Matrix4x4& m) {
  glm::mat4 g;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) g[c][r] = m.m[c][r];
  return g;
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Per-instance data of the mesh program (locations 4..12).
struct Instance {
  float model[16];
  float normal[9];
  float color[4];
  float emissionLit[4];
};
constexpr int kFirstInstanceAttrib = 4;

bool Mirrored(const Renderer& r) {
  const Matrix4x4& m = r.transform().localToWorldMatrix();
  float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
              m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
              m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
  return det < 0;
}

struct Sprite {
  GLuint tex = 0;
  int width = 0, height = 0;
};

}  // namespace

std::uint64_t ContextGeneration() { return generation; }
bool ContextAlive() { return alive; }
void SetContextAlive(bool on) {
  alive = on;
  ++generation;
}

MeshGpu::~MeshGpu() {
  if (!alive || generation != render_detail::generation) return;
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ebo) glDeleteBuffers(1, &ebo);
}

struct GlRenderer::Impl {
  bool ready = false;
  GLuint meshProg = 0, dynProg = 0;
  struct {
    GLint viewProj, outline, viewport, lightDir, lightColor, ambient;
  } mu{};
  GLuint instanceVbo = 0;
  struct {
    GLint viewProj, mode, tex;
  } du{};
  GLuint dynVao = 0, dynVbo = 0;
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int fbW = 0, fbH = 0;
  bool haveFrame = false;
  GLuint atlasTex = 0;
  std::uint64_t atlasVersion = 0;
  std::unordered_map<std::string, Sprite> sprites;
  std::unordered_set<std::uint64_t> badMeshes;

  // Per frame
  std::unordered_map<const Mesh*, MeshGpu*> frameMeshes;
  std::vector<DynVertex> dyn;
  int dynMode = kPlain;
  GLuint dynTex = 0;
  glm::mat4 viewProj{1};
  Vector3 camPos, camRight, camUp, camForward;
  float viewportW = 1, viewportH = 1;

  bool Init(std::string& error);
  void Shutdown();
  bool EnsureFramebuffer(int w, int h);
  MeshGpu* EnsureMesh(const Mesh& mesh);
  void Frame();
  void DrawCamera(Camera& cam, const std::vector<Renderer*>& renderers, const std::vector<Outline*>& outlines,
                  const std::vector<UiDrawItem>& ui);
  void SetLighting();
  // Mesh draws of one camera pass: instances gathered first, uploaded once, then drawn batch by batch.
  struct Batch {
    MeshGpu* gpu;
    int subMesh;
    int first;  // first instance
    int count;
    float outline;  // pixels; 0 for a plain draw
    bool mirrored;  // negative scale: the winding seen from the front is reversed
  };
  std::vector<Instance> instances;
  static Instance MakeInstance(const Renderer& r, Color color, Color emission, bool lit);
  // View planes of the current camera (a x + b y + c z + d >= 0 inside), and its pixels per world unit at depth 1.
  glm::vec4 planes[6];
  float pixelsPerUnit = 1;
  bool orthographic = false;
  void SetFrustum(const Camera& cam);
  /// The GPU mesh to draw a renderer's mesh with (a lighter one when small on screen); null when off screen.
  MeshGpu* Choose(const Renderer& r, const Mesh& mesh);
  void UploadInstances();
  void DrawBatch(const Batch& b);
  void Sky(const Camera& cam);

  // Dynamic geometry
  void Begin(int mode, GLuint tex);
  void Push(Vector3 p, Color c, float u, float v) { dyn.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v}); }
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color col, Vector2 uvA, Vector2 uvC);
  void Flush();
  void DrawLine(const LineRenderer& line);
  void DrawParticles(const ParticleSystem& ps);
  void DrawTextBlock(const TextLayout& layout, Vector3 origin, Vector3 ex, Vector3 ey, Color color);
  void DrawTextMesh(const TextMesh& t);
  void DrawUiItem(const UiDrawItem& item);
  void UploadAtlas();
  Sprite* FindSprite(const std::string& name);
};

bool GlRenderer::Impl::Init(std::string& error) {
  meshProg = Link(kMeshVs, kMeshFs, error);
  if (!meshProg) return false;
  dynProg = Link(kDynVs, kDynFs, error);
  if (!dynProg) return false;
  mu.viewProj = glGetUniformLocation(meshProg, "uViewProj");
  mu.outline = glGetUniformLocation(meshProg, "uOutline");
  mu.viewport = glGetUniformLocation(meshProg, "uViewport");
  mu.lightDir = glGetUniformLocation(meshProg, "uLightDir");
  mu.lightColor = glGetUniformLocation(meshProg, "uLightColor");
  mu.ambient = glGetUniformLocation(meshProg, "uAmbient");
  du.viewProj = glGetUniformLocation(dynProg, "uViewProj");
  du.mode = glGetUniformLocation(dynProg, "uMode");
  du.tex = glGetUniformLocation(dynProg, "uTex");

  glGenBuffers(1, &instanceVbo);
  glGenVertexArrays(1, &dynVao);
  glGenBuffers(1, &dynVbo);
  glBindVertexArray(dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(7 * sizeof(float)));
  glBindVertexArray(0);

  glGenTextures(1, &atlasTex);
  atlasVersion = 0;
  ready = true;
  return true;
}

void GlRenderer::Impl::Shutdown() {
  if (!ready) return;
  if (meshProg) glDeleteProgram(meshProg);
  if (dynProg) glDeleteProgram(dynProg);
  if (dynVao) glDeleteVertexArrays(1, &dynVao);
  if (dynVbo) glDeleteBuffers(1, &dynVbo);
  if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (colorRb) glDeleteRenderbuffers(1, &colorRb);
  if (depthRb) glDeleteRenderbuffers(1, &depthRb);
  if (atlasTex) glDeleteTextures(1, &atlasTex);
  for (auto& [name, s] : sprites)
    if (s.tex) glDeleteTextures(1, &s.tex);
  *this = Impl();
}

bool GlRenderer::Impl::EnsureFramebuffer(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  if (fbo && w == fbW && h == fbH) return true;
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorRb);
    glGenRenderbuffers(1, &depthRb);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("The offscreen framebuffer is incomplete (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    return false;
  }
  fbW = w;
  fbH = h;
  haveFrame = false;
  return true;
}

MeshGpu* GlRenderer::Impl::EnsureMesh(const Mesh& mesh) {
  if (auto it = frameMeshes.find(&mesh); it != frameMeshes.end()) return it->second;
  MeshGpu* g = mesh.gpu();
  bool current = g && g->generation == generation;
  if (current && mesh.readOnly()) return frameMeshes[&mesh] = g;
  std::uint64_t hash = mesh.ContentHash();
  if (current && g->contentHash == hash) return frameMeshes[&mesh] = g;

  std::string error;
  if (!mesh.Validate(error)) {
    if (badMeshes.insert(mesh.GetInstanceID()).second) Log::Error(error + "; it is not drawn");
    return frameMeshes[&mesh] = nullptr;
  }
  std::vector<Vector3> normals = mesh.normals;
  if (normals.size() != mesh.vertices.size()) {
    Mesh tmp;
    tmp.vertices = mesh.vertices;
    for (int s = 0; s < mesh.subMeshCount(); ++s) tmp.SetTriangles(mesh.GetTriangles(s), s);
    tmp.RecalculateNormals();
    normals = tmp.normals;
  }
  std::vector<Vector3> smooth = SmoothNormals(mesh.vertices, normals);
  std::vector<float> data;
  data.reserve(mesh.vertices.size() * kMeshStride);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3& p = mesh.vertices[i];
    const Vector3& n = normals[i];
    const Vector3& sm = smooth[i];
    Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, sm.x, sm.y, sm.z});
  }
  std::vector<unsigned> indices;
  std::vector<MeshGpu::Range> ranges;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tris = mesh.GetTriangles(s);
    ranges.push_back({static_cast<int>(indices.size()), static_cast<int>(tris.size())});
    for (int i : tris) indices.push_back(static_cast<unsigned>(i));
  }

  if (!current) {
    auto fresh = std::make_unique<MeshGpu>();
    fresh->generation = generation;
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
    for (int a = kFirstInstanceAttrib; a <= kFirstInstanceAttrib + 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    mesh.set_gpu(std::move(fresh));
    g = mesh.gpu();
  }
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
  g->radius = b.extents.magnitude();
  return frameMeshes[&mesh] = g;
}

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
  std::memcpy(in.model, &model.m[0][0], sizeof in.model);
  glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(ToGlm(model))));
  std::memcpy(in.normal, &n[0][0], sizeof in.normal);
  in.color[0] = color.r, in.color[1] = color.g, in.color[2] = color.b, in.color[3] = color.a;
  in.emissionLit[0] = emission.r, in.emissionLit[1] = emission.g, in.emissionLit[2] = emission.b;
  in.emissionLit[3] = lit ? 1.f : 0.f;
  return in;
}

void GlRenderer::Impl::SetFrustum(const Camera& cam) {
  glm::mat4 m = glm::transpose(viewProj);  // rows of viewProj as columns
  planes[0] = m[3] + m[0];
  planes[1] = m[3] - m[0];
  planes[2] = m[3] + m[1];
  planes[3] = m[3] - m[1];
  planes[4] = m[3] + m[2];
  planes[5] = m[3] - m[2];
  for (auto& p : planes) p /= glm::length(glm::vec3(p));
  orthographic = cam.orthographic;
  pixelsPerUnit = viewportH * 0.5f * cam.projectionMatrix().m[1][1];
}

MeshGpu* GlRenderer::Impl::Choose(const Renderer& r, const Mesh& mesh) {
  MeshGpu* gpu = EnsureMesh(mesh);
  if (!gpu) return nullptr;
  const Matrix4x4& m = r.transform().localToWorldMatrix();
  Vector3 c = m.MultiplyPoint({gpu->centerX, gpu->centerY, gpu->centerZ});
  float scale = 0;
  for (int col = 0; col < 3; ++col)
    scale = std::max(scale, std::sqrt(m.m[col][0] * m.m[col][0] + m.m[col][1] * m.m[col][1] +
                                      m.m[col][2] * m.m[col][2]));
  float radius = gpu->radius * scale;
  for (const auto& p : planes)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return nullptr;
  float depth = Vector3::Dot(c - camPos, camForward);
  float pixels = orthographic ? radius * pixelsPerUnit : radius * pixelsPerUnit / std::max(depth, 1e-3f);
  const Mesh* lod = LevelOfDetail(mesh, pixels);
  return lod == &mesh ? gpu : EnsureMesh(*lod);
}

void GlRenderer::Impl::UploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
}

void GlRenderer::Impl::DrawBatch(const Batch& b) {
  if (b.subMesh >= static_cast<int>(b.gpu->subMeshes.size()) || b.gpu->subMeshes[b.subMesh].count == 0) return;
  glBindVertexArray(b.gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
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
  glFrontFace(b.mirrored ? GL_CCW : GL_CW);
  const auto& range = b.gpu->subMeshes[b.subMesh];
  glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(unsigned)),
                          b.count);
}

void GlRenderer::Impl::Begin(int mode, GLuint tex) {
  if (mode != dynMode || tex != dynTex) Flush();
  dynMode = mode;
  dynTex = tex;
}

void GlRenderer::Impl::Flush() {
  if (dyn.empty()) return;
  glUseProgram(dynProg);
  glUniformMatrix4fv(du.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  glUniform1i(du.mode, dynMode);
  glUniform1i(du.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, dynTex);
  glBindVertexArray(dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dyn.size() * sizeof(DynVertex)), dyn.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dyn.size()));
  glBindVertexArray(0);
  dyn.clear();
}

void GlRenderer::Impl::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color col, Vector2 uvA, Vector2 uvC) {
  // a bottom-left, b top-left, c top-right, d bottom-right
  Push(a, col, uvA.x, uvA.y);
  Push(b, col, uvA.x, uvC.y);
  Push(c, col, uvC.x, uvC.y);
  Push(a, col, uvA.x, uvA.y);
  Push(c, col, uvC.x, uvC.y);
  Push(d, col, uvC.x, uvA.y);
}

void GlRenderer::Impl::Sky(const Camera& cam) {
  // A soft vertical gradient behind everything.
  glm::mat4 saved = viewProj;
  viewProj = glm::mat4(1);
  glDisable(GL_DEPTH_TEST);
  Begin(kPlain, 0);
  Color top(0.38f, 0.56f, 0.82f, 1), bottom(0.78f, 0.84f, 0.90f, 1);
  Push({-1, -1, 0}, bottom, 0, 0);
  Push({-1, 1, 0}, top, 0, 0);
  Push({1, 1, 0}, top, 0, 0);
  Push({-1, -1, 0}, bottom, 0, 0);
  Push({1, 1, 0}, top, 0, 0);
  Push({1, -1, 0}, bottom, 0, 0);
  Flush();
  glEnable(GL_DEPTH_TEST);
  viewProj = saved;
}

void GlRenderer::Impl::DrawLine(const LineRenderer& line) {
  std::vector<Vector3> pts = line.WorldPositions();
  if (pts.size() < 2) return;
  if (line.loop) pts.push_back(pts.front());
  Color tint = Color::white();
  if (const Material* m = line.sharedMaterial()) tint = m->DrawColor();
  Begin(kPlain, 0);
  const std::size_t n = pts.size();
  std::vector<Vector3> left(n), right(n);
  std::vector<Color> cols(n);
  for (std::size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    Vector3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    Vector3 side = Vector3::Cross(tangent, pts[i] - camPos).normalized();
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
    Vector3 c = local ? m.MultiplyPoint(p.position) : p.position;
    Color col = Mul(p.color, tint);
    if (ps.fadeOut) col.a *= 1 - Mathf::Clamp01(p.age / p.lifetime);
    float h = p.size * 0.5f;
    if (ps.renderMode == ParticleSystemRenderMode::Cube) {
      // Small axis-aligned cubes: three visible faces are enough for a speck.
      for (int axis = 0; axis < 3; ++axis) {
        Vector3 n = axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward();
        if (Vector3::Dot(n, camPos - c) < 0) n = -n;
        Vector3 u = axis == 0 ? Vector3::up() : axis == 1 ? Vector3::forward() : Vector3::right();
        Vector3 v = Vector3::Cross(n, u);
        Color shaded = col * (0.75f + 0.25f * static_cast<float>(axis == 1));
        shaded.a = col.a;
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

void GlRenderer::Impl::UploadAtlas() {
  FontAtlas& atlas = FontAtlas::Get();
  if (atlas.version() == atlasVersion) return;
  Flush();
  glBindTexture(GL_TEXTURE_2D, atlasTex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlasVersion = atlas.version();
}

void GlRenderer::Impl::DrawTextBlock(const TextLayout& layout, Vector3 origin, Vector3 ex, Vector3 ey, Color color) {
  if (layout.glyphs.empty()) return;
  UploadAtlas();
  Begin(kGlyphs, atlasTex);
  for (const auto& g : layout.glyphs) {
    Vector3 a = origin + ex * g.x0 + ey * g.y0, b = origin + ex * g.x0 + ey * g.y1;
    Vector3 c = origin + ex * g.x1 + ey * g.y1, d = origin + ex * g.x1 + ey * g.y0;
    Quad(a, b, c, d, color, {g.u0, g.v0}, {g.u1, g.v1});
  }
}

void GlRenderer::Impl::DrawTextMesh(const TextMesh& t) {
  if (t.text.empty()) return;
  int a = static_cast<int>(t.anchor);
  int hAlign = a % 3, vAlign = a / 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
  TextLayout layout = Font::Layout(t.text, t.EmSize(), static_cast<int>(t.alignment), t.lineSpacing);
  // Place the block so that the anchor point sits on the object's origin.
  float left = -layout.width * 0.5f * static_cast<float>(hAlign);
  float top = layout.height * 0.5f * static_cast<float>(vAlign);
  const Matrix4x4& m = t.transform().localToWorldMatrix();
  Vector3 origin = m.MultiplyPoint({left, top, 0});
  Vector3 ex = m.MultiplyVector(Vector3::right()), ey = m.MultiplyVector(Vector3::up());
  Color c = t.color;
  if (const Material* mat = t.sharedMaterial()) c = Mul(c, mat->DrawColor());
  DrawTextBlock(layout, origin, ex, ey, c);
}

Sprite* GlRenderer::Impl::FindSprite(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    Sprite s;
    std::string root = AssetDatabase::contentRoot();
    for (const std::string& path : {name, root + "/" + name, root + "/" + name + ".png"}) {
      int w = 0, h = 0, n = 0;
      stbi_set_flip_vertically_on_load(1);
      unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
      if (!px) continue;
      glGenTextures(1, &s.tex);
      glBindTexture(GL_TEXTURE_2D, s.tex);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      stbi_image_free(px);
      s.width = w;
      s.height = h;
      break;
    }
    // Sprites are often named only for their look; without a file the image shows its plain colour.
    it = sprites.emplace(name, s).first;
  }
  return it->second.tex ? &it->second : nullptr;
}

void GlRenderer::Impl::DrawUiItem(const UiDrawItem& item) {
  Vector3 c0 = item.corners[0], c1 = item.corners[1], c3 = item.corners[3];
  Vector3 ex = c3 - c0, ey = c1 - c0;
  float w = ex.magnitude(), h = ey.magnitude();
  if (item.kind == UiDrawItem::Kind::Text) {
    if (item.text.empty() || w <= 0 || h <= 0) return;
    int a = static_cast<int>(item.alignment);
    int hAlign = a % 3, vAlign = a / 3;
    TextLayout layout = Font::Layout(item.text, item.fontSize, hAlign);
    float left = (w - layout.width) * 0.5f * static_cast<float>(hAlign);
    float top = vAlign == 0 ? h : vAlign == 1 ? (h + layout.height) * 0.5f : layout.height;
    Vector3 ux = ex / w, uy = ey / h;
    DrawTextBlock(layout, c0 + ux * left + uy * top, ux, uy, item.color);
    return;
  }
  std::vector<UiVertex> tris = BuildImageTriangles(item);
  if (tris.empty()) return;
  Sprite* sprite = FindSprite(item.sprite);
  if (sprite && item.preserveAspect && w > 0 && h > 0 && sprite->height > 0) {
    // Letterbox: shrink the longer side of the rectangle to the sprite's proportions about its centre.
    float rectAspect = w / h, spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    float sx = spriteAspect < rectAspect ? spriteAspect / rectAspect : 1.f;
    float sy = spriteAspect > rectAspect ? rectAspect / spriteAspect : 1.f;
    Vector3 centre = c0 + ex * 0.5f + ey * 0.5f, ux = ex / w, uy = ey / h;
    for (auto& v : tris) {
      Vector3 d = v.position - centre;
      v.position = centre + ux * (Vector3::Dot(d, ux) * sx) + uy * (Vector3::Dot(d, uy) * sy);
    }
  }
  Begin(sprite ? kSprite : kPlain, sprite ? sprite->tex : 0);
  for (const auto& v : tris) Push(v.position, item.color, v.uv.x, v.uv.y);
}

void GlRenderer::Impl::DrawCamera(Camera& cam, const std::vector<Renderer*>& renderers,
                                  const std::vector<Outline*>& outlines, const std::vector<UiDrawItem>& ui) {
  Rect pr = cam.pixelRect();
  int x = static_cast<int>(std::lround(pr.x)), y = static_cast<int>(std::lround(pr.y));
  int w = static_cast<int>(std::lround(pr.width)), h = static_cast<int>(std::lround(pr.height));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  viewportW = static_cast<float>(w);
  viewportH = static_cast<float>(h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClearFlags::Skybox) {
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
      const Material* mat = mats[std::min<std::size_t>(s, mats.size() - 1)];
      const Shader* sh = mat->GetShader();
      if (sh->transparent()) {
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
  std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) {
    if (a.first.gpu != b.first.gpu) return a.first.gpu < b.first.gpu;
    if (a.first.subMesh != b.first.subMesh) return a.first.subMesh < b.first.subMesh;
    return a.first.mirrored < b.first.mirrored;
  });
  instances.clear();
  std::vector<Batch> opaqueBatches, outlineBatches, transparentBatches;
  Key last{nullptr, -1, false};
  for (const auto& [key, inst] : opaque) {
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
        outlineBatches.push_back({gpu, s, static_cast<int>(instances.size()), 1, o->OutlineWidth, Mirrored(*mr)});
        instances.push_back(MakeInstance(*mr, o->OutlineColor, Color(0, 0, 0, 0), false));
      }
    }
  }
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
  glDepthMask(GL_FALSE);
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
  Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::Impl::Frame() {
  frameMeshes.clear();
  if (!EnsureFramebuffer(Screen::width(), Screen::height())) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, fbW, fbH);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<Renderer*> renderers;
  for (Renderer* r : FindObjectsOfType<Renderer>())
    if (r->enabled()) renderers.push_back(r);
  std::vector<Outline*> outlines;
  for (Outline* o : FindObjectsOfType<Outline>())
    if (o->enabled()) outlines.push_back(o);
  std::vector<UiDrawItem> ui = CollectUiDrawList(fbW, fbH);

  for (Camera* cam : Camera::allCameras()) DrawCamera(*cam, renderers, outlines, ui);

  // Screen-space UI on top of every camera, in pixels.
  glViewport(0, 0, fbW, fbH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  viewProj = glm::mat4(1);
  viewProj[0][0] = 2.f / static_cast<float>(fbW);
  viewProj[1][1] = 2.f / static_cast<float>(fbH);
  viewProj[3][0] = -1;
  viewProj[3][1] = -1;
  for (const auto& item : ui)
    if (!item.worldSpace) DrawUiItem(item);
  Flush();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  haveFrame = true;
}

GlRenderer& GlRenderer::Get() {
  static GlRenderer r;
  return r;
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string& error) {
  impl_->Shutdown();
  return impl_->Init(error);
}
void GlRenderer::Shutdown() { impl_->Shutdown(); }
bool GlRenderer::ready() const { return impl_->ready; }

void GlRenderer::RenderFrame() {
  if (impl_->ready) impl_->Frame();
}

bool GlRenderer::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
  if (!impl_->ready || !impl_->haveFrame) return false;
  width = impl_->fbW;
  height = impl_->fbH;
  rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

void GlRenderer::PresentTo(int width, int height) {
  if (!impl_->ready || !impl_->fbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, impl_->fbW, impl_->fbH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
}

}  // namespace engine::render_detail
