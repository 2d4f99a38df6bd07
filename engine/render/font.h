// Font: metrics and layout of the built-in font (DejaVu Sans, /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf),
// on the CPU only, so UI layout and tests need no display.
//
// Sizes are em sizes in whatever unit the caller uses (pixels for the screen, world units for text in the world).
// Text is UTF-8; lines break at '\n' only. Characters the font lacks advance like a space and draw nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One glyph placed by Font::Layout: a box in layout units (y up) and its place in the glyph atlas (0..1).
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// A laid-out text block: glyphs relative to the block's top-left corner (x right, y up, so y <= 0 inside).
struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  float width = 0;   ///< widest line
  float height = 0;  ///< first line's ascent to last line's descent
};

class Font {
 public:
  /// Whether the font file could be read.
  static bool Available();
  /// Advance width of one line of text at em size `size`.
  static float LineWidth(std::string_view utf8, float size);
  /// Distance between baselines at em size `size` (before line spacing).
  static float LineHeight(float size);
  /// Height above the baseline at em size `size`.
  static float Ascent(float size);
  /// Lays out the text; `alignment` 0 left, 1 centre, 2 right lines up the lines inside the block.
  static TextLayout Layout(std::string_view utf8, float size, int alignment, float lineSpacing = 1);
  /// UTF-8 to code points (a bad byte becomes U+FFFD).
  static std::vector<char32_t> Decode(std::string_view utf8);
};

}  // namespace engine
