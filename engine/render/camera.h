// Cameras: the view the scene is drawn from and the conversions between screen, viewport and world points.
//
// A camera looks along its transform's +z with +y up (left-handed, as the whole engine). Its pose is the
// transform's world position and rotation (scale ignored). Screen points are pixels with the origin at the
// bottom-left of the screen and y up; the camera draws into `rect` (fractions of the screen, default the whole
// screen). Viewport points are fractions of the camera's own rectangle, (0, 0) bottom-left to (1, 1) top-right.
// The z of a screen or viewport point is the distance along the camera's forward axis from the camera (depth), in
// world units. The conversions use the current Screen size, so they work with or without a display.
//
// Camera::main() is the first enabled camera on an active object tagged "MainCamera", else the first enabled one.
// Several cameras draw in ascending `depth`.
#pragma once

#include <boost/describe.hpp>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

/// A Rect field in content: [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..}.
template <> struct FieldCodec<Rect> { static void Read(const Json& j, Rect& v, LoadContext& ctx); };

/// How a camera clears its rectangle before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
BOOST_DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera final : public Component {
 public:
  /// @name Serialized fields
  ///@{
  float fieldOfView = 60;            ///< vertical, degrees (perspective)
  bool orthographic = false;
  float orthographicSize = 5;        ///< half the view height, world units (orthographic)
  float nearClipPlane = 0.3f;        ///< world units
  float farClipPlane = 1000;         ///< world units
  Rect rect{0, 0, 1, 1};             ///< viewport on the screen, fractions
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = -1;                  ///< draw order among cameras (lower first)
  LayerMask cullingMask;             ///< layers drawn
  ///@}

  /// The main camera (see above), or null.
  static Camera* main();
  /// Every enabled camera on an active object, in ascending depth (then creation order).
  static std::vector<Camera*> allCameras();

  /// @name Pixel rectangle
  ///@{
  /// Width and height of the camera's rectangle in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  /// The camera's rectangle in screen pixels.
  Rect pixelRect() const;
  /// Width / height of the rectangle.
  float aspect() const;
  ///@}

  /// @name Matrices (column vectors; the view is left-handed, +z forward; GL clip space)
  ///@{
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  ///@}

  /// @name Conversions
  ///@{
  /// Ray from the near plane through the screen point (z ignored), along the view.
  Ray ScreenPointToRay(Vector3 screenPos) const;
  Ray ViewportPointToRay(Vector3 viewportPos) const;
  /// World point at the screen point's depth (z, world units in front of the camera).
  Vector3 ScreenToWorldPoint(Vector3 screenPosWithDepth) const;
  /// Screen point of a world point; z is its depth in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewportPosWithDepth) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// Screen pixels to viewport fractions (z kept).
  Vector3 ScreenToViewportPoint(Vector3 screenPos) const;
  Vector3 ViewportToScreenPoint(Vector3 viewportPos) const;
  ///@}

  std::string TypeName() const override { return "Camera"; }
  BOOST_DESCRIBE_CLASS(Camera, (Component),
                       (fieldOfView, orthographic, orthographicSize, nearClipPlane, farClipPlane, rect,
                        backgroundColor, clearFlags, depth, cullingMask),
                       (), ())
};

}  // namespace engine
