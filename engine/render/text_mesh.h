// TextMesh: a text label placed in the world, drawn on the object's local x-y plane so that it reads from the -z
// side (toward a camera looking along +z), unlit, in DejaVu Sans.
//
// Size: the font's em is characterSize x fontSize x 0.1 local units (fontSize 0 means 13), so the object's scale
// scales the text. `anchor` says which point of the text block sits at the object's position; `alignment` lines
// up the lines of a multi-line text ('\n' breaks lines). The colour is `color` times the material's main colour
// when one is set.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
BOOST_DESCRIBE_ENUM(TextAlignment, Left, Center, Right)

class TextMesh final : public Renderer {
 public:
  /// @name Serialized fields
  ///@{
  std::string text;
  Color color = Color::white();
  int fontSize = 0;           ///< 0 means 13
  float characterSize = 1;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  ///@}

  /// The em size in local units.
  float EmSize() const;
  /// Size of the text block in local units (x width, y height).
  Vector2 BlockSize() const;
  Bounds bounds() const override;

  std::string TypeName() const override { return "TextMesh"; }
  BOOST_DESCRIBE_CLASS(TextMesh, (Renderer),
                       (text, color, fontSize, characterSize, lineSpacing, anchor, alignment), (), ())
};

}  // namespace engine
