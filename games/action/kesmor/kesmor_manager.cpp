/*
 * Decides the stage through a chain of coroutines: the gate starts Judge, which waits, reads the
 * enemies' state and starts either ShowClear or ShowGameOver.
 */
#include "games/action/kesmor/kesmor_manager.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/log.h"

namespace kesmor {

namespace {
// A null entry counts as down, so it cannot block a clear; an empty list also judges as a clear.
bool Standing(const engine::Ref<engine::GameObject>& enemy) { return enemy && enemy->activeSelf(); }
}  // namespace

void KesmorManager::Update() {
  if (GateOpensNow()) StartRoutine(Judge());
}

engine::Routine KesmorManager::Judge() {
  co_await engine::Seconds(kJudgeDelay);
  if (std::any_of(enemies.begin(), enemies.end(), Standing)) {
    StartRoutine(ShowGameOver());
    co_return;
  }
  allEnemiesDisabled = true;
  StartRoutine(ShowClear());
  engine::Log::Info("All enemies are disabled!");
}

engine::Routine KesmorManager::ShowClear() {
  co_await engine::Seconds(kScreenDelay);
  if (clearCanvas) clearCanvas->SetActive(true);
}

engine::Routine KesmorManager::ShowGameOver() {
  co_await engine::Seconds(kScreenDelay);
  if (gameOverCanvas) gameOverCanvas->SetActive(true);
  for (const auto& enemy : enemies) {
    // Read again because an enemy may have gone down during the wait since the judgement; it then
    // skips the laugh, but the game over stands.
    if (!Standing(enemy)) continue;
    auto* animator = enemy->GetComponent<engine::Animator>();
    if (!animator) continue;
    animator->Play("Laugh");
    engine::Log::Info(enemy->name() + " が Laugh アニメーションを再生");
  }
}

ENGINE_REGISTER_COMPONENT(KesmorManager)

}  // namespace kesmor
