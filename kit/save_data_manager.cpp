/*
 * Moves the game record between the preference store and one object in memory. The level setters
 * change a field and write the whole record at once. Code that edits saveData directly, as the
 * coin wallet does, must call SaveData itself or the next load discards the edit.
 */
#include "kit/save_data_manager.h"

#include "engine/platform/player_prefs.h"

namespace kit {

using engine::PlayerPrefs;

void SaveDataManager::Awake() {
  // Loading comes first because ResetPower saves the whole record: run earlier, it would write
  // default money and progress over the stored ones.
  LoadData();
  ResetPower();
}

void SaveDataManager::LoadData() {
  saveData = kit::SaveData(PlayerPrefs::GetInt(kProgressKey, 0), PlayerPrefs::GetInt(kMoneyKey, 0),
                           PlayerPrefs::GetInt(kPowerLevelKey, 1), PlayerPrefs::GetInt(kSpeedLevelKey, 1));
}

void SaveDataManager::SaveData() {
  PlayerPrefs::SetInt(kProgressKey, saveData.progress);
  PlayerPrefs::SetInt(kMoneyKey, saveData.money);
  PlayerPrefs::SetInt(kPowerLevelKey, saveData.currentPowerLevel);
  PlayerPrefs::SetInt(kSpeedLevelKey, saveData.currentSpeedLevel);
  PlayerPrefs::Save();
}

void SaveDataManager::UpdatePowerLevel(int newLevel) {
  saveData.currentPowerLevel = newLevel;
  SaveData();
}

void SaveDataManager::UpdateSpeedLevel(int newLevel) {
  saveData.currentSpeedLevel = newLevel;
  SaveData();
}

void SaveDataManager::UpdateChainLevel(int newLevel) {
  saveData.currentChainLevel = newLevel;
  SaveData();
}

void SaveDataManager::ResetPower() {
  saveData.currentPowerLevel = 1;
  SaveData();
}

void SaveDataManager::ResetData() {
  PlayerPrefs::DeleteAll();
  LoadData();
}

ENGINE_REGISTER_COMPONENT(SaveDataManager)

}  // namespace kit
