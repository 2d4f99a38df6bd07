// The coin wallet over SaveData::money: pays in, spends, saves at once and pulses the coin label.
//
// Every change writes the record through the save manager, shows the new balance on `coinUIText` and pulses the
// label: every running tween of its transform is killed where it stands, then it scales to 1.25 over 0.25 s and
// back to 1 over 0.1 s. The balance is a 32-bit signed number that saturates at its limits instead of wrapping
// (a payment past 2147483647 leaves 2147483647; a charge past -2147483648 leaves -2147483648). SpendMoney refuses
// when the balance is below the amount and then changes nothing. On its first frame the wallet reloads the record
// and shows the balance. Both references must be set in the scene (an unset one is a MissingReference).
#pragma once

#include <cstdint>

#include "engine/content/registry.h"
#include "engine/ui/text.h"
#include "kit/save_data_manager.h"

namespace kit {

class PlayerMoneyManager final : public engine::Component {
 public:
  /// Scale the label reaches at the top of a pulse, and the times up and back (seconds).
  static constexpr float kPulseScale = 1.25f;
  static constexpr float kPulseUpSeconds = 0.25f;
  static constexpr float kPulseDownSeconds = 0.1f;

  engine::Ref<kit::SaveDataManager> saveDataManager;  ///< the scene's save manager
  engine::Ref<engine::Text> coinUIText;               ///< shows the balance

  /// Changes the balance by a signed amount of coins (saturating), saves and pulses the label.
  void UpdateMoney(int amount);
  /// Pays coins in; the same as UpdateMoney.
  void EarnMoney(int amount);
  /// Pays `amount` coins out; false, with nothing changed, when the balance is below it.
  bool SpendMoney(int amount);
  /// The balance now.
  std::int32_t money() const;

  void Start() override;

  BOOST_DESCRIBE_CLASS(PlayerMoneyManager, (engine::Component),
                       (saveDataManager, coinUIText, UpdateMoney, EarnMoney, SpendMoney), (), ())

 private:
  void ChangeMoney(std::int64_t delta);
  void Pulse();
};

}  // namespace kit
