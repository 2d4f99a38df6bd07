// Pointer routing: where presses, drags and releases of the primary pointer go. Runs inside the Input phase, for
// each pointer event in the order it happened, then once more for the frame's drag.
//
// UI first: a press goes to the top-most UI raycast target under the pointer (event_system.h); OnPointerDown runs on
// the nearest object from the hit upward that handles it, and that object (or the nearest click handler) takes the
// press. Moving `EventSystem::pixelDragThreshold` pixels starts a drag on the nearest drag handler: OnBeginDrag,
// then OnDrag every frame while held. The release sends OnPointerUp to the pressed object, OnPointerClick when
// released over the same handler, then OnEndDrag.
// Then colliders: a press that no UI caught goes to the nearest collider hit by the main camera's ray (layers but
// "Ignore Raycast"; triggers count as queries do), on the collider's object and on its body's object: OnMouseDown
// and OnPointerDown. While held, every later frame: OnMouseDrag (and the UI-style drag hooks past the threshold). The
// release goes to the pressed objects wherever the pointer is: OnMouseUp and OnPointerUp, then OnMouseUpAsButton and
// OnPointerClick when released over the same collider, then OnEndDrag. UI over a collider blocks the press unless
// the collider's object (or its body's object) carries a PointerThroughUI component.
// Hooks run on every component of the receiving object, enabled or not (the object must be active and not waiting
// for its destroy); a failure is logged and the rest go on.
#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// Marker: presses on this object's colliders reach it even where UI covers the pointer.
class PointerThroughUI : public Component {
 public:
  BOOST_DESCRIBE_CLASS(PointerThroughUI, (Component), (), (), ())
};

class PointerRouter {
 public:
  /// @name Steps (Input calls them while it applies the frame's events)
  ///@{
  static void Press(Vector2 px);
  static void Move(Vector2 px);
  static void Release(Vector2 px);
  /// Per-frame drag after the frame's events; `pressedThisFrame` skips the collider drag on the press frame.
  static void EndOfFrameEvents(bool pressedThisFrame);
  ///@}

  /// The object whose UI element took the current press, or null.
  static GameObject* pressedUIObject();
  /// The collider object that took the current press, or null.
  static GameObject* pressedObject();
  /// Forgets the current press without sending anything (scene changes, tests).
  static void Reset();
};

}  // namespace engine
