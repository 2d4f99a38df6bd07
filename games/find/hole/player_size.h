// PlayerSize: how the hole grows. Swallowed sizes add up toward `scaleIncreaseThreshold`; reaching it makes one
// growth step (a bouncing 0.5 s scale-up by `scaleStep`, effects, `onIncrease`), keeps the remainder, and raises the
// threshold by `scaleAddition` times the step count (10, 10.5, 11.5, 13, 15 from 10). The fill bar shows the
// progress toward the next step. At most one step happens per call. The hole only grows: a frame in which its scale
// is below the last frame's logs a warning (the bounce of a step does that too).
#pragma once

#include <cstdint>

#include "engine/content/registry.h"
#include "engine/core/event.h"
#include "engine/ui/image.h"

namespace hole {

class PlayerSize final : public engine::Component {
 public:
  static constexpr const char* kShrankWarning = "警告Playerが縮小した";

  /// Told the new scale at each growth step; any component may add a handler.
  static inline engine::Event<float> onIncrease;

  float scaleIncreaseThreshold = 0;     ///< collected size for the next step; the scene sets it (positive)
  float scaleStep = 0;                  ///< growth of the uniform scale per step
  float scaleAddition = 0.5f;           ///< threshold rise per step, times the step number
  engine::Ref<engine::Image> fillImage; ///< the progress bar
  float scaleValue = 0;                 ///< collected size toward the next step
  std::int32_t scaleIncreaseCount = 0;  ///< growth steps so far
  float prevScaleIncreaseThreshold = 0; ///< the threshold of the last step
  engine::Ref<engine::GameObject> effectPrefab;
  engine::Ref<engine::GameObject> effectPrefab2;
  engine::Ref<engine::GameObject> currentEffectPrefabInstance;
  engine::Ref<engine::GameObject> currentEffectPrefabInstance2;
  float previousSize = 0;               ///< the hole's scale on the last frame

  std::int32_t ScaleIncreaseCount() const { return scaleIncreaseCount; }

  /// Adds a swallowed object's size.
  void CollectibleCollected(float objectSize);

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(PlayerSize, (engine::Component),
                       (scaleIncreaseThreshold, scaleStep, scaleAddition, fillImage, scaleValue, scaleIncreaseCount,
                        prevScaleIncreaseThreshold, effectPrefab, effectPrefab2, currentEffectPrefabInstance,
                        currentEffectPrefabInstance2, previousSize, CollectibleCollected),
                       (), ())

 private:
  void GrowthStep(float threshold);
  /// A threshold of 0 or less would make the remainder undefined: such a hole ignores what it swallows.
  bool badThreshold_ = false;
};

}  // namespace hole
