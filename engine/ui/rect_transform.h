// RectTransform: the rectangle of a UI object, laid out against its parent's rectangle.
//
// The object's Transform stays the one pose: a rectangle only says where its pivot goes and how large it is.
//   anchors     anchorMin/anchorMax, fractions (0..1) of the parent rectangle; apart they stretch the size
//   size        parent size x (anchorMax - anchorMin) + sizeDelta (canvas units)
//   pivot       fraction of the own rectangle that sits at the transform's position (0.5, 0.5 the centre)
//   place       local position = the anchors' reference point in the parent + anchoredPosition
// The layout settles every frame (Input phase and before drawing) and on demand (the methods below): when code or a
// tween moved the transform, anchoredPosition follows it; otherwise a changed anchoredPosition (or a parent that
// changed size) moves the transform. At its first layout a rectangle whose transform still sits at its parent's
// origin takes its place from anchoredPosition; one already moved (a content "position", Instantiate at a point)
// keeps its place and anchoredPosition follows. A rectangle without a parent rectangle is placed by its transform.
// The root of a screen-space canvas is driven by the Canvas: centred on the screen, sized screen / scale.
// Scale and rotation come from the transforms, so on screen-space canvases world positions are screen pixels.
#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// Pivot offset from the anchors' reference point, canvas units.
  Vector2 anchoredPosition;
  /// Size beyond the anchors' span, canvas units (the size itself when the anchors coincide).
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  /// @name Layout (each settles this rectangle and its parents first)
  ///@{
  /// The local rectangle around the pivot (x, y its lower-left corner relative to the pivot), canvas units.
  Rect rect() const;
  /// Corners bottom-left, top-left, top-right, bottom-right in world space (pixels on screen-space canvases).
  void GetWorldCorners(Vector3 corners[4]) const;
  /// Corners in the object's local space.
  void GetLocalCorners(Vector3 corners[4]) const;
  /// Pixel bounding box on screen of a screen-space canvas element (world-space ones through the main camera).
  Rect GetScreenRect() const;
  Vector2 GetAnchoredPosition() const;
  /// Moves the transform at once so the pivot sits at `p` from the anchors' reference point.
  void SetAnchoredPosition(Vector2 p);
  /// Sets sizeDelta so the size along axis (0 x, 1 y) is `size` with the current anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Applies the layout rule above now (the engine calls it every frame).
  void Settle() const;
  ///@}

  /// The parent's rectangle, or null.
  RectTransform* parentRect() const;
  /// True for the root rectangle of a screen-space canvas (placed and sized by the Canvas).
  bool drivenByCanvas() const;

  void Awake() override;

  BOOST_DESCRIBE_CLASS(RectTransform, (Component), (anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot), (), ())

 private:
  Vector2 SizeNow() const;
  Vector2 AnchorReference() const;
  void SettleSelf() const;

  // layout memory: what the last settle saw and wrote
  mutable bool settled_ = false;
  mutable Vector2 lastLocal_;
  mutable Vector2 lastAnchored_;
  mutable Vector2 lastReference_;
};

/// Conversions between screen points and rectangles.
class RectTransformUtility {
 public:
  /// The screen point as a point in `rect`'s local space (on its plane); false when the plane is not hit.
  /// `camera` is used for world-space canvases (null: the main camera); screen-space canvases ignore it.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  /// The screen point as a world point on `rect`'s plane.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  /// Whether the screen point lies inside the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
};

}  // namespace engine
