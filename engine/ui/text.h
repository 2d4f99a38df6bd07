// Text: a UI text label drawn on a canvas inside its RectTransform (the in-world label is TextMesh in render).
//
// The label is one string laid out in its rectangle by `alignment`; lines break at '\n' only (no wrapping).
// `fontSize` is in canvas units (pixels at canvas scale 1). An empty `font` means the default font (DejaVu Sans).
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

/// Where a label sits in its rectangle.
// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// clang-format on
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                    LowerCenter, LowerRight)

class Text : public Graphic {
 public:
  Text();

  /// The shown string.
  std::string text;
  /// Glyph height in canvas units.
  float fontSize = 14;
  /// Placement of the text block inside the rectangle.
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Font asset name ("" = the default font).
  std::string font;

  BOOST_DESCRIBE_CLASS(Text, (Graphic), (text, fontSize, alignment, font), (), ())
};

}  // namespace engine
