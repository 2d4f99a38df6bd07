/*
 * Text is decoded to code points, and each one is looked up in a single process-wide atlas that
 * rasterises a character the first time it is asked for. Glyph boxes and advances are stored as
 * fractions of the em, so one baked picture serves every text size by multiplication. Measuring
 * and layout share that lookup, which means that even asking for a width can add pixels to the
 * atlas.
 */
#include "engine/render/font.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/render/detail/font_atlas.h"

namespace engine {

namespace render_detail {

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// The font info and the packer keep pointers into the file bytes and the pixel buffer, so neither
// vector may be resized or freed while they are in use.
struct FontAtlas::Impl {
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  stbtt_pack_context pack{};
  bool packing = false;
  bool fullLogged = false;
  std::unordered_map<char32_t, AtlasGlyph> glyphs;
  AtlasGlyph space;
};

FontAtlas& FontAtlas::Get() {
  static FontAtlas atlas;
  return atlas;
}

// Every early exit leaves ok_ unset, and Glyph then answers with the blank space entry instead of
// touching the packer.
FontAtlas::FontAtlas() : impl_(new Impl), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  std::ifstream in(kFontPath, std::ios::binary);
  impl_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl_->file.empty() || !stbtt_InitFont(&impl_->info, impl_->file.data(), 0)) {
    Log::Error(std::string("Font could not be read: ") + kFontPath);
    return;
  }
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
  // Scale from font units to ems: in a font with 2048 units per em, an advance of 1024 becomes
  // 0.5.
  float em = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1);
  ascent_ = static_cast<float>(asc) * em;
  descent_ = static_cast<float>(desc) * em;
  lineGap_ = static_cast<float>(gap) * em;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, ' ', &adv, &lsb);
  impl_->space.advance = static_cast<float>(adv) * em;
  // The packer draws straight into pixels_; the two pixels of padding keep filtered sampling from
  // picking up a neighbouring glyph.
  impl_->packing = stbtt_PackBegin(&impl_->pack, pixels_.data(), kSize, kSize, 0, 2, nullptr) != 0;
  ok_ = impl_->packing;
}

FontAtlas::~FontAtlas() {
  if (impl_->packing) stbtt_PackEnd(&impl_->pack);
  delete impl_;
}

// The returned reference stays good while more glyphs are added, because an unordered_map does not
// move its elements when it grows.
const AtlasGlyph& FontAtlas::Glyph(char32_t cp) {
  if (!ok_) return impl_->space;
  if (auto it = impl_->glyphs.find(cp); it != impl_->glyphs.end()) return it->second;
  AtlasGlyph g = impl_->space;
  if (stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0) {
    stbtt_packedchar pc{};
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the library scale by the em rather than by ascent to descent, so
    // dividing by kBakeEm below gives em fractions.
    range.font_size = STBTT_POINT_SIZE(kBakeEm);
    range.first_unicode_codepoint_in_range = static_cast<int>(cp);
    range.num_chars = 1;
    range.chardata_for_range = &pc;
    if (stbtt_PackFontRanges(&impl_->pack, impl_->file.data(), 0, &range, 1)) {
      g.x0 = pc.xoff / kBakeEm;
      g.y0 = pc.yoff / kBakeEm;
      g.x1 = pc.xoff2 / kBakeEm;
      g.y1 = pc.yoff2 / kBakeEm;
      g.u0 = static_cast<float>(pc.x0) / kSize;
      g.v0 = static_cast<float>(pc.y0) / kSize;
      g.u1 = static_cast<float>(pc.x1) / kSize;
      g.v1 = static_cast<float>(pc.y1) / kSize;
      g.advance = pc.xadvance / kBakeEm;
      g.visible = pc.x1 > pc.x0 && pc.y1 > pc.y0;
      // A higher version shows that the pixels have changed since an earlier look.
      ++version_;
    } else if (!impl_->fullLogged) {
      impl_->fullLogged = true;
      Log::Warning("The glyph atlas is full; further characters are not drawn");
    }
  }
  // Failures are cached too, so a missing or unpackable character is not tried again on each use.
  return impl_->glyphs.emplace(cp, g).first->second;
}

}  // namespace render_detail

using render_detail::FontAtlas;

// The lead byte gives the length and top bits, and each continuation byte adds six more: C3 A9
// starts as 3, then 3 * 64 + 0x29 gives U+00E9.
std::vector<char32_t> Font::Decode(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = c;
    if (c >= 0x80) {
      if ((c >> 5) == 6) {
        extra = 1, cp = c & 0x1F;
      } else if ((c >> 4) == 14) {
        extra = 2, cp = c & 0x0F;
      } else if ((c >> 3) == 30) {
        extra = 3, cp = c & 0x07;
      } else {
        out.push_back(0xFFFD);
        ++i;
        continue;
      }
    }
    bool bad = false;
    for (int k = 1; k <= extra && !bad; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
        bad = true;
      else
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so C3 followed by 'A' yields U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

bool Font::Available() { return FontAtlas::Get().ok(); }

float Font::LineWidth(std::string_view utf8, float size) {
  float w = 0;
  for (char32_t cp : Decode(utf8)) {
    if (cp == '\n') break;
    w += FontAtlas::Get().Glyph(cp).advance;
  }
  return w * size;
}

float Font::LineHeight(float size) {
  const FontAtlas& a = FontAtlas::Get();
  // Descent is negative below the baseline, so subtracting it adds to the height.
  return (a.ascent() - a.descent() + a.lineGap()) * size;
}

float Font::Ascent(float size) { return FontAtlas::Get().ascent() * size; }

TextLayout Font::Layout(std::string_view utf8, float size, int alignment, float lineSpacing) {
  TextLayout out;
  FontAtlas& atlas = FontAtlas::Get();
  // Starting with one line gives empty text a height and keeps lines.size() - 1 from wrapping
  // below zero.
  std::vector<std::vector<char32_t>> lines(1);
  for (char32_t cp : Decode(utf8)) {
    if (cp == '\n')
      lines.emplace_back();
    else if (cp != '\r')
      lines.back().push_back(cp);
  }
  std::vector<float> widths;
  for (const auto& line : lines) {
    float w = 0;
    for (char32_t cp : line) w += atlas.Glyph(cp).advance * size;
    widths.push_back(w);
    out.width = std::max(out.width, w);
  }
  float step = LineHeight(size) * lineSpacing;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float pen = alignment == 1 ? (out.width - widths[i]) * 0.5f : alignment == 2 ? out.width - widths[i] : 0.f;
    float baseline = -atlas.ascent() * size - static_cast<float>(i) * step;
    for (char32_t cp : lines[i]) {
      const auto& g = atlas.Glyph(cp);
      // Atlas boxes run y down and the layout runs y up, so y1 gives the bottom edge and v1 goes
      // with it.
      if (g.visible)
        out.glyphs.push_back({pen + g.x0 * size, baseline - g.y1 * size, pen + g.x1 * size, baseline - g.y0 * size,
                              g.u0, g.v1, g.u1, g.v0});
      pen += g.advance * size;
    }
  }
  out.height = (atlas.ascent() - atlas.descent()) * size + static_cast<float>(lines.size() - 1) * step;
  return out;
}

}  // namespace engine
