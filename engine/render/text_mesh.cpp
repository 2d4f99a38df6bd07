/*
 * Measures the text through the font layout and turns the anchored block into world bounds.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/transform.h"
#include "engine/render/font.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh)

float TextMesh::EmSize() const { return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 13) * 0.1f; }

Vector2 TextMesh::BlockSize() const {
  TextLayout layout = Font::Layout(text, EmSize(), static_cast<int>(alignment), lineSpacing);
  return {layout.width, layout.height};
}

Bounds TextMesh::bounds() const {
  Vector2 size = BlockSize();
  // The remainder picks the column and the quotient the row: 4 gives 1 and 1, shifting by half the
  // width and height, which centres the block.
  int a = static_cast<int>(anchor);
  float left = -size.x * 0.5f * static_cast<float>(a % 3);
  float top = size.y * 0.5f * static_cast<float>(a / 3);
  const Matrix4x4& m = transform().localToWorldMatrix();
  // All four corners are transformed because rotation can make any of them extreme.
  Bounds b(m.MultiplyPoint({left, top, 0}), Vector3::zero());
  b.Encapsulate(m.MultiplyPoint({left + size.x, top, 0}));
  b.Encapsulate(m.MultiplyPoint({left, top - size.y, 0}));
  b.Encapsulate(m.MultiplyPoint({left + size.x, top - size.y, 0}));
  return b;
}

}  // namespace engine
