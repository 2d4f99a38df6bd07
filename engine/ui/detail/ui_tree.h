// Internal: the flattened UI of every active canvas, back to front, shared by drawing and raycasts.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::ui_detail {

struct UiNode {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the root canvas
  Vector3 corners[4];        // bl, tl, tr, br: pixels on screen-space canvases, world units on world-space ones
  bool worldSpace = false;
  float alpha = 1;  // canvas groups
  bool blocksRaycasts = true;
  int sortingOrder = 0;
};

/// Settles the layout of every rectangle (canvas roots for this screen size first).
void SettleLayout(int screenWidth, int screenHeight);
/// Every drawn graphic, back to front (settles first).
std::vector<UiNode> CollectNodes(int screenWidth, int screenHeight);

}  // namespace engine::ui_detail
