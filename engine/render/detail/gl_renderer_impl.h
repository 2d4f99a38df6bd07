// What the GL renderer's units share: the renderer's state and the vertex layouts of its programs. Internal to
// engine/render/detail (gl_renderer.cpp: programs, frame and dynamic geometry; gl_scene_draw.cpp: cameras, meshes,
// lines and particles; gl_ui_draw.cpp: UI and text).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/gl_renderer.h"
#include "engine/render/detail/gpu_resources.h"
#include "engine/render/font.h"
#include "engine/ui/ui_draw.h"

namespace engine {
class Camera;
class LineRenderer;
class Mesh;
class Outline;
class ParticleSystem;
class Renderer;
class TextMesh;
}  // namespace engine

namespace engine::render_detail {

enum DynMode { kPlain = 0, kDisc = 1, kGlyphs = 2, kSprite = 3 };

struct DynVertex {
  float x, y, z;
  float r, g, b, a;
  float u, v;
};

inline glm::mat4 ToGlm(const Matrix4x4& m) {
  glm::mat4 g;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) g[c][r] = m.m[c][r];
  return g;
}

inline Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Per-instance data of the mesh program (locations 4..12).
struct Instance {
  float model[16];
  float normal[9];
  float color[4];
  float emissionLit[4];
};
constexpr int kFirstInstanceAttrib = 4;

struct Sprite {
  GLuint tex = 0;
  int width = 0, height = 0;
};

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

}  // namespace engine::render_detail
