/*
 * Turns swallowed sizes into growth steps of the hole. CollectibleCollected adds up the sizes and
 * calls GrowthStep when the threshold is reached, which starts the scale tween, raises the
 * threshold and notifies listeners. Update separately watches the resulting scale from frame to
 * frame. Start must run first, since it clears the progress and checks the threshold.
 */
#include "games/find/hole/player_size.h"

#include <charconv>
#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace hole {

namespace {

// A float as the game's log writes it: the shortest text that reads back as the same value ("1.4", "10").
std::string FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end pointer sets the string's length.
  return std::string(buf, r.ptr);
}

}  // namespace

void PlayerSize::Start() {
  if (fillImage) fillImage->fillAmount = 0;
  scaleValue = 0;
  scaleIncreaseCount = 0;
  prevScaleIncreaseThreshold = 0;
  engine::Tweens::SetCapacity(7820, 50);
  // Seeding this with the real scale gives the first Update a valid value to compare with.
  previousSize = transform().localScale().x;
  // Written as a negated comparison so that NaN is rejected along with zero and negative values.
  if (!(scaleIncreaseThreshold > 0)) {
    badThreshold_ = true;
    engine::Log::Error("PlayerSize on " + gameObject().name() + ": scaleIncreaseThreshold must be positive (it is " +
                       FloatText(scaleIncreaseThreshold) + "); swallowed objects do not grow the hole");
  }
}

void PlayerSize::Update() {
  const float current = transform().localScale().x;
  if (current < previousSize)
    engine::Log::Warning(std::string(kShrankWarning) + "\nPrevious size: " + FloatText(previousSize) +
                         "\nCurrent size: " + FloatText(current) + "\nScale value: " + FloatText(scaleValue) +
                         "\nScale increase threshold: " + FloatText(scaleIncreaseThreshold));
  previousSize = current;
}

void PlayerSize::CollectibleCollected(float objectSize) {
  if (badThreshold_) return;
  // GrowthStep replaces the member, and the remainder below must be taken against the threshold
  // that was actually reached.
  const float threshold = scaleIncreaseThreshold;
  scaleValue += objectSize;
  if (scaleValue >= threshold) {
    GrowthStep(threshold);
    scaleValue = std::fmod(scaleValue, threshold);
  }
  // This divides by the threshold as it stands after a step. From a threshold of 10 with
  // scaleAddition 0.5, 9 plus 3 gives 12: one step, remainder 2, new threshold 10.5, and a fill of
  // about 0.19.
  if (fillImage) engine::Tweens::FillAmount(*fillImage, scaleValue / scaleIncreaseThreshold, 0.2f);
}

void PlayerSize::GrowthStep(float threshold) {
  const float s = transform().localScale().x;
  engine::Tweens::Scale(transform(), s + scaleStep, 0.5f).SetEase(engine::Ease::InOutBounce);
  prevScaleIncreaseThreshold = threshold;
  scaleIncreaseCount += 1;
  scaleIncreaseThreshold = threshold + scaleAddition * static_cast<float>(scaleIncreaseCount);
  // Emptying the bar at once lets the caller's fill tween rise from zero instead of sliding back
  // from nearly full.
  if (fillImage) fillImage->fillAmount = 0;
  const engine::Vector3 at = transform().position();
  if (effectPrefab)
    currentEffectPrefabInstance =
        engine::Instantiate(*effectPrefab, at, engine::Quaternion::identity(), &transform());
  if (effectPrefab2)
    currentEffectPrefabInstance2 =
        engine::Instantiate(*effectPrefab2, at, engine::Quaternion::identity(), &transform());
  // Listeners get the scale the tween is heading for, not the one the hole has at this moment.
  onIncrease.Invoke(s + scaleStep);
}

namespace {
// onIncrease is class-wide: tests start it empty with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::World::AddResetHandler([] { PlayerSize::onIncrease.Clear(); });
  return true;
}();
}  // namespace

ENGINE_REGISTER_COMPONENT(PlayerSize)

}  // namespace hole
