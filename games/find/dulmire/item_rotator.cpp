#include "games/find/dulmire/item_rotator.h"

#include "engine/input/input.h"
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
  engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit;
  if (!camera || !objectToRotate || !engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit)) return false;
  const engine::GameObject* hitObject =
      hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
  return hitObject == &objectToRotate->gameObject();
}

ENGINE_REGISTER_COMPONENT(ItemRotator)

}  // namespace dulmire
