/*
 * Keeps the coin balance in the save manager's record and mirrors it on a label. Paying in,
 * spending and signed updates all pass through ChangeMoney, which adds, clamps, saves, rewrites
 * the text and restarts the pulse. No copy of the balance is kept here, so after a reload
 * elsewhere money() follows at once, while the label waits for the next change.
 */
#include "kit/player_money_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/tween/tween.h"

namespace kit {

namespace {
std::int32_t Saturate(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}
}  // namespace

void PlayerMoneyManager::Start() {
  saveDataManager->LoadData();
  coinUIText->text = std::to_string(saveDataManager->saveData.money);
}

void PlayerMoneyManager::UpdateMoney(int amount) { ChangeMoney(amount); }

void PlayerMoneyManager::EarnMoney(int amount) { ChangeMoney(amount); }

bool PlayerMoneyManager::SpendMoney(int amount) {
  if (saveDataManager->saveData.money < amount) return false;
  // Widened so that spending a negative amount (a refund) cannot overflow on the way.
  ChangeMoney(-static_cast<std::int64_t>(amount));
  return true;
}

std::int32_t PlayerMoneyManager::money() const { return saveDataManager->saveData.money; }

void PlayerMoneyManager::ChangeMoney(std::int64_t delta) {
  SaveDataManager& manager = *saveDataManager;
  // The sum is formed in 64 bits and only then clamped: 2147483000 plus 1000 gives 2147484000,
  // stored as 2147483647.
  manager.saveData.money = Saturate(static_cast<std::int64_t>(manager.saveData.money) + delta);
  manager.SaveData();
  coinUIText->text = std::to_string(manager.saveData.money);
  Pulse();
}

void PlayerMoneyManager::Pulse() {
  engine::Transform& label = coinUIText->transform();
  engine::Tweens::Kill(&label);
  // The completion step runs later, so it holds a Ref and tests it before scaling back.
  engine::Ref<engine::Transform> target = &label;
  engine::Tweens::Scale(label, kPulseScale, kPulseUpSeconds).OnComplete([target] {
    if (target) engine::Tweens::Scale(*target, 1.f, kPulseDownSeconds);
  });
}

ENGINE_REGISTER_COMPONENT(PlayerMoneyManager)

}  // namespace kit
