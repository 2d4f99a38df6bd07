/*
 * Turns the stage by the pointer's movement between frames, from an accepted press until release,
 * pausing while an object is dragged.
 */
#include "games/find/ferlith/stage_controller3_drag.h"

#include "engine/input/input.h"

namespace ferlith {

using engine::Input;

void StageController3Drag::Start() {
  StageControllerBase::Start();
  if (gameClearCanvas) gameClearCanvas->SetActive(false);
}

void StageController3Drag::Update() {
  const engine::Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0) && PressStartsTurn(pointer)) {
    isRotating = true;
    // Makes the first step start from the press point instead of where the last turn ended.
    lastMousePosition = pointer;
  }
  // Tested first, so the release frame adds no turn.
  if (Input::GetMouseButtonUp(0)) {
    isRotating = false;
  } else if (isRotating && !isObjectBeingDragged && objectToRotate) {
    TurnStep(*objectToRotate, pointer);
    lastMousePosition = pointer;
  }
}

ENGINE_REGISTER_COMPONENT(StageController3Drag)

}  // namespace ferlith
