#include "games/find/dulmire/item_rotator.h"

#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace dulmire {

using engine::Input;

void ItemRotator::Update() {
  const engine::Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0) && PressStartsTurn(pointer)) {
    isRotating = true;
    lastMousePosition = pointer;
  }
  if (Input::GetMouseButtonUp(0))
    isRotating = false;
  else if (isRotating && Input::GetMouseButton(0) && objectToRotate)
    TurnStep(*objectToRotate, pointer);
  lastMousePosition = pointer;
}

bool ItemRotator::PressStartsTurn(engine::Vector3 pointer) const {
  if (!objectToRotate) return false;
  const engine::GameObject* hitObject = nullptr;
  if (!engine::PointerRouter::pressedUIObject()) {
    // The collider that took the press is the ray's first hit as it was at the press: an item pressed in front
    // of the object may already have been lifted away by its own Update before this one runs.
    engine::GameObject* pressed = engine::PointerRouter::pressedObject();
    if (!pressed) return false;
    const auto* collider = pressed->GetComponent<engine::Collider>();
    const engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    hitObject = body ? &body->gameObject() : pressed;
  } else {
    // UI took the press, so nothing in the scene moved for it: cast the ray now.
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit)) return false;
    hitObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
  }
  return hitObject == &objectToRotate->gameObject();
}

ENGINE_REGISTER_COMPONENT(ItemRotator)

}  // namespace dulmire
