/*
 * Turns finger drags into rigidbody motion: Update copies the scene's threshold into the steering
 * object and steps it, and the steering drives the picker through MoveBody and StopBody.
 * Collisions separately correct the height.
 */
#include "games/action/tinvolt/picker_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/physics/contacts.h"

namespace tinvolt {

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(PickerController)

void PickerController::Start() {
  if (!rb) engine::Log::Error(kMissingBody);
}

void PickerController::Update() {
  steering_.settings.followThreshold = screenPositionFollowThreshold;
  steering_.Step();
}

void PickerController::MoveBody(const kit::DragFrame& frame) {
  const float width = static_cast<float>(engine::Screen::width());
  // On a screen 1000 pixels wide a drag of (100, 50) gives (0.1, 0, 0.05); with moveSpeed 20 the
  // body gets velocity (2, 0, 1).
  const Vector3 move{frame.drag.x / width, 0, frame.drag.y / width};
  if (rb) {
    // Clearing the old motion first makes the added change the whole velocity, so held frames do
    // not accumulate speed.
    rb->set_velocity(Vector3::zero());
    rb->set_angularVelocity(Vector3::zero());
    rb->AddForce(move * moveSpeed, engine::ForceMode::VelocityChange);
  }
  if (steering_.RecordDirection(move)) {
    // With x as the first argument, a move along +z gives heading 0 and one along +x gives 90
    // degrees.
    const float heading = std::atan2(move.x, move.z) * 180.f / 3.14159265358979f;
    transform().set_rotation(engine::Quaternion::Euler(kPitch, heading, 0));
  }
}

void PickerController::StopBody() {
  if (!rb) return;
  rb->set_velocity(Vector3::zero());
  rb->set_angularVelocity(Vector3::zero());
}

void PickerController::StayOnFloor() {
  Vector3 p = transform().position();
  p.y = 0;
  transform().set_position(p);
}

void PickerController::OnCollisionEnter(const engine::Collision&) { StayOnFloor(); }

}  // namespace tinvolt
