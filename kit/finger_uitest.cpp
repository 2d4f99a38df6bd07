/*
 * Each frame places the element, then turns it, then starts a squeeze if the button went down.
 * Placement depends on the canvas mode, while the turn and the squeeze apply in every mode. The
 * squeeze is kept between frames so that the next press can finish it.
 */
#include "kit/finger_uitest.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace kit {

void FingerUITEST::Awake() { _uiElement = GetComponent<engine::RectTransform>(); }

void FingerUITEST::Update() {
  if (!_uiElement || !_canvas) return;
  const engine::Vector3 p = engine::Input::mousePosition();
  engine::Transform& element = _uiElement->transform();
  if (_canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) {
    element.set_position(p);
  } else if (_canvas->renderMode == engine::RenderMode::ScreenSpaceCamera) {
    // The conversion fills this in; when it fails, the element keeps its last position but still
    // turns.
    engine::Vector2 local;
    if (engine::RectTransform* canvasRect = _canvas->rectTransform();
        canvasRect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                          *canvasRect, {p.x, p.y}, _canvas->worldCamera.get(), local))
      element.set_localPosition({local.x, local.y, 0});
  }
  const float halfWidth = static_cast<float>(engine::Screen::width() / 2);
  // The angle from atan2 starts at the screen's right, while an unrotated element counts as
  // pointing up, hence the minus 90. On a screen 1080 wide, a pointer at (540, 800) gives 0
  // degrees and one at (1080, 540) gives 45 - 90 = -45.
  const float angle = std::atan2(p.y, p.x - halfWidth) * engine::Mathf::Rad2Deg - 90.f;
  element.set_rotation(engine::Quaternion::Euler(0, 0, angle));
  if (engine::Input::GetMouseButtonDown(0)) {
    // Overlapping punches would each return to a squeezed scale and leave it shrunk.
    punch_.Complete();
    punch_ = engine::Tweens::PunchScale(element, {-0.1f, -0.1f, -0.1f}, 0.3f, 1, 1);
  }
}

ENGINE_REGISTER_COMPONENT(FingerUITEST)

}  // namespace kit
