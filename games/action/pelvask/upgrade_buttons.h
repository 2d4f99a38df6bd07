// Pelvask's two leveled upgrade buttons (games/action/common/leveled_upgrade_button.h). The bumper button sells a
// level-1 bumper for level x 25 coins (level 999 at most, on the power level) at the first spawn point with no
// "Bumper" collider within 0.5; with none free, or no bumper template, nothing is spent. The speed button sells
// speed levels for level x 200 (50 at most); it stays pressable when short of coins, logs "Button Pressed!" at
// every press below the maximum and pulses to uniform 1. No rule reads the speed level.
// A bought bumper is dragged in the button's bumperAreas, the same areas as the scene's bumpers.
#pragma once

#include <vector>

#include "games/action/common/leveled_upgrade_button.h"
#include "games/action/pelvask/movable_bumper.h"

namespace pelvask {

class UpgradeButtonBumper final : public action::LeveledUpgradeButton {
 public:
  static constexpr int MAX_LEVEL = 999;
  static constexpr const char* kNoRoomText = "No empty spawn points available!";
  static constexpr const char* kNoTemplateText = "UpgradeButtonBumper has no bumperPrefab.";
  static constexpr const char* kBumperTag = "Bumper";
  static constexpr float kRoomRadius = 0.5f;

  engine::Ref<engine::GameObject> bumperPrefab;
  std::vector<engine::Ref<engine::Transform>> spawnPoints;
  BumperAreas bumperAreas;  ///< handed to each bought bumper

  int GetCurrentLevel() const { return Level(); }
  /// The first spawn point with no bumper within 0.5, or null.
  engine::Transform* FreeSpawnPoint() const;

  BOOST_DESCRIBE_CLASS(UpgradeButtonBumper, (action::LeveledUpgradeButton), (bumperPrefab, spawnPoints, bumperAreas),
                       (), ())

 protected:
  const action::LeveledUpgradeSettings& Settings() const override;
  bool BeforeSpend() override;
  void Purchase() override;

 private:
  engine::Ref<engine::Transform> chosen_;
};

class UpgradeButtonSpeed final : public action::LeveledUpgradeButton {
 public:
  static constexpr int MAX_LEVEL = 50;
  static constexpr const char* kPressedText = "Button Pressed!";

  engine::Ref<engine::Transform> spawnPoint;  ///< where the purchase effect appears

  int GetCurrentSpeedLevel() const { return Level(); }

  BOOST_DESCRIBE_CLASS(UpgradeButtonSpeed, (action::LeveledUpgradeButton), (spawnPoint), (), ())

 protected:
  const action::LeveledUpgradeSettings& Settings() const override;
  void OnSpendAnswered(bool) override;
  void Purchase() override;
};

}  // namespace pelvask
