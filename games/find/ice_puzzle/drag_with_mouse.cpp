/*
 * Moves the object with the pointer until a left press hands control to the Strike routine. The
 * isRotating flag is the switch between the two: once set it is never cleared, so Update stops
 * steering and accepts no second press.
 */
#include "games/find/ice_puzzle/drag_with_mouse.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace ice_puzzle {

namespace Tweens = engine::Tweens;

void DragWithMouse::Start() {
  fixedYPosition = transform().position().y;
  originalPosition = transform().position();
  originalRotation = transform().rotation();
}

void DragWithMouse::Update() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // Using the object's own screen depth for the way back puts the pointer's world point at the
  // same distance from the camera.
  const float depth = camera->WorldToScreenPoint(transform().position()).z;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  const engine::Vector3 point = camera->ScreenToWorldPoint({mouse.x, mouse.y, depth});
  if (engine::Input::GetMouseButtonDown(0) && !isRotating) {
    // The strike goes to the unprojected point with its own height, not to fixedYPosition.
    StartRoutine(Strike(point + mouseOffset));
    return;
  }
  if (!isRotating) transform().set_position({point.x, fixedYPosition, point.z});
}

engine::Routine DragWithMouse::Strike(engine::Vector3 point) {
  isRotating = true;
  Tweens::Move(transform(), point, 0.1f);
  Tweens::Rotate(transform(), engine::Vector3{-90, 80, 45}, 0.1f);
  // The swing takes 0.1 s and the return starts at 0.2 s. Removal follows at 0.5 s, while the 0.4
  // s return is still under way.
  co_await engine::Seconds(0.2f);
  Tweens::Rotate(transform(), originalRotation.eulerAngles(), 0.4f);
  co_await engine::Seconds(0.3f);
  engine::Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(DragWithMouse)

}  // namespace ice_puzzle
