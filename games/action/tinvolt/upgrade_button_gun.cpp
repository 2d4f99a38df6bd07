/*
 * Sells gun levels and shows the models that go with them. Purchase raises the level and the
 * attack power, saves, and ends in UpdateGunModels, which derives the stage from the level; the
 * same method runs once when the button has started, so the scene opens with the right guns.
 */
#include "games/action/tinvolt/upgrade_button_gun.h"

#include "engine/content/instantiate.h"

namespace tinvolt {

engine::Ref<UpgradeButtonGun> UpgradeButtonGun::instance_;

ENGINE_REGISTER_COMPONENT(UpgradeButtonGun)

const action::LeveledUpgradeSettings& UpgradeButtonGun::Settings() const {
  static const action::LeveledUpgradeSettings s{action::LeveledUpgradeSettings::LevelField::Power, kPriceStep,
                                                MAX_LEVEL, true, true};
  return s;
}

void UpgradeButtonGun::Awake() {
  // The reference clears itself when the first button goes with its scene, so a reload finds a new first one.
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

void UpgradeButtonGun::Purchase() {
  CreateEffectAt(spot1.get());
  CreateEffectAt(spot2.get());
  PlayUpgradeSound();
  // The level goes up before the texts, the save and the models are refreshed, since those steps
  // follow from it.
  Record().currentPowerLevel += 1;
  currentAttackPower += 1;
  UpdateLevelText();
  saveDataManager->SaveData();
  UpdateCostText();
  UpdateGunModels();
}

void UpgradeButtonGun::UpdateGunModels() {
  // Integer division: levels 0 to 2 give stage 0, 3 to 5 give stage 1, and level 11 gives stage 3.
  // A stage without an entry in gunLevels leaves every listed gun off.
  const int stage = Level() / kLevelsPerStage;
  if (stage != previousGunIndex && evolveEffect) {
    for (const engine::Transform* spot : {spot1.get(), spot2.get()})
      if (spot) engine::Instantiate(*evolveEffect, spot->position(), spot->rotation());
  }
  previousGunIndex = stage;
  // Everything goes off before the stage's guns go on, so a gun listed under several stages still
  // ends up active.
  for (GunLevel& level : gunLevels)
    for (auto& gun : level.guns)
      if (gun) gun->SetActive(false);
  if (stage >= 0 && stage < static_cast<int>(gunLevels.size()))
    for (auto& gun : gunLevels[stage].guns)
      if (gun) gun->SetActive(true);
}

}  // namespace tinvolt
