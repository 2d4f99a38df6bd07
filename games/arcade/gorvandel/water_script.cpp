/*
 * Turns a falling count of tagged children into colour tweens on the water's material. Start takes
 * the first colours and the first count as fixed reference points, and Update polls the count and
 * calls UpdateWaterProperties when it drops. Progress is worked out from those reference points
 * and not from the last step.
 */
#include "games/arcade/gorvandel/water_script.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "games/arcade/gorvandel/garbage_spawner.h"

namespace gorvandel {

using engine::Color;

ENGINE_REGISTER_COMPONENT(WaterScript)

std::string PercentText(float share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(share) * 100.0);
  return text;
}

// Counts what is there at the call, like GetCurrentGarbageCount; the fixed total is the value
// Start stores.
int WaterScript::GetTotalGarbageCount() const { return CountGarbageChildren(&transform()); }
int WaterScript::GetCurrentGarbageCount() const { return CountGarbageChildren(&transform()); }

void WaterScript::Start() {
  if (!waterObject) {
    engine::Log::Error("WaterObject is not assigned.");
    return;
  }
  started_ = true;
  if (auto* renderer = waterObject->GetComponent<engine::Renderer>()) {
    materialInstance = renderer->material();
    // Must be read before the first tween, which overwrites these same material colours.
    initialDeepColor = materialInstance->GetColor(kDeep);
    initialShallowColor = materialInstance->GetColor(kShallow);
    initialHorizonColor = materialInstance->GetColor(kHorizon);
    engine::Log::Info("Initial water colors captured.");
  } else {
    engine::Log::Error("WaterObject does not have a Renderer component.");
  }
  totalGarbageCount = GetTotalGarbageCount();
  currentGarbageCount = totalGarbageCount;
  engine::Log::Info("Total Garbage Count: " + std::to_string(totalGarbageCount));
}

void WaterScript::Update() {
  if (!started_) return;
  const int count = GetCurrentGarbageCount();
  // The lowest count so far is the mark: after 6, 4, 5, 4 only the first 4 starts a tween.
  if (count >= currentGarbageCount) return;
  currentGarbageCount = count;
  UpdateWaterProperties();
  if (count == 0) engine::Log::Info("All Garbage removed. Treasure revealed.");
}

float WaterScript::Progress() const {
  if (totalGarbageCount <= 0) return 0;
  // The casts avoid integer division: 6 pieces with 5 left give 1/6, not 0.
  return static_cast<float>(totalGarbageCount - currentGarbageCount) / static_cast<float>(totalGarbageCount);
}

void WaterScript::UpdateWaterProperties() {
  if (!materialInstance || totalGarbageCount <= 0) return;
  const float q = Progress();
  engine::Material& m = *materialInstance;
  // Each target is mixed from the first colour, not the present one, so with 3 of 6 left it lies
  // halfway.
  engine::Tweens::MaterialColor(m, kDeep, Color::Lerp(initialDeepColor, deepColor, q), transitionDuration)
      .SetEase(engine::Ease::InOutQuad);
  engine::Tweens::MaterialColor(m, kShallow, Color::Lerp(initialShallowColor, shallowColor, q), transitionDuration)
      .SetEase(engine::Ease::InOutQuad);
  engine::Tweens::MaterialColor(m, kHorizon, Color::Lerp(initialHorizonColor, horizonColor, q), transitionDuration)
      .SetEase(engine::Ease::InOutQuad);
  engine::Log::Info("Water properties updated. Progress: " + PercentText(q) + ", Current Garbage: " +
                    std::to_string(currentGarbageCount) + ", Total Garbage: " + std::to_string(totalGarbageCount));
}

}  // namespace gorvandel
