/*
 * Each object runs its own press, drag and drop. Update turns a press into either a tap or a drag,
 * the trigger sensors below only set flags, and UpdateGuideObjects turns those flags into the
 * guide that is shown. On release the body becomes dynamic again, and OnCollisionEnter decides
 * from what it touches whether Glide takes it home. The routines outlive the call that starts
 * them, so isResettingPosition marks a glide still under way.
 */
#include "games/find/puzzle/grabber.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace puzzle {

using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
bool IsBlocker(const engine::GameObject& other) {
  return other.CompareTag("Draggable") || other.CompareTag("Obstacle");
}
void Show(const Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

void CollisionDetector::OnTriggerEnter(engine::Collider& other) {
  if (!IsBlocker(other.gameObject())) return;
  engine::Log::Info("CollisionDetector: collided with " + other.name());
  isColliding = true;
}

void CollisionDetector::OnTriggerExit(engine::Collider& other) {
  if (IsBlocker(other.gameObject())) isColliding = false;
}

void PlacementArea::OnTriggerEnter(engine::Collider& other) {
  // A dragged object's own collider is switched off, so during a drag it is the "Sensor" tag that
  // lets the area notice it.
  if (other.CompareTag("Draggable") || other.CompareTag("Sensor")) isInPlacementArea = true;
}

void PlacementArea::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Draggable") || other.CompareTag("Sensor")) isInPlacementArea = false;
}

// The body stays kinematic until the first release, so nothing falls before it is dragged. The
// pose stored here is the one Glide returns to.
void Grabber::Start() {
  collisionDetector = GetComponent<CollisionDetector>();
  Show(guideOk, false);
  Show(guideNo, false);
  rb = GetComponent<engine::Rigidbody>();
  if (rb) rb->isKinematic = true;
  initialPosition = transform().position();
  initialRotation = transform().rotation();
}

// Also false when there is no main camera; `hit` is to be read only after true.
bool Grabber::CastRay(Vector3 screenPoint, engine::RaycastHit& hit) {
  engine::Camera* camera = engine::Camera::main();
  return camera && engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit) && hit.collider;
}

void Grabber::Play(const Ref<engine::AudioClip>& clip) const {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void Grabber::SetColliderEnabled(bool on) {
  if (auto* own = GetComponent<engine::Collider>()) own->set_enabled(on);
}

void Grabber::Update() {
  const Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    tapTime = engine::Time::time();
    // Each Grabber casts its own ray, and only the one whose object is the first hit selects
    // itself. tapTime is set even when the press misses.
    engine::RaycastHit hit;
    // A press on empty space selects nothing.
    if (CastRay(pointer, hit) && &hit.collider->gameObject() == &gameObject()) {
      selectedObject = &gameObject();
      isDragging = false;
    }
  }
  // The comparison is strict: with a threshold of 0.25, a press at 10.0 s is still a tap at 10.25
  // s and drags from the first later frame.
  if (engine::Input::GetMouseButton(0) && selectedObject && engine::Time::time() - tapTime > tapTimeThreshold) {
    isDragging = true;
    // Kinematic and without its collider, the object is moved by the pointer alone and pushes
    // nothing on the way.
    if (rb) rb->isKinematic = true;
    SetColliderEnabled(false);
    if (engine::Camera* camera = engine::Camera::main()) {
      // Unprojecting needs a distance from the camera, so the object's current depth is used. Only
      // x and z of the result count: (1, 0.6, 2) places the object at (1, 0.25, 2.35).
      const float depth = camera->WorldToScreenPoint(transform().position()).z;
      const Vector3 point = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
      transform().set_position({point.x, kDragHeight, point.z + kDragLead});
    }
    UpdateGuideObjects();
    SwitchToDragCamera();
    // Cleared on every drag frame, so the release below sees only contacts made after the last
    // one.
    collidedWithSpecialObjects = false;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    if (isDragging && selectedObject) {
      SwitchToMainCamera();
      if (rb) rb->isKinematic = false;
      SetColliderEnabled(true);
      isDragging = false;
      if (!collidedWithSpecialObjects) AnimateObjectScale(*selectedObject);
    } else if (selectedObject) {
      // Released before the threshold: a yaw of 30 becomes 120, the other two angles stay.
      const Vector3 e = transform().eulerAngles();
      transform().set_eulerAngles({e.x, e.y + 90, e.z});
      Play(rotate);
      isDragging = false;
    }
    Show(guideOk, false);
    Show(guideNo, false);
    selectedObject.reset();
  }
  // On the release frame isDragging is already false, so the guides hidden above stay hidden.
  if (isDragging) UpdateGuideObjects();
}

