/*
 * Turns an item's stack index into a local offset by plain arithmetic, keeping no state.
 */
#include "games/arcade/common/stack_layout.h"

namespace arcade {

engine::Vector3 StackSlot(StackLayout layout, int index, float step) {
  const float k = static_cast<float>(index);
  switch (layout) {
    case StackLayout::ColumnDown: return {0, -k * step, 0};
    case StackLayout::ColumnUp: return {0, k * step, 0};
    case StackLayout::ColumnForward: return {0, 0, k * step};
    // Index 14 gives (1.0, 0.6, -0.4): third in its row, middle row, second layer.
    case StackLayout::Grid:
      return {0.5f * static_cast<float>(index % 3), 0.6f * static_cast<float>(index / 9),
              -0.4f * static_cast<float>((index / 3) % 3)};
  }
  return {};
}

}  // namespace arcade
