// Leveled upgrade buttons: the coin-priced upgrade buttons of the defence games.
//
// A button shows the level of one upgrade ("Level n", or "MAX" at the maximum) and its price (level x the price
// step, from the level before the purchase), and sells the next level: the coins go through the wallet, the level
// is raised in the save record (read through the save manager each time, never kept) and stored, and the member's
// purchase body runs. Members differ only in values and small policies, carried by LeveledUpgradeSettings and the
// hooks below:
//   member   level field        step  max  tint, refreshed every frame   pulse back to      body
//   Gun      currentPowerLevel  25    11   yes                           the start scale    attack power, guns
//   Bumper   currentPowerLevel  25    999  yes                           the start scale    a bumper at a free point
//   Speed    currentSpeedLevel  200   50   no (interactable while short) uniform 1          the level alone
// A press at the maximum logs kMaxLevelText; a refused spend logs kShortText and changes nothing. A button whose
// save manager or wallet is unset stays inert (logged once).
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/player_money_manager.h"
#include "kit/save_data_manager.h"

namespace action {

struct LeveledUpgradeSettings {
  enum class LevelField { Power, Speed };

  LevelField levelField = LevelField::Power;
  int priceStep = 25;
  int maxLevel = 11;
  /// Tints the button image and disables it when the wallet is short; the labels refresh every frame.
  bool tintsAndRefreshes = true;
  /// The press pulse returns to the scale the button had at start (else to uniform 1).
  bool pulsesToStartScale = true;
};

class LeveledUpgradeButton : public engine::Component {
 public:
  static constexpr const char* kMaxLevelText = "Level is already at maximum!";
  static constexpr const char* kShortText = "お金が足りません！";
  static constexpr const char* kUnsetText = "Upgrade button needs its save manager and wallet; it stays inert.";
  static constexpr float kPulseScale = 0.9f;
  static constexpr float kPulseTime = 0.1f;
  /// Button image colours: at the maximum, short of coins, affordable.
  static constexpr engine::Color kMaxColor{0.3f, 0.3f, 0.3f, 1};
  static constexpr engine::Color kShortColor{0.3f, 0.3f, 0.3f, 0.8f};
  static constexpr engine::Color kReadyColor{1, 1, 1, 1};

  engine::Ref<kit::PlayerMoneyManager> playerMoneyManager;  ///< the wallet
  engine::Ref<kit::SaveDataManager> saveDataManager;        ///< owner of the save record
  engine::Ref<engine::Text> levelText;                      ///< "Level n" or "MAX"
  engine::Ref<engine::Text> costText;                       ///< the price
  engine::Ref<engine::GameObject> effectObject;             ///< created on a purchase (optional)
  engine::Ref<engine::GameObject> moneyImage;               ///< the coin icon beside the price
  engine::Ref<engine::AudioSource> audioSource;             ///< plays upgradeSound (Gun, Bumper)
  engine::Ref<engine::AudioClip> upgradeSound;

  // Fetched when the button starts.
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Image> buttonImage;

  /// The purchase (bound to the button's click in the scene).
  void OnUpgradeButtonPressed();
  /// Refresh the labels and the button state.
  void UpdateLevelText();
  void UpdateCostText();
  /// The member's level from the save record (0 without a save manager).
  int Level() const;
  /// Price of the next level: level x step.
  int Price() const { return Level() * Settings().priceStep; }

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(LeveledUpgradeButton, (engine::Component),
                       (playerMoneyManager, saveDataManager, levelText, costText, effectObject, moneyImage,
                        audioSource, upgradeSound, OnUpgradeButtonPressed, UpdateLevelText, UpdateCostText),
                       (), ())

 protected:
  virtual const LeveledUpgradeSettings& Settings() const = 0;
  /// Runs after the maximum test, before spending; false stops the purchase (nothing spent).
  virtual bool BeforeSpend() { return true; }
  /// Hears the wallet's answer before a refusal is logged.
  virtual void OnSpendAnswered(bool paid) {}
  /// The purchase after the coins are spent and the button pulsed: effects, the level raise, the store.
  virtual void Purchase() = 0;
  /// Extra start work of the member (after the labels).
  virtual void OnStarted() {}

  /// Plays upgradeSound once when both are set.
  void PlayUpgradeSound();
  /// Creates effectObject at a transform's position and rotation, when both are set.
  void CreateEffectAt(const engine::Transform* spot);
  /// Whether the wallet and the save manager are there (logs once when not).
  bool Ready();
  /// The save record, through the manager (the manager must be set).
  kit::SaveData& Record() const { return saveDataManager->saveData; }

 private:
  void Pulse();

  engine::Vector3 startScale_ = engine::Vector3::one();
  bool reportedUnset_ = false;
};

}  // namespace action
