/*
 * Takes coins that enter the trigger, in a fixed order: effect, payment, then destruction, so the
 * coin's value is read while it still exists.
 */
#include "games/action/tinvolt/collect_item.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace tinvolt {

ENGINE_REGISTER_COMPONENT(CollectItem)
ENGINE_REGISTER_COMPONENT(CollectTrigger)

void CollectTrigger::OnTriggerEnter(engine::Collider& other) {
  auto* item = other.GetComponent<CollectItem>();
  if (!item) return;
  engine::GameObject& coin = other.gameObject();
  if (coin.IsPendingDestroy()) return;  // a coin with two colliders pays once
  const engine::Vector3 at = coin.transform().position();
  // With the default height, a coin at (2, 0.3, 5) leaves its effect at (2, 1, 5).
  if (coinEffect)
    engine::Instantiate(*coinEffect, {at.x, effectYPosition, at.z}, engine::Quaternion::identity());
  if (playerMoneyManager) {
    playerMoneyManager->UpdateMoney(item->GetCoinValue());
  } else if (!reportedNoWallet_) {
    reportedNoWallet_ = true;
    engine::Log::Error(kNoWalletText);
  }
  engine::Destroy(&coin);
}

}  // namespace tinvolt
