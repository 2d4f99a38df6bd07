/*
 * Turns the laid-out UI into plain draw items, and an image item into triangles. CollectUiDrawList
 * walks the nodes in the order the UI tree gives them, scales screen-space corners to the draw
 * target and copies what an image or a label needs. BuildImageTriangles works from such an item
 * alone: At maps fractions of the quad to a vertex, Quad builds whole and straight fills, and
 * Radial builds a fan for the angular ones.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_tree.h"
#include "engine/ui/graphic.h"

namespace engine {

std::vector<UiDrawItem> CollectUiDrawList(int screenWidth, int screenHeight) {
  // The layout follows the Screen; a draw target of another size gets the same picture scaled.
  const int sw = Screen::width(), sh = Screen::height();
  // With a Screen 800 pixels wide and a target of 1600, sx is 2 and a corner at x 100 lands at
  // 200. A size of zero or less on either side falls back to 1, which also avoids dividing by
  // zero.
  const float sx = sw > 0 && screenWidth > 0 ? static_cast<float>(screenWidth) / sw : 1;
  const float sy = sh > 0 && screenHeight > 0 ? static_cast<float>(screenHeight) / sh : 1;
  std::vector<UiDrawItem> out;
  for (const ui_detail::UiNode& n : ui_detail::CollectNodes(sw, sh)) {
    UiDrawItem item;
    item.worldSpace = n.worldSpace;
    for (int i = 0; i < 4; ++i) {
      item.corners[i] = n.corners[i];
      if (!n.worldSpace) item.corners[i] = {n.corners[i].x * sx, n.corners[i].y * sy, 0};
    }
    if (!n.worldSpace) {
      float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
      for (const Vector3& c : item.corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
      }
      item.rect = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    const Graphic* g = n.graphic;
    item.color = g->color * g->tint();
    item.color.a *= n.alpha;
    item.sortingOrder = n.sortingOrder;
    item.source = g;
    if (const auto* img = dynamic_cast<const Image*>(g)) {
      item.kind = UiDrawItem::Kind::Image;
      item.sprite = img->sprite;
      item.imageType = img->imageType;
      item.fillMethod = img->fillMethod;
      item.fillAmount = Mathf::Clamp01(img->fillAmount);
      item.fillOrigin = img->fillOrigin;
      item.fillClockwise = img->fillClockwise;
      item.preserveAspect = img->preserveAspect;
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
      item.kind = UiDrawItem::Kind::Text;
      item.text = text->text;
      item.alignment = text->alignment;
      item.font = text->font;
      float scale = std::fabs(g->transform().lossyScale().y);
      // Glyph height follows the vertical ratio only; the fabs above keeps it positive on a
      // mirrored label. 14 units at scale 2 with sy 1.5 give 42 pixels.
      item.fontSize = text->fontSize * scale * (n.worldSpace ? 1 : sy);
    } else {
      continue;
    }
    // Graphics that are neither image nor text were skipped before this, so order has no gaps and
    // equals the index in the list.
    item.order = static_cast<int>(out.size());
    out.push_back(std::move(item));
  }
  return out;
}

namespace {

// Point of the item's (parallelogram) quad at fractions (u, v) of its width and height.
UiVertex At(const UiDrawItem& it, float u, float v) {
  // Corner 3 is bottom-right and corner 1 top-left; the top-right one is implied and not read. The
  // fractions double as texture coordinates, so a partial fill crops the picture instead of
  // squeezing it.
  const Vector3& o = it.corners[0];
  return {o + (it.corners[3] - o) * u + (it.corners[1] - o) * v, {u, v}};
}

void Quad(const UiDrawItem& it, float u0, float v0, float u1, float v1, std::vector<UiVertex>& out) {
  UiVertex a = At(it, u0, v0), b = At(it, u0, v1), c = At(it, u1, v1), d = At(it, u1, v0);
  out.insert(out.end(), {a, b, c, a, c, d});
}

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  return r < 0 ? r + 360.f : r;
}

// Where a ray from `c` at `deg` leaves the unit square (c inside or on its edge).
Vector2 ExitPoint(Vector2 c, float deg) {
  float rad = deg * Mathf::Deg2Rad;
  Vector2 d{std::cos(rad), std::sin(rad)};
  // Rounding can turn the cosine of 90 degrees into a tiny negative number. From the corner (0, 0)
  // the left side would then be hit at t 0 and the ray would end where it began instead of at (0,
  // 1).
  if (std::fabs(d.x) < 1e-7f) d.x = 0;
  if (std::fabs(d.y) < 1e-7f) d.y = 0;
  float t = INFINITY;
  if (d.x > 0) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < 0) t = std::min(t, -c.x / d.x);
  if (d.y > 0) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < 0) t = std::min(t, -c.y / d.y);
  if (!std::isfinite(t)) t = 0;
  return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

void Radial(const UiDrawItem& it, std::vector<UiVertex>& out) {
  // Centre, and the angle (degrees, counter-clockwise from +u) where the interior range starts, per origin.
  Vector2 centre;
  float base = 0, range = 360;
  // The remainder of a negative number is negative or zero in C++; the second step folds it back,
  // so -1 picks entry 3 and the index stays inside the tables.
  const int o = ((it.fillOrigin % 4) + 4) % 4;
  switch (it.fillMethod) {
    case FillMethod::Radial90: {
      static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float bases[4] = {0, 270, 180, 90};
      centre = corners[o], base = bases[o], range = 90;
      break;
    }
    case FillMethod::Radial180: {
      static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float bases[4] = {0, 270, 180, 90};
      centre = mids[o], base = bases[o], range = 180;
      break;
    }
    default: {
      // The sweep starts pointing at the origin side: bottom, right, top, left.
      static const float starts[4] = {270, 0, 90, 180};
      centre = {0.5f, 0.5f}, base = starts[o], range = 360;
      break;
    }
  }
  const float sweep = it.fillAmount * range;
  // Clockwise sweeps run downward from the far end of the interior range (the full circle: from its start).
  const float start = it.fillClockwise ? (range < 360 ? base + range : base) : base;
  const float dir = it.fillClockwise ? -1.f : 1.f;

  struct P {
    float rel;
    Vector2 uv;
  };
  // The rim needs the square's corners inside the sweep, or the line between the two exit points
  // would cut them off. A clockwise full-circle fill of 0.25 from origin 0 starts at 270 and
  // sweeps 90: the rim is (0.5, 0), the corner (0, 0) at 45, then (0, 0.5), two triangles over the
  // bottom-left quarter.
  std::vector<P> rim;
  rim.push_back({0, ExitPoint(centre, start)});
  static const Vector2 squareCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vector2 q : squareCorners) {
    Vector2 d = q - centre;
    if (d.sqrMagnitude() < 1e-12f) continue;
    float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    float rel = Wrap360((ang - start) * dir);
    // The margin drops corners that coincide with an end of the sweep and would only add an empty
    // triangle.
    if (rel > 1e-4f && rel < sweep - 1e-4f) rim.push_back({rel, q});
  }
  rim.push_back({sweep, ExitPoint(centre, start + dir * sweep)});
  std::sort(rim.begin(), rim.end(), [](const P& a, const P& b) { return a.rel < b.rel; });
  UiVertex c = At(it, centre.x, centre.y);
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
    UiVertex a = At(it, rim[i].uv.x, rim[i].uv.y), b = At(it, rim[i + 1].uv.x, rim[i + 1].uv.y);
    out.insert(out.end(), {c, a, b});
  }
}

}  // namespace

std::vector<UiVertex> BuildImageTriangles(const UiDrawItem& item) {
  std::vector<UiVertex> out;
  if (item.kind != UiDrawItem::Kind::Image) return out;
  const float f = Mathf::Clamp01(item.fillAmount);
  // Tested before the empty case, so an image that is not Filled shows whole even at fillAmount 0.
  if (item.imageType != ImageType::Filled || f >= 1) {
    Quad(item, 0, 0, 1, 1, out);
    return out;
  }
  if (f <= 0) return out;
  switch (item.fillMethod) {
    case FillMethod::Horizontal:
      if (item.fillOrigin == FillOrigin::Right)
        Quad(item, 1 - f, 0, 1, 1, out);
      else
        Quad(item, 0, 0, f, 1, out);
      break;
    case FillMethod::Vertical:
      if (item.fillOrigin == FillOrigin::Top)
        Quad(item, 0, 1 - f, 1, 1, out);
      else
        Quad(item, 0, 0, 1, f, out);
      break;
    default:
      Radial(item, out);
      break;
  }
  return out;
}

}  // namespace engine
