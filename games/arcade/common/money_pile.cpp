/*
 * Lays money objects out on a grid and spreads their creation over time, with Pay as the routine
 * and SlotOffset as its slot arithmetic.
 */
#include "games/arcade/common/money_pile.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace arcade {

using engine::Vector3;

// For k = 14 the column is 2, the layer 1 and the row 4 mod 3 = 1, giving (3.6, 0.4, 1).
Vector3 MoneyPile::SlotOffset(int k) {
  return {kColumnSpacing * static_cast<float>(k % 3), kLayerHeight * static_cast<float>(k / 9),
          kRowSpacing * static_cast<float>((k / 3) % 3)};
}

engine::Routine MoneyPile::Pay(engine::Ref<engine::GameObject> moneyPrefab, engine::Ref<engine::Transform> moneySpot,
                               Vector3 source, int count, MoneyPayment pace) {
  if (count <= 0) co_return;
  if (!moneyPrefab || !moneySpot) {
    engine::Log::Warning("MoneyPile: moneyPrefab or moneySpot is not set; no money is paid");
    co_return;
  }
  // Read once before the loop: each new object becomes a child too, so a fresh count plus i would
  // skip slots.
  const int existing = moneySpot->childCount();
  for (int i = 0; i < count; ++i) {
    // Checked on each turn because either object may be destroyed during the wait.
    if (!moneyPrefab || !moneySpot) co_return;
    engine::GameObject* money = engine::Instantiate(*moneyPrefab, source, engine::Quaternion::identity());
    if (money) {
      money->transform().SetParent(moneySpot.get(), true);
      engine::Tweens::Move(money->transform(), moneySpot->position() + SlotOffset(existing + i), pace.flightTime);
    }
    co_await engine::Seconds(pace.gap);
  }
}

ENGINE_REGISTER_COMPONENT(Customer)

}  // namespace arcade
