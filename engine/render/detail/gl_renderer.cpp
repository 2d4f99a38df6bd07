// The GL renderer: its programs, the offscreen framebuffer, the frame (cameras, then screen-space UI) and the
// dynamic geometry batcher that lines, particles, text and UI share.
#include "engine/render/detail/gl_renderer.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/detail/gl_renderer_impl.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"

namespace engine::render_detail {

namespace {

// Starts at 1 and goes up each time the display reports a context change. A GL object stamped with
// an older value belongs to a context that is gone, so its names must be neither used nor deleted.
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

// One program serves all dynamic geometry. Positions are in whatever space uViewProj maps from:
// world units during a camera pass, pixels for screen-space UI, and clip coordinates for the sky.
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

// uMode takes the DynMode values. In disc mode r is 0 at the quad's centre and 1 at the middle of
// an edge, so alpha is full up to 0.55 and gone at 1; the corners, at about 1.41, are discarded.
// Glyphs use only the texture's red channel, as coverage. Plain mode ignores both the uv and the
// texture.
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

GLuint Compile(GLenum type, const char* src, std::string& error) {
  // Returns 0 on failure with the driver's log in `error`. The shader is already deleted then, so
  // the caller has nothing to release.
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
  // Compiles both stages and links them. Each failure path deletes what was made before it and
  // returns 0, leaving the reason in `error`.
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
  // A shader attached to a program is only marked for deletion here; GL frees it together with the
  // program.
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

}  // namespace

std::uint64_t ContextGeneration() { return generation; }
bool ContextAlive() { return alive; }
// Both directions move the generation. From 1, a context coming up gives 2, its loss 3 and the
// next context 4, so a mesh stamped 2 no longer matches and EnsureMesh builds it again.
void SetContextAlive(bool on) {
  alive = on;
  ++generation;
}

// Deletes the names only in the context that made them. With no context, GL calls would be
// invalid, and in a later one the same numbers could name somebody else's objects.
MeshGpu::~MeshGpu() {
  if (!alive || generation != render_detail::generation) return;
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ebo) glDeleteBuffers(1, &ebo);
}

// Needs a current context. The uniform locations are looked up once here because they stay fixed
// for a linked program.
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
  // The vertex array remembers this layout and its buffer, so Flush only has to refill dynVbo. A
  // DynVertex is nine floats: position at float 0, colour at 3 and uv at 7. Changing the struct
  // means changing these offsets.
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
  // FontAtlas counts its versions from 1, so 0 stands for a texture that holds none of them yet.
  atlasVersion = 0;
  ready = true;
  return true;
}

// Does nothing unless Init succeeded. The final assignment puts every field back to its default,
// so a second call returns at once and no stale name survives. Mesh buffers are not released here;
// MeshGpu's destructor does that.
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

// Reuses the framebuffer while the size stays the same, and otherwise gives the two renderbuffers
// new storage. The size is recorded only after the completeness check, so a size that failed is
// tried again on the next call.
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
  // New storage has undefined content, so readers must wait for the next complete Frame.
  haveFrame = false;
  return true;
}

// Vertices gathered so far belong to the previous mode and texture, so they are drawn before
// either changes. Calls with the same pair keep adding to one batch.
void GlRenderer::Impl::Begin(int mode, GLuint tex) {
  if (mode != dynMode || tex != dynTex) Flush();
  dynMode = mode;
  dynTex = tex;
}

// Draws the gathered triangles with the viewProj, blend, depth and cull state in force now, not
// those at the time of Push. Callers must therefore flush before changing any of these.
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

// Splits the quad into triangles a-b-c and a-c-d. uvA belongs to corner a and uvC to corner c; b
// and d mix the two.
void GlRenderer::Impl::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color col, Vector2 uvA, Vector2 uvC) {
  // a bottom-left, b top-left, c top-right, d bottom-right
  Push(a, col, uvA.x, uvA.y);
  Push(b, col, uvA.x, uvC.y);
  Push(c, col, uvC.x, uvC.y);
  Push(a, col, uvA.x, uvA.y);
  Push(c, col, uvC.x, uvC.y);
  Push(d, col, uvC.x, uvA.y);
}

void GlRenderer::Impl::Frame() {
  // EnsureMesh's answers hold for one frame only, so that meshes edited or destroyed since are
  // looked at afresh.
  frameMeshes.clear();
  if (!EnsureFramebuffer(Screen::width(), Screen::height())) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, fbW, fbH);
  glDepthMask(GL_TRUE);
  // Pixels that no camera's rectangle covers stay black.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<Renderer*> renderers;
  for (Renderer* r : FindObjectsOfType<Renderer>())
    if (r->enabled()) renderers.push_back(r);
  std::vector<Outline*> outlines;
  for (Outline* o : FindObjectsOfType<Outline>())
    if (o->enabled()) outlines.push_back(o);
  // Collected once for the whole frame: each camera draws the world-space items, and the pass
  // below draws the rest.
  std::vector<UiDrawItem> ui = CollectUiDrawList(fbW, fbH);

  for (Camera* cam : Camera::allCameras()) DrawCamera(*cam, renderers, outlines, ui);

  // Screen-space UI on top of every camera, in pixels.
  glViewport(0, 0, fbW, fbH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Maps pixels with a bottom-left origin to clip space. At a width of 800, x = 0 gives -1, 400
  // gives 0 and 800 gives 1.
  viewProj = glm::mat4(1);
  viewProj[0][0] = 2.f / static_cast<float>(fbW);
  viewProj[1][1] = 2.f / static_cast<float>(fbH);
  viewProj[3][0] = -1;
  viewProj[3][1] = -1;
  for (const auto& item : ui)
    if (!item.worldSpace) DrawUiItem(item);
  // Must come before blending is turned off, since the last UI batch is still waiting.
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
  // Releases the objects of an earlier Init first, so calling it again does not leak them.
  impl_->Shutdown();
  return impl_->Init(error);
}
void GlRenderer::Shutdown() { impl_->Shutdown(); }
bool GlRenderer::ready() const { return impl_->ready; }
bool GlRenderer::hasFrame() const { return impl_->ready && impl_->haveFrame; }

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
  // Blending leaves varying alpha in the framebuffer; every fourth byte is overwritten so that the
  // image is opaque.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

void GlRenderer::PresentTo(int width, int height) {
  if (!impl_->ready || !impl_->fbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Scales when the window's size differs from the frame's, for example on a high-density display.
  // Only colour is copied.
  glBlitFramebuffer(0, 0, impl_->fbW, impl_->fbH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
}

}  // namespace engine::render_detail
