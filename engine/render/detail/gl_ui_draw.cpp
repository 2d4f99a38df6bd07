// UI and text drawing: glyph runs from the font atlas, world-space text meshes, and canvas images (sprites, fills).
#include <algorithm>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/content/assets.h"
#include "engine/core/transform.h"
#include "engine/render/detail/font_atlas.h"
#include "engine/render/detail/gl_renderer_impl.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"

namespace engine::render_detail {

namespace {

// Uploads an image and its mip chain, each level a 2 x 2 box filter of the one above (edge texels repeat on odd
// sizes). The software driver's glGenerateMipmap builds blit programs on first use, which cost more than the
// whole first frame; this takes a millisecond or two.
void UploadMipmapped(GLenum internalFormat, GLenum format, int channels, int width, int height,
                     const unsigned char* pixels) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  // The caller must have the target texture bound and pass width * height * channels tightly
  // packed bytes. They are copied here because later levels are computed from this buffer, not
  // read back from GL.
  std::vector<unsigned char> above(pixels, pixels + static_cast<std::size_t>(width) * height * channels), below;
  int w = width, h = height;
  // Runs until both sides are 1, since a mipmapped minification filter needs the complete chain.
  // An 8 x 2 image gives levels of 4 x 1, 2 x 1 and 1 x 1.
  for (int level = 1; w > 1 || h > 1; ++level) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    below.resize(static_cast<std::size_t>(nw) * nh * channels);
    for (int y = 0; y < nh; ++y) {
      // The clamp takes effect once a side is down to 1: with h = 1, both y0 and y1 are 0, so the
      // single row is averaged with itself instead of reading past the buffer.
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int x = 0; x < nw; ++x) {
        const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        for (int c = 0; c < channels; ++c) {
          auto at = [&](int px, int py) { return above[(static_cast<std::size_t>(py) * w + px) * channels + c]; };
          // Adding 2 before dividing by 4 rounds to nearest instead of down: texels 10, 11, 11, 11
          // sum to 43, and 45 / 4 gives 11 where 43 / 4 would give 10.
          below[(static_cast<std::size_t>(y) * nw + x) * channels + c] =
              static_cast<unsigned char>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
        }
      }
    }
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internalFormat), nw, nh, 0, format, GL_UNSIGNED_BYTE,
                 below.data());
    // The level just built becomes the source of the next one, so w and h must change together
    // with the swap.
    above.swap(below);
    w = nw;
    h = nh;
  }
}

}  // namespace

