// The UI draw list: everything the active canvases show this frame, back to front, in plain values the renderer
// draws without knowing the UI classes.
//
// Order: world-space canvases first, then screen-space-camera canvases, then overlay canvases (always on top);
// within each, by ascending canvas sortingOrder, then canvas creation order; inside a canvas, hierarchy order
// (a parent before its children, children in sibling order). Screen-space canvases are laid out in pixels with the
// origin at the bottom-left, y up; world-space canvases give world-space corners.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {

class Graphic;

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;

  /// Corners bottom-left, top-left, top-right, bottom-right: pixels (z 0) on screen-space canvases, world units on
  /// world-space ones (the rectangle may be rotated or scaled by its transforms).
  Vector3 corners[4];
  /// Pixel bounding box of the corners (screen-space canvases; empty for world space).
  Rect rect;
  bool worldSpace = false;

  /// Final colour: the graphic's colour x button tint x canvas-group alpha.
  Color color = Color::white();

  /// @name Images
  ///@{
  std::string sprite;  ///< "" = plain colour
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;  ///< clamped to [0, 1]; applies to Filled images only
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  ///@}

  /// @name Text labels
  ///@{
  std::string text;
  /// Glyph height in the units of `corners` (pixels on screen-space canvases).
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font;  ///< "" = default font
  ///@}

  /// Sorting order of the canvas that draws it.
  int sortingOrder = 0;
  /// Position in the list (0 = drawn first).
  int order = 0;
  /// The drawing component, for identity within the current call only.
  const Graphic* source = nullptr;
};

/// One vertex of an image's triangles: position in the units of the item's corners, texture coordinate 0..1.
struct UiVertex {
  Vector3 position;
  Vector2 uv;
};

/// Every graphic of every active canvas, back to front. Settles the layout first. Sizes in pixels.
std::vector<UiDrawItem> CollectUiDrawList(int screenWidth, int screenHeight);

/// Triangles (three vertices each) covering the shown part of an image item: the whole quad, or the filled share
/// of a Filled image. Empty when nothing shows (fill 0, or a text item).
std::vector<UiVertex> BuildImageTriangles(const UiDrawItem& item);

}  // namespace engine
