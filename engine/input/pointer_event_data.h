// The pointer event handed to pointer hooks (Component::OnPointerDown/Up/Click, OnBeginDrag/OnDrag/OnEndDrag).
//
// One value per press, updated as the press goes on; hooks get it by const reference for the current call only.
// Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

/// What a pointer ray hit: a UI graphic's object or a collider's object.
struct RaycastResult {
  Ref<GameObject> gameObject;
  /// World point of the hit (a collider's hit point; the pointer on the rectangle's plane for UI).
  Vector3 worldPosition;
  Vector3 worldNormal;
  /// Distance from the camera along the ray (0 for screen-space UI).
  float distance = 0;
  /// The pointer position the ray went through.
  Vector2 screenPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
  /// -1 the primary mouse/touch pointer.
  int pointerId = -1;
  /// 0 the primary button.
  int button = 0;
  /// Pointer position now, pixels.
  Vector2 position;
  /// Movement since the previous frame, pixels.
  Vector2 delta;
  /// Where the press began, pixels.
  Vector2 pressPosition;
  /// Unscaled clock at the press, seconds.
  float pressTime = 0;
  /// Whether a drag has begun (the pointer went `EventSystem::pixelDragThreshold` pixels from the press).
  bool dragging = false;
  /// Still a click if released over the pressed object.
  bool eligibleForClick = false;
  /// Presses in a row on the same object within 0.3 s (1 for a single press).
  int clickCount = 0;

  /// The object that took the press (UI handler or collider object), the one dragged, and the one under the
  /// pointer now.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerEnter;
  /// The hit at the press and the hit under the pointer now.
  RaycastResult pointerPressRaycast;
  RaycastResult pointerCurrentRaycast;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine
