// The coins of the crates and the picker's collect trigger: a coin that enters the trigger leaves the coin effect
// at (coin x, effectYPosition, coin z), pays its value into the wallet (saved at once) and goes. Without a wallet
// the coin is still taken, unpaid, and the missing wallet is logged once.
#pragma once

#include <cstdint>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "kit/player_money_manager.h"

namespace tinvolt {

class CollectItem final : public engine::Component {
 public:
  std::int32_t coinValue = 1;  ///< coins paid when collected

  int GetCoinValue() const { return coinValue; }

  BOOST_DESCRIBE_CLASS(CollectItem, (engine::Component), (coinValue, GetCoinValue), (), ())
};

class CollectTrigger final : public engine::Component {
 public:
  static constexpr const char* kNoWalletText = "CollectTrigger has no PlayerMoneyManager; coins are not paid.";

  engine::Ref<kit::PlayerMoneyManager> playerMoneyManager;  ///< the wallet (scene)
  engine::Ref<engine::GameObject> coinEffect;               ///< effect where a coin is taken (optional)
  float effectYPosition = 1;                                ///< height of that effect

  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(CollectTrigger, (engine::Component), (playerMoneyManager, coinEffect, effectYPosition), (),
                       ())

 private:
  bool reportedNoWallet_ = false;
};

}  // namespace tinvolt
