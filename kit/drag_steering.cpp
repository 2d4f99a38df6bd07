/*
 * Turns pointer edges and position into calls on a member's hooks. The parameterless Step reads
 * the input and passes it to the full Step, which picks the branch, measures the drag and writes
 * the anchor through a reference into the member's own field. Step doesn't call RecordDirection,
 * so a release faces whatever direction was stored outside it.
 */
#include "kit/drag_steering.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace kit {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

bool DragSteering::Member::AcceptsPointer(const DragSteering& rule, Vector3 pointer, bool press) const {
  return rule.InBand(pointer);
}

DragSteering::DragSteering(Member& member, Vector3& anchor, Vector3& lastDirection, DragSteeringSettings s)
    : settings(s), member_(member), anchor_(anchor), lastDirection_(lastDirection) {}

DragBranch DragSteering::Step() {
  return Step(engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
              engine::Input::GetMouseButtonUp(0), engine::Input::mousePosition());
}

DragBranch DragSteering::Step(bool pressedThisFrame, bool held, bool releasedThisFrame, Vector3 pointer) {
  pointer.z = 0;
  // Tested before held, because both can be true on one frame and the drag would then be measured
  // from the old anchor.
  if (pressedThisFrame) {
    if (!member_.AcceptsPointer(*this, pointer, true)) {
      member_.OnRefusedPress(pointer);
      return DragBranch::None;
    }
    anchor_ = pointer;
    member_.OnPress(anchor_);
    return DragBranch::Press;
  }
  if (held) {
    if (settings.bandGatesHold && !member_.AcceptsPointer(*this, pointer, false)) return DragBranch::None;
    DragFrame frame = Measure(pointer, anchor_);
    if (settings.anchor == DragAnchor::Follow) {
      const float limit = settings.followThreshold * static_cast<float>(engine::Screen::height());
      if (frame.length > limit) {
        // With followThreshold 0.1 and a screen 1000 pixels high the limit is 100; a finger 150
        // right of the anchor pulls it 50 along, leaving a drag of 100.
        anchor_ = pointer - frame.direction * limit;
        frame = Measure(pointer, anchor_);
      }
    }
    member_.MoveBody(frame);
    return DragBranch::Hold;
  }
  if (releasedThisFrame) {
    member_.StopBody();
    if (settings.faceOnRelease && lastDirection_.sqrMagnitude() >= kMinTurnSqr) member_.Face(lastDirection_);
    return DragBranch::Release;
  }
  member_.OnIdle();
  return DragBranch::None;
}

bool DragSteering::RecordDirection(Vector3 move) {
  if (move.sqrMagnitude() < kMinTurnSqr) return false;
  lastDirection_ = move;
  return true;
}

bool DragSteering::InBand(Vector3 pointer) const {
  // A divisor of zero or less is taken as 1, which avoids dividing by zero.
  const int divisor = settings.bandDivisor > 0 ? settings.bandDivisor : 1;
  // The zone edge is a whole pixel: the remainder of the division is dropped.
  return pointer.y <= static_cast<float>(engine::Screen::height() / divisor);
}

DragFrame DragSteering::Measure(Vector3 pointer, Vector3 anchor) {
  DragFrame f;
  f.pointer = pointer;
  f.drag = pointer - anchor;
  f.length = f.drag.magnitude();
  // Skipping the division at tiny lengths gives a finger that hasn't moved a zero direction
  // instead of NaN.
  f.direction = f.length > kDeadZone ? f.drag / f.length : Vector3::zero();
  return f;
}

Vector3 DragSteering::CameraRelativeDirection(Vector2 screenDirection, const engine::Camera* camera) {
  if (!camera) return Vector3::zero();
  Vector3 forward = camera->transform().forward();
  // Dropping y before normalising keeps a tilted camera's forward at full length on the ground, so
  // pitch doesn't shorten the forward part.
  forward.y = 0;
  forward = forward.normalized();
  const Vector3 right = camera->transform().right();
  return forward * screenDirection.y + right * screenDirection.x;
}

Vector3 DragSteering::CameraRelativeDirection(Vector2 screenDirection) {
  return CameraRelativeDirection(screenDirection, engine::Camera::main());
}

Quaternion DragSteering::TurnToward(Quaternion current, Vector3 direction, float t) {
  // A near-zero direction defines no look rotation, so the facing stays.
  if (direction.sqrMagnitude() < kMinTurnSqr) return current;
  return Quaternion::Slerp(current, Quaternion::LookRotation(direction), t);
}

}  // namespace kit
