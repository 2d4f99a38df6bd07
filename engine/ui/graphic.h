// Graphic: the base of everything a canvas draws (images, text labels).
//
// A graphic is drawn and hit-tested only while its component is enabled, its object is active in the hierarchy
// and an enabled Canvas lies on it or above it. Its rectangle is the object's RectTransform (none: not drawn).
// The drawn colour is `color` times the tint a Button puts on it times the alpha of the canvas groups above it.
// `raycastTarget` makes it catch the pointer: the top-most target under the pointer is what the pointer is over.
#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  /// Base colour (multiplied into the sprite or the glyphs).
  Color color = Color::white();
  /// Whether the pointer can hit this graphic (and so is "over UI" here and blocks colliders behind it).
  bool raycastTarget = true;

  /// The object's rectangle, or null when it has none.
  RectTransform* rectTransform() const;
  /// The nearest Canvas on this object or above it, or null.
  Canvas* canvas() const;

  /// @name Tint applied by a Button over `color` (1,1,1,1 when none)
  ///@{
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }
  ///@}

  BOOST_DESCRIBE_CLASS(Graphic, (Component), (color, raycastTarget), (), ())

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
