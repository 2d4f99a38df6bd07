// The picker vehicle, steered by the finger-drag rule (kit/drag_steering.h) with an anchor that trails the finger
// at screenPositionFollowThreshold x screen height. A held frame zeroes the body's velocity and spin and adds a
// velocity change of (dx / W, 0, dy / W) x moveSpeed (W the screen width in pixels, for both axes); a long enough
// move turns the picker to Euler (-90, heading, 0), the model lying on its back. Release zeroes the body and keeps
// the rotation. Every contact puts the picker back at height 0. It leaves the time scale and frame rate alone.
#pragma once

#include "engine/content/registry.h"
#include "engine/physics/rigidbody.h"
#include "kit/drag_steering.h"

namespace tinvolt {

class PickerController final : public engine::Component, private kit::DragSteering::Member {
 public:
  static constexpr const char* kMissingBody = "Rigidbody component missing from this game object.";
  static constexpr float kPitch = -90;

  engine::Ref<engine::Rigidbody> rb;             ///< the picker's body
  float moveSpeed = 0;                           ///< speed factor of the drag (scene)
  float screenPositionFollowThreshold = 0;       ///< longest drag, share of the screen height (scene)
  engine::Vector3 clickedScreenPosition;         ///< the drag anchor, pixels
  engine::Vector3 lastDirection;                 ///< last move long enough to turn the picker

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(PickerController, (engine::Component),
                       (rb, moveSpeed, screenPositionFollowThreshold, clickedScreenPosition), (), ())

 private:
  void MoveBody(const kit::DragFrame& frame) override;
  void StopBody() override;
  void Face(engine::Vector3) override {}
  void StayOnFloor();

  kit::DragSteering steering_{*this, clickedScreenPosition, lastDirection,
                              {.anchor = kit::DragAnchor::Follow, .faceOnRelease = false}};
};

}  // namespace tinvolt
