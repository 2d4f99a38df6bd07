/*
 * Pays the wallet when a player collider enters, then removes the patch from a delayed routine, so
 * the payment is done before the wait begins.
 */
#include "kit/dirt_object.h"

#include <cmath>
#include <limits>

#include "engine/content/instantiate.h"
#include "engine/physics/collider.h"

namespace kit {

int DirtObject::Payment() const {
  const double whole = std::trunc(static_cast<double>(moneyEarned));
  // NaN passes neither range check below and has no int value, so it pays nothing.
  if (std::isnan(whole)) return 0;
  // Converting an out-of-range double to int is undefined, hence the limits: 99.9 pays 99, while
  // 3e9 pays 2147483647.
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

void DirtObject::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (coinEffect) {
    engine::GameObject* effect =
        engine::Instantiate(*coinEffect, other.transform().position(), engine::Quaternion::identity());
    engine::Destroy(effect, kEffectSeconds);
  }
  playerMoneyManager->EarnMoney(Payment());
  StartRoutine(RemoveSoon());
}

engine::Routine DirtObject::RemoveSoon() {
  co_await engine::Seconds(kRemoveSeconds);
  engine::Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(DirtObject)

}  // namespace kit
