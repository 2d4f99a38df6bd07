// The games' only persistence: a record of four integers in the preference store, and the manager that loads it
// when a scene starts and writes it back after every change.
//
// Keys and defaults: "Progress" 0, "Money" 0, "currentPowerLevel" 1, "currentSpeedLevel" 1. currentChainLevel lives
// in memory only and is 0 after every load. The manager loads the record when created and then puts the power level
// back to 1 and saves, so every scene load starts at power level 1 while money, progress and speed level carry
// over. Every save writes the four stored values in table order and flushes the store. The record is rebuilt on
// every load: read it through the manager each time instead of keeping a copy.
#pragma once

#include <cstdint>

#include "engine/content/registry.h"

namespace kit {

/// The persistent record of the games.
struct SaveData {
  std::int32_t progress = 0;           ///< stored under "Progress"; no code changes it
  std::int32_t money = 0;              ///< coins, stored under "Money"
  std::int32_t currentPowerLevel = 1;  ///< stored under "currentPowerLevel"
  std::int32_t currentSpeedLevel = 1;  ///< stored under "currentSpeedLevel"
  std::int32_t currentChainLevel = 0;  ///< memory only

  SaveData() = default;
  SaveData(std::int32_t progress_, std::int32_t money_, std::int32_t powerLevel, std::int32_t speedLevel)
      : progress(progress_), money(money_), currentPowerLevel(powerLevel), currentSpeedLevel(speedLevel) {}
};

class SaveDataManager final : public engine::Component {
 public:
  /// @name Store keys
  ///@{
  static constexpr const char* kProgressKey = "Progress";
  static constexpr const char* kMoneyKey = "Money";
  static constexpr const char* kPowerLevelKey = "currentPowerLevel";
  static constexpr const char* kSpeedLevelKey = "currentSpeedLevel";
  ///@}

  /// The current record (replaced by every load).
  kit::SaveData saveData;

  /// Reads the four keys (defaults when absent) into a new record.
  void LoadData();
  /// Writes progress, money, power and speed level, in this order, then flushes the store.
  void SaveData();
  /// Sets the level, then saves.
  void UpdatePowerLevel(int newLevel);
  void UpdateSpeedLevel(int newLevel);
  /// Sets the memory-only chain level, then saves (the chain level itself is not stored).
  void UpdateChainLevel(int newLevel);
  /// Power level back to 1, then saves.
  void ResetPower();
  /// Deletes every key of the preference store (other parts' keys too), then loads the defaults.
  void ResetData();

  void Awake() override;

  BOOST_DESCRIBE_CLASS(SaveDataManager, (engine::Component),
                       (LoadData, SaveData, UpdatePowerLevel, UpdateSpeedLevel, UpdateChainLevel, ResetPower,
                        ResetData),
                       (), ())
};

}  // namespace kit
