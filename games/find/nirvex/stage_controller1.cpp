/*
 * Tells drags from taps and matches taps against the pairs still to be found. While a press is
 * held, Update turns both objects through the base class's TurnStep; on release it calls
 * CheckObjectSelection unless wasDragging was set. That method removes the hit pair from
 * remainingObjectGroups and calls GameClear once the list is empty.
 */
#include "games/find/nirvex/stage_controller1.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "games/find/common/wrong_marker.h"

namespace nirvex {

using engine::GameObject;
using engine::Input;
using engine::Ref;
using engine::Vector3;

namespace {
constexpr float kTapRayLength = 100;
constexpr float kDragPixelsPerFrame = 5;
constexpr float kDisableDelaySeconds = 0.5f;
}  // namespace

void StageController1::Start() {
  StageControllerBase::Start();
  if (gameClearCanvas) gameClearCanvas->SetActive(false);
  // A working copy, so erasing found pairs leaves objectGroups whole.
  remainingObjectGroups = objectGroups;
}

void StageController1::Update() {
  const Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    if (PressStartsTurn(pointer)) isRotating = true;
    // Makes the drag test below measure zero in the press frame, even if the pointer has jumped
    // since the frame before, as it does with touch.
    lastMousePosition = pointer;
  }
  if (Input::GetMouseButtonUp(0)) {
    isRotating = false;
    // wasDragging is read before it is reset for the next press. A press that started no turn
    // cannot set it in this method, so its release counts as a tap however far the pointer moved.
    if (!wasDragging) CheckObjectSelection();
    wasDragging = false;
  }
  if (isRotating && Input::GetMouseButton(0) && !isObjectBeingDragged) {
    if (objectToRotate) TurnStep(*objectToRotate, pointer);
    if (objectToRotate2) TurnStep(*objectToRotate2, pointer);
    // Measures one frame's movement, not the whole path: 4 pixels a frame for 30 frames is still a
    // tap, while a single step of (4, 4), about 5.7 pixels, makes a drag.
    if ((pointer - lastMousePosition).magnitude() > kDragPixelsPerFrame) wasDragging = true;
  }
  // Updated last, since the drag test needs the position of the previous frame.
  lastMousePosition = pointer;
}

void StageController1::CheckObjectSelection() {
  engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit;
  if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kTapRayLength)) {
    engine::Log::Info("No Object Hit");
    ShowWrongMarker();
    return;
  }
  GameObject* hitObject = &hit.collider->gameObject();
  engine::Log::Info("Hit Object: " + hitObject->name());
  bool found = false;
  for (auto it = remainingObjectGroups.begin(); it != remainingObjectGroups.end(); ++it) {
    if (it->object1.get() != hitObject && it->object2.get() != hitObject) continue;
    if (audioSource && correctSound) audioSource->PlayOneShot(correctSound);
    // Copied because the erase destroys the element, while ShowEffect still needs both references.
    // The erase also invalidates the iterator, so the loop has to break before advancing it.
    const ObjectGroup group = *it;
    remainingObjectGroups.erase(it);
    ShowEffect(group.object1, group.object2);
    found = true;
    break;
  }
  if (!found) ShowWrongMarker();
  if (remainingObjectGroups.empty()) GameClear();
}

void StageController1::ShowEffect(const Ref<GameObject>& first, const Ref<GameObject>& second) {
  if (!effectPrefab) return;
  for (const Ref<GameObject>& object : {first, second})
    if (object) engine::Instantiate(*effectPrefab, object->transform().position(), engine::Quaternion::identity());
}

void StageController1::ShowWrongMarker() { find::ShowWrongMarker(wrongMarker, audioSource, wrongSound); }

void StageController1::GameClear() {
  engine::Log::Info("StageController: All objects deactivated, game clear.");
  if (fingerObject) fingerObject->SetActive(false);
  if (caption) caption->SetActive(false);
  SwitchToClearCamera();
  if (gameClearCanvas) gameClearCanvas->SetActive(true);
  StartRoutine(AfterClear());
}

void StageController1::SwitchToClearCamera() {
  if (playCamera) playCamera->gameObject().SetActive(false);
  if (clearCamera) clearCamera->gameObject().SetActive(true);
}

engine::Routine StageController1::AfterClear() {
  co_await engine::Seconds(kDisableDelaySeconds);
  // Ends the Update calls, so turning and tapping stop half a second after the clear.
  set_enabled(false);
}

ENGINE_REGISTER_COMPONENT(StageController1)

}  // namespace nirvex
