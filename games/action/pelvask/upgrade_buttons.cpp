/*
 * Supplies the rules and effects of two upgrade buttons whose press and payment flow lives in
 * their base class. For the bumper button, BeforeSpend picks a free spot and keeps it in chosen_,
 * which Purchase then uses. Both purchases raise the level in the record first, then refresh the
 * texts and save it.
 */
#include "games/action/pelvask/upgrade_buttons.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace pelvask {

using Field = action::LeveledUpgradeSettings::LevelField;

ENGINE_REGISTER_COMPONENT(UpgradeButtonBumper)
ENGINE_REGISTER_COMPONENT(UpgradeButtonSpeed)

const action::LeveledUpgradeSettings& UpgradeButtonBumper::Settings() const {
  static const action::LeveledUpgradeSettings s{Field::Power, 25, MAX_LEVEL, true, true};
  return s;
}

engine::Transform* UpgradeButtonBumper::FreeSpawnPoint() const {
  for (const auto& point : spawnPoints) {
    // Unset entries are skipped, and list order decides which free point wins.
    if (!point) continue;
    bool taken = false;
    for (engine::Collider* c : engine::Physics::OverlapSphere(point->position(), kRoomRadius))
      if (c->gameObject().CompareTag(kBumperTag)) taken = true;
    if (!taken) return point.get();
  }
  return nullptr;
}

bool UpgradeButtonBumper::BeforeSpend() {
  if (!bumperPrefab) {
    engine::Log::Error(kNoTemplateText);
    return false;
  }
  // Chosen before any coins go, because a false result stops the purchase.
  chosen_ = FreeSpawnPoint();
  if (!chosen_) {
    engine::Log::Info(kNoRoomText);
    return false;
  }
  return true;
}

void UpgradeButtonBumper::Purchase() {
  // Relies on BeforeSpend having returned true: neither the template nor the chosen point is
  // checked again.
  engine::GameObject* made = engine::Instantiate(*bumperPrefab, chosen_->position(), chosen_->rotation());
  if (auto* bumper = made ? made->GetComponent<MovableBumper>() : nullptr) bumper->SetAreas(bumperAreas);
  CreateEffectAt(chosen_.get());
  PlayUpgradeSound();
  // Raised first so that the text, the save and the cost all use the new level.
  Record().currentPowerLevel += 1;
  UpdateLevelText();
  saveDataManager->UpdatePowerLevel(Record().currentPowerLevel);
  UpdateCostText();
}

const action::LeveledUpgradeSettings& UpgradeButtonSpeed::Settings() const {
  static const action::LeveledUpgradeSettings s{Field::Speed, 200, MAX_LEVEL, false, false};
  return s;
}

// The answer is ignored, so a press that could not be paid is logged too.
void UpgradeButtonSpeed::OnSpendAnswered(bool) { engine::Log::Info(kPressedText); }

void UpgradeButtonSpeed::Purchase() {
  CreateEffectAt(spawnPoint.get());
  Record().currentSpeedLevel += 1;
  UpdateLevelText();
  saveDataManager->UpdateSpeedLevel(Record().currentSpeedLevel);
  UpdateCostText();
}

}  // namespace pelvask
