// EventSystem: what UI the pointer is over. Always present; no scene object is needed.
//
// A UI raycast looks, top-most first (the reverse of the draw order of ui_draw.h), for graphics that are raycast
// targets, drawn (enabled, active, under an enabled canvas), not under a canvas group that lets rays through, and
// whose rectangle holds the point. Screen-space canvases are hit in pixels; world-space ones through the main
// camera's ray. The pointer router (engine/input) sends pointer events to the top-most hit first.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer_event_data.h"

namespace engine {

class Graphic;

class EventSystem {
 public:
  /// Whether the pointer (at its current position) is over a UI raycast target.
  static bool IsPointerOverGameObject();
  /// Same, for a pointer id (-1 mouse or the primary touch; every id answers for the one pointer).
  static bool IsPointerOverGameObject(int pointerId);
  /// Every UI raycast target under the screen point, top-most first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  /// The top-most UI raycast target under the screen point; false when none.
  static bool Raycast(Vector2 screenPoint, RaycastResult& hit);
  /// Pixels the pointer must move from the press before a drag begins (default 10).
  static int pixelDragThreshold();
  static void set_pixelDragThreshold(int pixels);
};

}  // namespace engine
