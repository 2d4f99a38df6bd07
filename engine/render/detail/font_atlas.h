// The glyph atlas of the built-in font: a CPU bitmap that glyphs are packed into on first use, uploaded to the GPU
// by the renderer when its version changes. Internal to engine/render.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::render_detail {

struct AtlasGlyph {
  // Box relative to the pen on the baseline, in em units, y down (as the rasteriser gives it).
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;  // em units
  bool visible = false;
};

class FontAtlas {
 public:
  static FontAtlas& Get();

  bool ok() const { return ok_; }
  /// The glyph of a code point (packed on first use); a missing one advances like a space, invisible.
  const AtlasGlyph& Glyph(char32_t codepoint);
  float ascent() const { return ascent_; }    // em units
  float descent() const { return descent_; }  // em units, negative
  float lineGap() const { return lineGap_; }  // em units

  int size() const { return kSize; }
  const std::vector<unsigned char>& pixels() const { return pixels_; }
  /// Changes whenever a glyph is added.
  std::uint64_t version() const { return version_; }

  static constexpr int kSize = 1024;
  static constexpr float kBakeEm = 56;  // pixels per em in the atlas

  FontAtlas();
  ~FontAtlas();

 private:
  struct Impl;
  Impl* impl_ = nullptr;
  bool ok_ = false;
  float ascent_ = 0.9f, descent_ = -0.25f, lineGap_ = 0;
  std::vector<unsigned char> pixels_;
  std::uint64_t version_ = 1;
};

}  // namespace engine::render_detail
