// The gun upgrade of the picker, a leveled upgrade button (games/action/common/leveled_upgrade_button.h): 25 coins
// a level, level 11 at most, on the power level. A purchase adds one attack power for every bullet made after it
// and, every third level, swaps in the next stage of gun models (stage = level / 3), with the evolve effect at both
// spots when the stage changes. The first gun button of a scene is `Instance`; a later one removes itself.
#pragma once

#include <cstdint>
#include <vector>

#include "games/action/common/leveled_upgrade_button.h"

namespace tinvolt {

/// The gun models of one stage.
struct GunLevel {
  std::vector<engine::Ref<engine::GameObject>> guns;
};
BOOST_DESCRIBE_STRUCT(GunLevel, (), (guns))

class UpgradeButtonGun final : public action::LeveledUpgradeButton {
 public:
  static constexpr int MAX_LEVEL = 11;
  static constexpr int kPriceStep = 25;
  static constexpr int kLevelsPerStage = 3;

  engine::Ref<engine::Transform> spot1;         ///< where purchase and evolve effects appear
  engine::Ref<engine::Transform> spot2;
  engine::Ref<engine::GameObject> evolveEffect;  ///< shown when the gun models change (optional)
  std::vector<GunLevel> gunLevels;               ///< gun models per stage
  std::int32_t currentAttackPower = 1;           ///< damage of every new bullet
  std::int32_t previousGunIndex = 0;             ///< the stage shown last

  /// The first gun button of the scene, or null.
  static UpgradeButtonGun* Instance() { return instance_.get(); }

  int GetCurrentLevel() const { return Level(); }
  int GetCurrentAttackPower() const { return currentAttackPower; }
  /// Shows the guns of the stage of the current level (evolve effect on a change).
  void UpdateGunModels();

  void Awake() override;

  BOOST_DESCRIBE_CLASS(UpgradeButtonGun, (action::LeveledUpgradeButton),
                       (spot1, spot2, evolveEffect, gunLevels, currentAttackPower, previousGunIndex), (), ())

 protected:
  const action::LeveledUpgradeSettings& Settings() const override;
  void Purchase() override;
  void OnStarted() override { UpdateGunModels(); }

 private:
  static engine::Ref<UpgradeButtonGun> instance_;
};

}  // namespace tinvolt
