/*
 * Slides a panel between its starting height and one panel height above it; Start must run first,
 * since it records the hidden position.
 */
#include "kit/up_grade_ui.h"

namespace kit {

void UpGradeUI::Start() {
  _rectTransform = GetComponent<engine::RectTransform>();
  _hideY = transform().localPosition().y;
}

void UpGradeUI::Show() {
  if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
  const float height = _rectTransform ? _rectTransform->sizeDelta.y : 0.f;
  // Hidden at -300 with a height of 200, the panel stops at -100.
  SlideTo(_hideY + height, kShowSeconds);
  isUIOpen_ = true;
}

void UpGradeUI::Hide() {
  SlideTo(_hideY, kHideSeconds);
  isUIOpen_ = false;
}

void UpGradeUI::SlideTo(float localY, float seconds) {
  // Stops an unfinished slide so that two tweens never pull the panel apart.
  slide_.Kill();
  slide_ = engine::Tweens::LocalMoveY(transform(), localY, seconds);
}

ENGINE_REGISTER_COMPONENT(UpGradeUI)

}  // namespace kit