// Uploads the atlas again only when its version differs from the one last sent. Flush comes before
// the texture is replaced, so that what is already batched does not pick up the new pixels.
void GlRenderer::Impl::UploadAtlas() {
  FontAtlas& atlas = FontAtlas::Get();
  if (atlas.version() == atlasVersion) return;
  Flush();
  glBindTexture(GL_TEXTURE_2D, atlasTex);
  UploadMipmapped(GL_R8, GL_RED, 1, atlas.size(), atlas.size(), atlas.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlasVersion = atlas.version();
}

// Maps layout coordinates into space: origin is the layout's zero point, and ex and ey are the
// steps for one layout unit right and up. The atlas is checked here, after the caller has made the
// layout, so an atlas change during layout reaches the GPU before its glyphs are queued.
void GlRenderer::Impl::DrawTextBlock(const TextLayout& layout, Vector3 origin, Vector3 ex, Vector3 ey, Color color) {
  if (layout.glyphs.empty()) return;
  UploadAtlas();
  Begin(kGlyphs, atlasTex);
  for (const auto& g : layout.glyphs) {
    // Corners go round from (x0, y0) by way of (x0, y1), so a takes the first texture coordinate
    // pair and c, diagonally opposite, takes the second.
    Vector3 a = origin + ex * g.x0 + ey * g.y0, b = origin + ex * g.x0 + ey * g.y1;
    Vector3 c = origin + ex * g.x1 + ey * g.y1, d = origin + ex * g.x1 + ey * g.y0;
    Quad(a, b, c, d, color, {g.u0, g.v0}, {g.u1, g.v1});
  }
}

void GlRenderer::Impl::DrawTextMesh(const TextMesh& t) {
  if (t.text.empty()) return;
  int a = static_cast<int>(t.anchor);
  // The anchor counts three per row, so 5 splits into hAlign 2 and vAlign 1: right, middle.
  int hAlign = a % 3, vAlign = a / 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
  TextLayout layout = Font::Layout(t.text, t.EmSize(), static_cast<int>(t.alignment), t.lineSpacing);
  // Place the block so that the anchor point sits on the object's origin.
  float left = -layout.width * 0.5f * static_cast<float>(hAlign);
  // Lines hang down from top, so a lower anchor lifts the block by its full height. A 4 x 2 block
  // anchored lower right starts at left = -4, top = 2.
  float top = layout.height * 0.5f * static_cast<float>(vAlign);
  const Matrix4x4& m = t.transform().localToWorldMatrix();
  Vector3 origin = m.MultiplyPoint({left, top, 0});
  Vector3 ex = m.MultiplyVector(Vector3::right()), ey = m.MultiplyVector(Vector3::up());
  Color c = t.color;
  if (const Material* mat = t.sharedMaterial()) c = Mul(c, mat->DrawColor());
  DrawTextBlock(layout, origin, ex, ey, c);
}

// Looks a sprite up by name, loading it on first use. A failed load is cached too, with tex left
// at 0, so the disk is not searched again on every draw; such names and empty ones return null.
Sprite* GlRenderer::Impl::FindSprite(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    Sprite s;
    std::string root = AssetDatabase::contentRoot();
    for (const std::string& path : {name, root + "/" + name, root + "/" + name + ".png"}) {
      int w = 0, h = 0, n = 0;
      // Image files store the top row first while GL takes the first row as the bottom one, so the
      // rows are flipped on load.
      stbi_set_flip_vertically_on_load(1);
      // The 4 makes stb deliver RGBA whatever the file holds, which the RGBA8 upload below relies
      // on; n only receives the file's own channel count.
      unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
      if (!px) continue;
      glGenTextures(1, &s.tex);
      glBindTexture(GL_TEXTURE_2D, s.tex);
      UploadMipmapped(GL_RGBA8, GL_RGBA, 4, w, h, px);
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
  // Corner 3 lies along the width from corner 0 and corner 1 along the height, so a rotated item
  // keeps its own axes.
  Vector3 ex = c3 - c0, ey = c1 - c0;
  float w = ex.magnitude(), h = ey.magnitude();
  if (item.kind == UiDrawItem::Kind::Text) {
    if (item.text.empty() || w <= 0 || h <= 0) return;
    int a = static_cast<int>(item.alignment);
    int hAlign = a % 3, vAlign = a / 3;
    TextLayout layout = Font::Layout(item.text, item.fontSize, hAlign);
    float left = (w - layout.width) * 0.5f * static_cast<float>(hAlign);
    // Measured up from the bottom edge. With h = 100 and a layout 40 high, the top line starts at
    // 100 for upper, 70 for middle and 40 for lower text.
    float top = vAlign == 0 ? h : vAlign == 1 ? (h + layout.height) * 0.5f : layout.height;
    // Dividing by the lengths gives unit axes, so font sizes stay in the units of the corners; the
    // check above has ruled out zero lengths.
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
    // At most one factor is below 1. A square sprite in a 200 x 100 rectangle has aspects 1 and 2,
    // so sx is 0.5, sy is 1 and the picture covers 100 x 100.
    float sx = spriteAspect < rectAspect ? spriteAspect / rectAspect : 1.f;
    float sy = spriteAspect > rectAspect ? rectAspect / spriteAspect : 1.f;
    Vector3 centre = c0 + ex * 0.5f + ey * 0.5f, ux = ex / w, uy = ey / h;
    // Scaling the finished triangles, not the corners, keeps partly filled images in proportion,
    // as every vertex moves towards the same centre along the item's own axes.
    for (auto& v : tris) {
      Vector3 d = v.position - centre;
      v.position = centre + ux * (Vector3::Dot(d, ux) * sx) + uy * (Vector3::Dot(d, uy) * sy);
    }
  }
  Begin(sprite ? kSprite : kPlain, sprite ? sprite->tex : 0);
  for (const auto& v : tris) Push(v.position, item.color, v.uv.x, v.uv.y);
}

}  // namespace engine::render_detail
