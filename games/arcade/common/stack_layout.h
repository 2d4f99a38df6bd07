// Stack layouts of the carry-and-serve games: where the k-th carried item sits under its stack point.
//
// Columns step by a member's spacing (down, up or forward); the grid lays rows of three along x, three rows going
// back along -z, then the next layer of nine 0.6 higher. Offsets are in the stack point's local space, index 0 the
// bottom (first picked) item.
#pragma once

#include "engine/core/math.h"

namespace arcade {

enum class StackLayout {
  ColumnDown,     ///< (0, -k x step, 0)
  ColumnUp,       ///< (0, k x step, 0)
  ColumnForward,  ///< (0, 0, k x step)
  Grid,           ///< (0.5 x (k mod 3), 0.6 x (k div 9), -0.4 x ((k div 3) mod 3)); step unused
};

/// Local slot of item `index` (0 the bottom) in `layout`, columns `step` world units apart.
engine::Vector3 StackSlot(StackLayout layout, int index, float step);

}  // namespace arcade
