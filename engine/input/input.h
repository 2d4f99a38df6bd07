// Input: the primary pointer (mouse or first touch), keys, axes and the scroll wheel, sampled once a frame.
//
// Sources feed events at any time: the window host (Display), replay files, tests. Fed events wait until the next
// frame's Input phase, which applies them in order (routing each press and release to UI and colliders, see
// pointer_router.h) and then answers the same values for the whole frame:
//   - GetMouseButtonDown: pressed this frame; GetMouseButtonUp: released this frame; both may hold in one frame.
//   - GetMouseButton: held now, and also true in a frame with a press (even when released in the same frame).
//   - Edges are latched for physics: inside fixed steps, Down/Up answer whether the edge happened since the
//     previous frame that ran physics steps, so a press in a frame without steps is seen by the next frame's
//     first FixedUpdate (and every step of that frame), and no edge is seen twice by two frames' steps.
// The sample is the Input-phase hook of order 0; hosts feed between frames or from an earlier Input hook (the
// window host pumps its events at order -100). Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

class Replay;

class Input {
 public:
  /// @name Pointer (button 0 the primary pointer / touch; 1 right, 2 middle mouse buttons)
  ///@{
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Pointer position in pixels (z 0), kept after release.
  static Vector3 mousePosition();
  /// Pointer movement since the previous frame, pixels.
  static Vector2 mouseDelta();
  /// 1 while the primary pointer is held (touch screens), else 0.
  static int touchCount();
  /// Scroll wheel movement this frame (y: notches, up positive).
  static Vector2 mouseScrollDelta();
  ///@}

  /// @name Keys
  ///@{
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  ///@}

  /// @name Axes: "Horizontal" (A/D, arrows), "Vertical" (S/W, arrows), "Mouse X", "Mouse Y" (pointer delta x 0.1),
  /// "Mouse ScrollWheel". Key axes move toward their target at 3 per second and snap to 0 on reversal. Unknown
  /// names log an error once and answer 0.
  ///@{
  static float GetAxis(const std::string& name);
  /// Without smoothing: -1, 0 or 1 for key axes.
  static float GetAxisRaw(const std::string& name);
  ///@}

  /// @name Feeding (hosts, replays, tests); applied at the next frame's Input phase, in call order
  ///@{
  static void FeedPointerDown(Vector2 px, int button = 0);
  static void FeedPointerMove(Vector2 px);
  static void FeedPointerUp(Vector2 px, int button = 0);
  static void FeedKey(KeyCode key, bool down);
  static void FeedScroll(float notches);
  ///@}

  /// Reads a replay file (see replay.h) and plays it on the unscaled game clock from now on (its t = 0 is the
  /// clock at time of loading). False with `error` naming the file, the event index and the field.
  static bool LoadReplayFile(const std::string& path, std::string& error);
  /// Plays parsed replay events from now on (t = 0 is the clock now).
  static void PlayReplay(const Replay& replay);
  /// Whether a loaded replay still has events to play.
  static bool replayRunning();

  /// Clears every pointer, key and replay state (World::Reset does it too).
  static void ResetState();
};

}  // namespace engine
