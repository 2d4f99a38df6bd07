// GaugeBarController: a bar that fills toward `maxGaugeValue` (the Hole game's level gauge).
#pragma once

#include "engine/content/registry.h"
#include "engine/ui/image.h"

namespace hole {

class GaugeBarController final : public engine::Component {
 public:
  float maxGaugeValue = 100;
  float currentGaugeValue = 0;
  engine::Ref<engine::Image> fillImage;

  float CurrentGaugeValue() const { return currentGaugeValue; }
  /// Adds `value`, kept within 0 and maxGaugeValue; the bar follows in 0.1 s.
  void IncreaseGauge(float value);
  /// The bar's current fill amount.
  float GetFillAmount() const;

  void Start() override;

  BOOST_DESCRIBE_CLASS(GaugeBarController, (engine::Component),
                       (maxGaugeValue, currentGaugeValue, fillImage, IncreaseGauge), (), ())
};

}  // namespace hole
