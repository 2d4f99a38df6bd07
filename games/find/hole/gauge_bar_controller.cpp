/*
 * Holds the gauge value and lets the image follow it by tween, so GetFillAmount can trail
 * currentGaugeValue for a moment.
 */
#include "games/find/hole/gauge_bar_controller.h"

#include <algorithm>

#include "engine/ui/ui_tweens.h"

namespace hole {

void GaugeBarController::Start() {
  if (fillImage) fillImage->fillAmount = 0;
}

void GaugeBarController::IncreaseGauge(float value) {
  // Clamping keeps the fill ratio within 0 to 1: at a maximum of 100, 95 plus 12.5 stops at 100.
  currentGaugeValue = std::clamp(currentGaugeValue + value, 0.f, maxGaugeValue);
  if (fillImage) engine::Tweens::FillAmount(*fillImage, currentGaugeValue / maxGaugeValue, 0.1f);
}

float GaugeBarController::GetFillAmount() const { return fillImage ? fillImage->fillAmount : 0; }

ENGINE_REGISTER_COMPONENT(GaugeBarController)

}  // namespace hole
