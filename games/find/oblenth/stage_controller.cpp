/*
 * Handles a stage's drags and its clear. A press either turns the model or, low on the screen,
 * slides objectsContainer sideways; isRotating and isScrolling hold that choice until release. The
 * clear is driven by events: Start subscribes to the ObjectDeactivator of the listed objects, and
 * the handler counts their reports until the count equals the list size. It then switches cameras
 * and plays a tween sequence whose end shows the canvas.
 */
#include "games/find/oblenth/stage_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "games/find/oblenth/object_deactivator.h"

namespace oblenth {

using engine::Input;
using engine::Vector3;
namespace Tweens = engine::Tweens;

void StageController::Start() {
  StageControllerBase::Start();
  if (gameClearCanvas) gameClearCanvas->SetActive(false);
  for (const auto& object : objectsToCheck) {
    if (!object) continue;
    if (auto* deactivator = object->GetComponent<ObjectDeactivator>())
      deactivator->OnDeactivated.Add(this, &StageController::HandleObjectDeactivated);
    else
      engine::Log::Warning("ObjectDeactivator component is missing on " + object->name() +
                           ", it will not contribute to game clear conditions.");
  }
}

void StageController::Update() {
  const Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    if (PressStartsTurn(pointer)) {
      isRotating = true;
      lastMousePosition = pointer;
    } else if (pointer.y <= static_cast<float>(ScreenLine(5)) && !isObjectBeingDragged) {
      // Only a press that started no turn gets here, so one press does not both turn and scroll.
      isScrolling = true;
      lastMousePosition = pointer;
    }
  }
  if (Input::GetMouseButtonUp(0)) {
    isRotating = false;
    isScrolling = false;
  } else if (isRotating && Input::GetMouseButton(0) && !isObjectBeingDragged && objectToRotate) {
    TurnStep(*objectToRotate, pointer);
  }
  if (isScrolling && Input::GetMouseButton(0) && !isObjectBeingDragged && objectsContainer) {
    Vector3 p = objectsContainer->position();
    // With x at 1, a scrollSpeed of 0.01 and the pointer 30 pixels further right, x becomes 1.3
    // unless maxX is lower. std::clamp requires that minX is not above maxX.
    p.x = std::clamp(p.x + (pointer.x - lastMousePosition.x) * scrollSpeed, minX, maxX);
    objectsContainer->set_position(p);
  }
  lastMousePosition = pointer;
}

void StageController::HandleObjectDeactivated() {
  ++inactiveObjectCount;
  engine::Log::Info("StageController: Object deactivated - Count: " + std::to_string(inactiveObjectCount));
  // Tested for equality, so reports beyond the last expected one do not start the clear again.
  if (inactiveObjectCount != static_cast<int>(objectsToCheck.size())) return;
  engine::Log::Info("StageController: All objects deactivated, game clear.");
  if (objectContainer) objectContainer->SetActive(false);
  if (fingerObject) fingerObject->SetActive(false);
  SwitchToClearCamera();
  PlayClearAnimation();
}

void StageController::SwitchToClearCamera() {
  if (playCamera) playCamera->gameObject().SetActive(false);
  if (clearCamera) clearCamera->gameObject().SetActive(true);
}

void StageController::PlayClearAnimation() {
  if (!objectToRotate) return;
  engine::Transform& model = *objectToRotate;
  engine::Sequence clear = Tweens::NewSequence();
  clear.SetTarget(&model);
  clear.Append(Tweens::Rotate(model, finalRotation, 0.8f));
  // Join runs the shrink beside the turn, from 0 to 0.8 s. The model then grows to 1.4 by 0.95 s
  // and settles at 1.0 by 1.05 s, when the canvas shows.
  clear.Join(Tweens::Scale(model, 0.75f, 0.8f).SetEase(engine::Ease::OutQuad));
  clear.Append(Tweens::Scale(model, 1.4f, 0.15f).SetEase(engine::Ease::OutQuad));
  clear.Append(Tweens::Scale(model, 1.0f, 0.1f).SetEase(engine::Ease::InOutQuad));
  // The callback captures its own reference instead of this, so it does not need the controller to
  // be alive when the sequence ends.
  engine::Ref<engine::GameObject> canvas = gameClearCanvas;
  clear.OnComplete([canvas] {
    if (canvas) canvas->SetActive(true);
  });
}

ENGINE_REGISTER_COMPONENT(StageController)

}  // namespace oblenth
