// Image: a coloured rectangle on a canvas, optionally showing a sprite, optionally filled only in part.
//
// A Filled image shows the share `fillAmount` (0..1) of its rectangle: Horizontal and Vertical cut it along an
// axis from the side named by `fillOrigin`; the radial methods sweep an angle of 90, 180 or 360 degrees about a
// corner, an edge middle or the centre. Other image types always show the whole rectangle.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
BOOST_DESCRIBE_ENUM(ImageType, Simple, Sliced, Tiled, Filled)

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
BOOST_DESCRIBE_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

/// Start sides of a fill. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial90: BottomLeft 0, TopLeft 1,
/// TopRight 2, BottomRight 3. Radial180: Bottom 0, Left 1, Top 2, Right 3. Radial360: Bottom 0, Right 1, Top 2,
/// Left 3.
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1, Bottom = 0, Top = 1;
inline constexpr int BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3;
inline constexpr int Radial180Bottom = 0, Radial180Left = 1, Radial180Top = 2, Radial180Right = 3;
inline constexpr int Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3;
}  // namespace FillOrigin

class Image : public Graphic {
 public:
  /// Sprite by asset name or path ("" = plain colour).
  std::string sprite;
  /// How the sprite covers the rectangle ("type" is taken by the component name in content files).
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Shown share of a Filled image, kept in [0, 1].
  float fillAmount = 1;
  /// Side or corner the fill starts from (see FillOrigin).
  int fillOrigin = 0;
  /// Radial fills sweep clockwise when true.
  bool fillClockwise = true;
  /// Keeps the sprite's aspect inside the rectangle (the renderer letterboxes).
  bool preserveAspect = false;

  /// Sets `fillAmount`, clamped to [0, 1].
  void SetFillAmount(float amount);

  BOOST_DESCRIBE_CLASS(Image, (Graphic),
                       (sprite, imageType, fillMethod, fillAmount, fillOrigin, fillClockwise, preserveAspect), (), ())
};

}  // namespace engine
