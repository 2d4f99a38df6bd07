/*
 * Keeps an upgrade button's labels, colour and clickability in step with the save record, and runs
 * its purchase. Level and price are worked out from the record at each use, so there is no cached
 * copy to go stale. A press passes the readiness and maximum tests, the member's veto and the
 * wallet, in that order, before the pulse and the member's Purchase run.
 */
#include "games/action/common/leveled_upgrade_button.h"

#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace action {

using engine::Vector3;
using Field = LeveledUpgradeSettings::LevelField;

int LeveledUpgradeButton::Level() const {
  if (!saveDataManager) return 0;
  const kit::SaveData& data = saveDataManager->saveData;
  return Settings().levelField == Field::Power ? data.currentPowerLevel : data.currentSpeedLevel;
}

bool LeveledUpgradeButton::Ready() {
  if (saveDataManager && playerMoneyManager) return true;
  if (!reportedUnset_) engine::Log::Error(kUnsetText);
  // The cost refresh can come here every frame, so this latch keeps the error from flooding the
  // log.
  reportedUnset_ = true;
  return false;
}

void LeveledUpgradeButton::Start() {
  upgradeButton = GetComponent<engine::Button>();
  if (Settings().tintsAndRefreshes) buttonImage = GetComponent<engine::Image>();
  // Taken once, before any pulse, so a press during a running pulse still returns to the true rest
  // scale.
  startScale_ = transform().localScale();
  UpdateLevelText();
  UpdateCostText();
  OnStarted();
}

void LeveledUpgradeButton::Update() {
  // Without this setting the labels change only when the update methods are called from elsewhere.
  if (!Settings().tintsAndRefreshes) return;
  UpdateLevelText();
  UpdateCostText();
}

void LeveledUpgradeButton::UpdateLevelText() {
  if (!levelText || !saveDataManager) return;
  const int level = Level();
  levelText->text = level >= Settings().maxLevel ? std::string("MAX") : "Level " + std::to_string(level);
}

void LeveledUpgradeButton::UpdateCostText() {
  if (!Ready()) return;
  const LeveledUpgradeSettings& rules = Settings();
  const int level = Level();
  const bool atMax = level >= rules.maxLevel;
  // At step 25, level 3 costs 75 and level 0 costs nothing.
  if (costText) costText->text = atMax ? std::string() : std::to_string(Price());
  if (moneyImage) moneyImage->SetActive(!atMax);
  bool interactable = !atMax;
  engine::Color tint = kMaxColor;
  if (!atMax && rules.tintsAndRefreshes) {
    // The balance is read from the record, as the wallet keeps it.
    const bool shortOfCoins = Record().money < Price();
    interactable = !shortOfCoins;
    tint = shortOfCoins ? kShortColor : kReadyColor;
  }
  if (upgradeButton) upgradeButton->interactable = interactable;
  if (rules.tintsAndRefreshes && buttonImage) buttonImage->color = tint;
}

void LeveledUpgradeButton::OnUpgradeButtonPressed() {
  if (!Ready()) return;
  if (Level() >= Settings().maxLevel) {
    engine::Log::Info(kMaxLevelText);
    return;
  }
  if (!BeforeSpend()) return;
  // The price must be taken before Purchase raises the level; going from level 3 to 4 at step 25
  // costs 75, not 100.
  const bool paid = playerMoneyManager->SpendMoney(Price());
  OnSpendAnswered(paid);
  if (!paid) {
    engine::Log::Info(kShortText);
    return;
  }
  Pulse();
  Purchase();
}

void LeveledUpgradeButton::Pulse() {
  // Both scales come from a fixed base: a start scale of 2 dips to 1.8 and returns to 2.
  const Vector3 rest = Settings().pulsesToStartScale ? startScale_ : Vector3::one();
  const Vector3 down = Settings().pulsesToStartScale ? startScale_ * kPulseScale : Vector3::one() * kPulseScale;
  // The callback holds a reference to the transform and tests it, since the button may be
  // destroyed during the dip.
  engine::Ref<engine::Transform> self(&transform());
  engine::Tweens::Scale(transform(), down, kPulseTime).OnComplete([self, rest] {
    if (self) engine::Tweens::Scale(*self, rest, kPulseTime);
  });
}

void LeveledUpgradeButton::PlayUpgradeSound() {
  if (audioSource && upgradeSound) audioSource->PlayOneShot(upgradeSound);
}

void LeveledUpgradeButton::CreateEffectAt(const engine::Transform* spot) {
  if (effectObject && spot) engine::Instantiate(*effectObject, spot->position(), spot->rotation());
}

}  // namespace action
