// Canvas: the root of a UI tree; everything under it with a RectTransform and a Graphic is drawn by it.
//
// Screen-space canvases (overlay, and camera, which differs only in being drawn under overlay canvases) are laid
// out in screen pixels: the canvas root is centred on the screen with the size screen / scale, so children anchor
// to the screen's edges. The scale is `scaleFactor` with ConstantPixelSize, or, with ScaleWithScreenSize, the
// screen size over `referenceResolution` blended between width (match 0) and height (match 1) in log2 space.
// World-space canvases are placed by their transform and drawn in the 3D world. Canvases draw in the order of
// ui_draw.h; a nested canvas with overrideSorting sorts by its own `sortingOrder`, else it belongs to its parent.
// Disabling the Canvas component hides and unhooks its whole tree.
#pragma once

#include <boost/describe.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
BOOST_DESCRIBE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
BOOST_DESCRIBE_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Higher draws later (on top) among canvases of the same mode.
  int sortingOrder = 0;
  /// For a nested canvas: sort by its own sortingOrder instead of its parent's.
  bool overrideSorting = false;
  /// Camera of a screen-space-camera canvas (its layout is in pixels either way); world-space canvases are hit
  /// through it (unset: the main camera).
  Ref<Camera> worldCamera;
  /// Distance of a screen-space-camera canvas in front of its camera, world units.
  float planeDistance = 100;
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  /// Scale of ConstantPixelSize.
  float scaleFactor = 1;
  /// Screen size the layout was made for (ScaleWithScreenSize), pixels.
  Vector2 referenceResolution{800, 600};
  /// 0 match the width, 1 match the height, between: blended.
  float matchWidthOrHeight = 0;

  /// Pixels per canvas unit for a screen of this size.
  float ScaleFor(int screenWidth, int screenHeight) const;
  /// Pixels per canvas unit now (1 for world-space canvases).
  float scale() const;
  bool isRootCanvas() const;
  /// The outermost canvas of this canvas's tree.
  Canvas* rootCanvas() const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  RectTransform* rectTransform() const;

  /// Places and sizes the root of a screen-space canvas for the screen (the layout pass calls it).
  void ApplyScreenLayout(int screenWidth, int screenHeight);

  void Awake() override;

  BOOST_DESCRIBE_CLASS(Canvas, (Component),
                       (renderMode, sortingOrder, overrideSorting, worldCamera, planeDistance, scaleMode, scaleFactor,
                        referenceResolution, matchWidthOrHeight),
                       (), ())
};

}  // namespace engine
