/*
 * Turns pointer input into a target point and lets the physics step chase it by velocity. Press
 * records the grab offset and makes the body dynamic, dragging only moves desiredPosition, and
 * FixedUpdate does the actual motion while isDragging is set. A knock-back clears that flag and
 * drives the velocity itself, then returns the body to kinematic. Derived blocks supply the limits
 * through DragRules and can reuse Glide and StopDrag for their own sequences.
 */
#include "games/jam/common/swept_drag_body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"

namespace jam {

using engine::Vector3;

void SweptDragBody::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  SetKinematic(true);
  fixedY = transform().position().y;
  desiredPosition = transform().position();
}

void SweptDragBody::SetKinematic(bool on) {
  if (rb) rb->isKinematic = on;
}

Vector3 SweptDragBody::GetMouseWorldPos() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return transform().position();
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  const Vector3 normal = Vector3::up();
  // A ray almost parallel to the plane would meet it extremely far away or not at all, so the
  // block's own position stands in.
  if (std::fabs(Vector3::Dot(ray.direction, normal)) < 1e-6f) return transform().position();
  const engine::Plane plane(normal, Vector3(0, fixedY, 0));
  float enter = 0;
  if (plane.Raycast(ray, enter) && enter > 0) return ray.GetPoint(enter);
  return transform().position();
}

void SweptDragBody::OnMouseDown() {
  const SweptDragSettings rules = DragRules();
  if (!rules.pressAlwaysTaken && (IsBusy() || hasKnockback)) return;
  // Keeping this offset stops the block from jumping its centre to the pointer when grabbed
  // off-centre.
  offset = transform().position() - GetMouseWorldPos();
  if (rules.pressAlwaysTaken) {
    desiredPosition = transform().position();
    hasKnockback = false;
  }
  isDragging = true;
  SetKinematic(false);
}

void SweptDragBody::OnMouseDrag() {
  if (!isDragging) return;
  const Vector3 point = GetMouseWorldPos();
  desiredPosition = Vector3(point.x + offset.x, fixedY, point.z + offset.z);
}

void SweptDragBody::OnMouseUp() {
  // During a knock-back the routine owns the velocity; stopping here would cut the push short.
  if (hasKnockback || IsBusy()) return;
  StopDrag();
}

void SweptDragBody::StopDrag() {
  isDragging = false;
  if (rb) rb->set_velocity(Vector3::zero());
  SetKinematic(true);
}

void SweptDragBody::FixedUpdate() {
  if (!isDragging || !rb) return;
  Vector3 d = desiredPosition - rb->position();
  d.y = 0;
  float dist = d.magnitude();
  // Returning here also keeps the division below away from a zero length.
  if (dist < kArrived) {
    rb->set_velocity(Vector3::zero());
    return;
  }
  const Vector3 direction = d / dist;
  engine::RaycastHit hit;
  if (rb->SweepTest(direction, hit, dist, engine::QueryTriggerInteraction::Ignore)) dist = hit.distance;
  // This speed covers the remaining distance in exactly one physics step: 0.1 units at a 0.02 s
  // step gives 5 units per second. Under a cap of 20 the same step covers at most 0.4 units, so
  // longer moves take several steps.
  Vector3 velocity = direction * (dist / engine::Time::fixedDeltaTime());
  const float cap = DragRules().maxSpeed;
  if (velocity.sqrMagnitude() > cap * cap) velocity = velocity.normalized() * cap;
  rb->set_velocity(velocity);
}

engine::Routine SweptDragBody::Glide(Vector3 from, Vector3 to, float duration, bool shrink) {
  const Vector3 startScale = transform().localScale();
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp(elapsed / duration, 0.f, 1.f);
    transform().set_position(Vector3::Lerp(from, to, t));
    if (shrink) transform().set_localScale(Vector3::Lerp(startScale, Vector3::zero(), t));
    co_await engine::NextFrame();
  }
  // Sets the exact end point, also when duration is zero or less and the loop never runs.
  transform().set_position(to);
}

void SweptDragBody::StartKnockback(Vector3 from) { StartRoutine(KnockbackRoutine(from)); }

engine::Routine SweptDragBody::KnockbackRoutine(Vector3 from) {
  const SweptDragSettings rules = DragRules();
  // Must be cleared first, or FixedUpdate would overwrite the push with the drag velocity.
  isDragging = false;
  OnKnockbackStart();
  hasKnockback = true;
  SetKinematic(false);
  Vector3 away = transform().position() - from;
  if (rules.flatKnockback) away.y = 0;
  const float length = away.magnitude();
  // A block exactly on the point has no direction to leave by, so it gets no push but still waits
  // out the time.
  const Vector3 direction = length > 1e-5f ? away / length : Vector3::zero();
  if (rb) rb->set_velocity(direction * knockbackForce);
  if (audioSource && BumpSound) audioSource->PlayOneShot(BumpSound);
  co_await engine::Seconds(rules.knockbackSeconds);
  if (rb) rb->set_velocity(Vector3::zero());
  SetKinematic(true);
  hasKnockback = false;
}

}  // namespace jam
