// Virtual cameras: candidate views that drive the main camera, and the brain that picks and blends between them.
//
// Rules:
//   - A virtual camera counts while it is enabled and its object is active. The shown one is the counting camera
//     of highest `Priority`; on a tie, the one most recently enabled (or activated) or whose priority was most
//     recently raised wins.
//   - Each frame, after the late updates (frame step 6), the brain poses every counting virtual camera (Follow and
//     LookAt, below) and then sets the main camera's transform and lens to the shown one's.
//   - When the shown camera changes, the main camera blends from its current pose (a blend in progress included) to
//     the new camera over the blend time with the blend curve: the new camera's own blend when `overrideBlend`,
//     else the brain's `defaultBlend` (2 s, ease in-out). Style Cut, or a time of 0, switches at once; so does
//     a camera shown when none was shown the frame before. Blends count scaled seconds unless `ignoreTimeScale`.
//   - Follow: the camera stands at Follow's position plus `followOffset` (world axes). LookAt: it turns to face
//     LookAt's position plus `lookAtOffset` (world up). Unset targets leave the camera's own transform as placed.
//   - The brain lives on the main camera; one is added there the first time a virtual camera counts.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Camera;

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };
BOOST_DESCRIBE_ENUM(CameraBlendStyle, Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear)

/// A blend curve and its length.
struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2;  ///< seconds

  /// Blend weight of the new camera at fraction t (0..1) of the blend.
  float Evaluate(float t) const;
};
BOOST_DESCRIBE_STRUCT(CameraBlendDefinition, (), (style, time))

/// A camera pose and lens.
struct CameraState {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60;
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  /// Blend from a to b by weight t (positions and lens linear, rotation spherical).
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

class VirtualCamera final : public Component {
 public:
  /// @name Serialized fields
  ///@{
  int Priority = 10;
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  Vector3 followOffset{0, 0, -10};  ///< world units, world axes
  Vector3 lookAtOffset{0, 0, 0};    ///< world units, world axes
  float fieldOfView = 60;            ///< degrees
  float orthographicSize = 5;        ///< world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool overrideBlend = false;        ///< blend into this camera with `blend` instead of the brain's default
  CameraBlendDefinition blend;
  ///@}

  /// Whether this camera is the one shown (blending in or fully).
  bool IsLive() const;
  /// Puts this camera first among cameras of its priority (as if just raised).
  void Prioritize();
  /// The pose it asks for now (after the brain's posing this frame).
  CameraState State() const;

  void OnEnable() override;

  std::string TypeName() const override { return "VirtualCamera"; }
  BOOST_DESCRIBE_CLASS(VirtualCamera, (Component),
                       (Priority, Follow, LookAt, followOffset, lookAtOffset, fieldOfView, orthographicSize,
                        nearClipPlane, farClipPlane, overrideBlend, blend),
                       (), ())

  // Brain bookkeeping: when it last won a tie, and the priority seen last frame.
  std::uint64_t activationStamp() const { return stamp_; }

 private:
  friend class CameraBrain;
  void ApplyTargets();

  std::uint64_t stamp_ = 0;
  int lastPriority_ = 0;
};

class CameraBrain final : public Component {
 public:
  /// @name Serialized fields
  ///@{
  CameraBlendDefinition defaultBlend;
  bool ignoreTimeScale = false;
  ///@}

  /// The brain on the main camera, added when missing; null without a main camera.
  static CameraBrain* Get();
  /// The virtual camera shown (null when none counts).
  VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blending_; }
  /// Fraction of the current blend done (1 when not blending).
  float blendProgress() const;
  /// Picks, poses and blends now (the engine calls it once a frame after the late updates).
  void ManualUpdate();

  std::string TypeName() const override { return "CameraBrain"; }
  BOOST_DESCRIBE_CLASS(CameraBrain, (Component), (defaultBlend, ignoreTimeScale), (), ())

 private:
  Ref<VirtualCamera> active_;
  bool blending_ = false;
  CameraState blendFrom_;
  CameraBlendDefinition blendDef_;
  float blendElapsed_ = 0;
};

}  // namespace engine
