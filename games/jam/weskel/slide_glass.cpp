/*
 * Moves a pane after the pointer while walls and other panes hold it back. A press records the
 * pane's depth, the grip offset and the starting pixel; each drag call then locks an axis if none
 * is locked and tries one step, and the release makes the reached position the origin of the next
 * drag. PointerWorld reads the depth stored by the press, so that must be set before it is called.
 * ShakeObject is separate and shares no state with the pane.
 */
#include "games/jam/weskel/slide_glass.h"

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace weskel {

using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 PointerPixels() {
  const Vector3 p = engine::Input::mousePosition();
  return {p.x, p.y};
}
}  // namespace

void SlideGlass::Start() {
  // A pane may be built from several colliders; all are kept so that IsFree can test each one.
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) colliders.emplace_back(c);
  rb = GetComponent<engine::Rigidbody>();
  originalPosition = transform().position();
  lastPosition = originalPosition;
  if (rb) rb->isKinematic = true;
}

Vector3 SlideGlass::PointerWorld() const {
  const engine::Camera* camera = engine::Camera::main();
  // Without a camera the pointer counts as being on the pane itself, so the offset is zero and a
  // drag does not move it.
  if (!camera) return transform().position();
  const Vector2 px = PointerPixels();
  return camera->ScreenToWorldPoint(Vector3(px.x, px.y, screenPoint.z));
}

void SlideGlass::OnMouseDown() {
  const engine::Camera* camera = engine::Camera::main();
  screenPoint = camera ? camera->WorldToScreenPoint(transform().position()) : Vector3::zero();
  // Keeps the gap between pivot and pointer, so the pane does not jump to the pointer when gripped
  // off centre.
  offset = transform().position() - PointerWorld();
  draggingHorizontally = false;
  draggingVertically = false;
  hasPlayedSound = false;
  dragStartPosition = PointerPixels();
  isDragging = true;
  if (rb) rb->isKinematic = false;
}

bool SlideGlass::IsFree(Vector3 target) const {
  const Vector3 p = transform().position();
  const engine::LayerMask mask(wallLayer.value | glassLayer.value);
  for (const engine::Ref<engine::Collider>& own : colliders) {
    if (!own) continue;
    const engine::Bounds bounds = own->bounds();
    // Each collider is tested where it would be after the move: with the pivot at x 2, a collider
    // centre at 3 and a target of 2.1, the box is centred at 3.1. Hits on the pane itself are
    // skipped, since it overlaps its own old place.
    for (engine::Collider* hit :
         engine::Physics::OverlapBox(target + (bounds.center - p), bounds.extents, transform().rotation(), mask))
      if (&hit->gameObject() != &gameObject()) return false;
  }
  return true;
}

void SlideGlass::OnMouseDrag() {
  if (!isDragging) return;
  const Vector3 w = PointerWorld();
  const Vector2 px = PointerPixels();
  if (!draggingHorizontally && !draggingVertically && Vector2::Distance(px, dragStartPosition) > kLockPixels) {
    const Vector2 moved = px - dragStartPosition;
    // A move of (3, -5) pixels locks the vertical axis, and so does a tie.
    if (std::fabs(moved.x) > std::fabs(moved.y))
      draggingHorizontally = true;
    else
      draggingVertically = true;
    if (!hasPlayedSound && audioSource && slideSound) audioSource->PlayOneShot(slideSound);
    hasPlayedSound = true;
  }
  const Vector3 p = transform().position();
  const float step = engine::Time::deltaTime() * kFollow;
  Vector3 target = p;
  // The bracket is the pointer's travel since the press. At 2 units of travel and a 0.02 s frame,
  // step is 0.05 and the pane moves 0.1.
  if (draggingHorizontally) target.x = p.x + (w.x + offset.x - originalPosition.x) * step;
  if (draggingVertically) target.z = p.z + (w.z + offset.z - originalPosition.z) * step;
  // A blocked step is dropped whole, not shortened, so the pane can stop a little short of the
  // obstacle.
  if ((draggingHorizontally || draggingVertically) && IsFree(target)) {
    if (rb)
      rb->MovePosition(target);
    else
      transform().set_position(target);
  }
  lastPosition = transform().position();
}

void SlideGlass::OnMouseUp() {
  if (Vector2::Distance(PointerPixels(), dragStartPosition) <= kLockPixels) {
    if (audioSource && tapSound) audioSource->PlayOneShot(tapSound);
    if (tapEffectPrefab) {
      const Vector3 w = PointerWorld();
      engine::Instantiate(*tapEffectPrefab, Vector3(w.x, originalPosition.y, w.z), engine::Quaternion::identity());
    }
  }
  draggingHorizontally = false;
  draggingVertically = false;
  isDragging = false;
  // The next drag measures its travel from here.
  originalPosition = transform().position();
  if (rb) rb->isKinematic = true;
}

void SlideGlass::FixedUpdate() {
  if (!isDragging && rb && !rb->isKinematic && Vector3::Distance(transform().position(), lastPosition) < kRestingMove)
    rb->set_velocity(Vector3::zero());
  lastPosition = transform().position();
}

engine::Routine ShakeObject::Shake(float duration, float magnitude) {
  const Vector3 rest = transform().localPosition();
  for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
    transform().set_localPosition(rest + Vector3(engine::Random::Range(-1.f, 1.f) * magnitude,
                                                 engine::Random::Range(-1.f, 1.f) * magnitude, 0));
    co_await engine::NextFrame();
  }
  transform().set_localPosition(rest);
}

ENGINE_REGISTER_COMPONENT(SlideGlass)
ENGINE_REGISTER_COMPONENT(ShakeObject)

}  // namespace weskel
