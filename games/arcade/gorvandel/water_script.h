// WaterScript: the river's colour follows its garbage. It counts the garbage lying in the water (its own direct
// children tagged "Garbage") and, each time the count drops, tweens the water material's three colours a share q
// of the way from their first values to the clean colours, q = (total - current) / total. A rising count is
// ignored, so the water only ever gets cleaner.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace gorvandel {

class WaterScript final : public engine::Component {
 public:
  static constexpr const char* kDeep = "_BaseColor";
  static constexpr const char* kShallow = "_ShallowColor";
  static constexpr const char* kHorizon = "_HorizonColor";

  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::GameObject> waterObject;
  engine::Ref<engine::Material> materialInstance;  ///< the water's own copy, made when it starts
  engine::Color deepColor{0 / 255.f, 42 / 255.f, 87 / 255.f, 98 / 255.f};
  engine::Color shallowColor{0 / 255.f, 255 / 255.f, 250 / 255.f, 110 / 255.f};
  engine::Color horizonColor{173 / 255.f, 255 / 255.f, 252 / 255.f, 159 / 255.f};
  float transitionDuration = 1.5f;
  int totalGarbageCount = 0;
  int currentGarbageCount = 0;
  engine::Color initialDeepColor;
  engine::Color initialShallowColor;
  engine::Color initialHorizonColor;
  engine::Ref<engine::GameObject> treasureObject;  ///< carried for content; no step reads it
  engine::Ref<engine::Material> waterMaterial;     ///< carried for content; no step reads it
  bool isCleaned = false;                          ///< carried for content; no step reads it
  engine::Color intermediateDeepColor;             ///< carried for content; no step reads it
  engine::Color intermediateShallowColor;          ///< carried for content; no step reads it
  engine::Color intermediateHorizonColor;          ///< carried for content; no step reads it
  ///@}

  int GetTotalGarbageCount() const;
  int GetCurrentGarbageCount() const;
  /// Tweens the three colours to the share of the way the counts give.
  void UpdateWaterProperties();
  /// The share of the way to the clean colours (0 without garbage to count).
  float Progress() const;

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(WaterScript, (engine::Component),
                       (waterObject, materialInstance, deepColor, shallowColor, horizonColor, transitionDuration,
                        totalGarbageCount, currentGarbageCount, initialDeepColor, initialShallowColor,
                        initialHorizonColor, treasureObject, waterMaterial, isCleaned, intermediateDeepColor,
                        intermediateShallowColor, intermediateHorizonColor),
                       (), ())

 private:
  bool started_ = false;  // a water object was set when it started
};

/// "{0:P}" of a share: the percentage with two decimals and " %" ("16.67 %").
std::string PercentText(float share);

}  // namespace gorvandel
