// Test driver for the pointer: press, move, drag and release at screen pixels or world points, stepping frames as a
// player's finger would. Each call feeds the event and runs one frame (so the Input phase routes it), unless it
// says otherwise. World points go through the main camera.
#pragma once

#include "engine/core/math.h"

namespace engine::testing {

class Pointer {
 public:
  /// Presses at a pixel and runs one frame.
  static void Press(Vector2 px);
  static void PressWorld(Vector3 world);
  /// Moves to a pixel and runs one frame.
  static void MoveTo(Vector2 px);
  static void MoveToWorld(Vector3 world);
  /// Releases where the pointer is (or at a pixel) and runs one frame.
  static void Release();
  static void Release(Vector2 px);
  static void ReleaseWorld(Vector3 world);
  /// Press, one frame, release, one frame.
  static void Tap(Vector2 px);
  static void TapWorld(Vector3 world);
  /// Press at `from`, then `frames` frames of moves in even steps to `to`, then release there (frames + 2 in all).
  static void Drag(Vector2 from, Vector2 to, int frames);
  static void DragWorld(Vector3 from, Vector3 to, int frames);
  /// The pixel of a world point through the main camera (zero without one).
  static Vector2 ScreenOf(Vector3 world);
};

}  // namespace engine::testing