// Without a placementArea the spot counts as taken; without a collisionDetector nothing counts as
// overlapping.
void Grabber::UpdateGuideObjects() {
  const bool canPlace =
      placementArea && placementArea->IsInPlacementArea() && !(collisionDetector && collisionDetector->IsColliding());
  engine::Log::Info(std::string("UpdateGuideObjects: canPlace = ") + (canPlace ? "True" : "False"));
  Show(guideOk, canPlace);
  Show(guideNo, !canPlace);
}

void Grabber::SwitchToDragCamera() {
  if (mainCamera) mainCamera->Priority = 5;
  if (dragCamera) dragCamera->Priority = 15;
}

void Grabber::SwitchToMainCamera() {
  if (mainCamera) mainCamera->Priority = 15;
  if (dragCamera) dragCamera->Priority = 5;
}

void Grabber::AnimateObjectScale(engine::GameObject& object) { StartRoutine(SettlePop(&object)); }

// The object may be destroyed during the wait, hence the second check. A scale of 1 goes to 0.8 in
// 0.1 s and back to 1 in 0.15 s.
engine::Routine Grabber::SettlePop(Ref<engine::GameObject> object) {
  co_await engine::Seconds(0.25f);
  if (!object) co_return;
  const Vector3 scale = object->transform().localScale();
  Play(set);
  engine::Sequence pop = Tweens::NewSequence();
  pop.Append(Tweens::Scale(object->transform(), scale * 0.8f, 0.1f));
  pop.Append(Tweens::Scale(object->transform(), scale, 0.15f));
}

void Grabber::OnCollisionEnter(const engine::Collision& collision) {
  if (isResettingPosition) {
    engine::Log::Info("Grabber: MoveToInitialPosition is already running");
    return;
  }
  if (!collision.gameObject) return;
  const engine::GameObject& other = *collision.gameObject;
  // Contact with anything else, such as an untagged surface, leaves the object where it landed.
  if (!other.CompareTag("Floor") && !IsBlocker(other)) return;
  collidedWithSpecialObjects = true;
  if (rb) rb->AddForce(Vector3::up() * kHopImpulse, engine::ForceMode::Impulse);
  engine::Log::Info("Grabber: starting MoveToInitialPosition");
  // Set before the routine starts, so further contacts during the glide return early above instead
  // of starting a second one.
  isResettingPosition = true;
  MoveToInitialPosition();
  Play(blocked);
}

void Grabber::MoveToInitialPosition() { StartRoutine(Glide()); }

engine::Routine Grabber::Glide() {
  engine::Log::Info("MoveToInitialPosition: Start");
  if (GetComponent<engine::Collider>()) {
    SetColliderEnabled(false);
    engine::Log::Info("MoveToInitialPosition: Collider disabled");
  }
  if (rb) rb->isKinematic = true;
  engine::Log::Info("MoveToInitialPosition: Rigidbody is now kinematic");
  for (float elapsed = 0; elapsed < kGlideSeconds;) {
    const float t = engine::Mathf::Clamp01(elapsed / kGlideSeconds);
    const Vector3 current = transform().position();
    // Each step covers the fraction t of the distance still left, not of the whole way: from 1
    // unit away, t = 0.2 leaves 0.8, then t = 0.4 leaves 0.48.
    transform().set_position(current + (initialPosition - current) * t);
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The steps need not land exactly on the start position, and the rotation has not been touched
  // until now, so both are set outright.
  transform().SetPositionAndRotation(initialPosition, initialRotation);
  engine::Log::Info("MoveToInitialPosition: Position and rotation reset");
  if (rb) rb->isKinematic = false;
  if (GetComponent<engine::Collider>()) {
    SetColliderEnabled(true);
    engine::Log::Info("MoveToInitialPosition: Collider enabled");
  }
  // The flag outlasts the collider's return by 0.1 s, so contacts made as it comes back do not
  // start another glide.
  co_await engine::Seconds(kGlideGuardSeconds);
  isResettingPosition = false;
  engine::Log::Info("MoveToInitialPosition: End");
}

ENGINE_REGISTER_COMPONENT(CollisionDetector)
ENGINE_REGISTER_COMPONENT(PlacementArea)
ENGINE_REGISTER_COMPONENT(Grabber)

}  // namespace puzzle
