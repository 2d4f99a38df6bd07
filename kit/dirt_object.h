// DirtObject: a dirt patch that pays coins when the player touches it and is gone a moment later.
//
// A collider tagged "Player" entering its trigger makes a copy of coinEffect at the collider's position (removed
// 1.5 s later), pays moneyEarned with the fraction dropped into the wallet, and removes the patch 0.25 s (scaled)
// later; every entry within those 0.25 s pays again. The wallet must be set in the scene.
#pragma once

#include "engine/content/registry.h"
#include "kit/player_money_manager.h"

namespace kit {

class DirtObject final : public engine::Component {
 public:
  static constexpr float kEffectSeconds = 1.5f;   ///< life of a coin effect copy
  static constexpr float kRemoveSeconds = 0.25f;  ///< delay before the patch goes

  engine::Ref<kit::PlayerMoneyManager> playerMoneyManager;  ///< the wallet paid into
  float moneyEarned = 100;                                   ///< coins per touch (fraction dropped)
  engine::Ref<engine::GameObject> coinEffect;                ///< template of the coin effect
  engine::Ref<engine::Transform> pointA;                     ///< carried for content; no step reads it
  engine::Ref<engine::Transform> pointB;                     ///< carried for content; no step reads it

  /// Coins one touch pays: moneyEarned without its fraction, held to the 32-bit range.
  int Payment() const;

  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(DirtObject, (engine::Component), (playerMoneyManager, moneyEarned, coinEffect, pointA, pointB),
                       (), ())

 private:
  engine::Routine RemoveSoon();
};

}  // namespace kit
