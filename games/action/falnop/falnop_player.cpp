/*
 * Turns the character's contacts into endings and ragdoll swaps. Trigger zones are told apart by
 * tag and obstacle hits arrive through ObstacleHit; both reach the manager through Manager().
 * Where a swap follows, the ending is called first, so the run has stopped before the ragdoll
 * takes over. Two small trigger components complete the scene: one answers water with a splash,
 * the other destroys what enters it.
 */
#include "games/action/falnop/falnop_player.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace falnop {

using engine::Log;
using engine::Vector3;

void FalnopPlayer::Awake() { SetUpCharacter(); }

FalnopManager* FalnopPlayer::Manager() {
  if (gameManager) return gameManager.get();
  if (!reportedNoManager_) Log::Error(kNoManagerText);
  reportedNoManager_ = true;
  return nullptr;
}

void FalnopPlayer::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Goal")) {
    Log::Info("ゴール到達！");
    if (auto* m = Manager()) m->GameClear();
  }
  if (other.CompareTag("Toilet")) {
    Log::Info("トイレ到達！");
    if (auto* m = Manager()) m->GameClearToilet();
  }
  if (other.CompareTag("Fall")) {
    Log::Info("落下！");
    if (auto* m = Manager()) m->FallGameOver();
    StartSwap({.resetVelocity = false, .direction = std::nullopt, .spinRange = {2, 2, 2}});
  }
  if (other.CompareTag("Stuck")) {
    Log::Info("移動不可！");
    if (auto* m = Manager()) m->UnmovableGameOver();
  }
}

void FalnopPlayer::ObstacleHit(const engine::Collision&) {
  if (auto* m = Manager()) m->HitGameOver();
  // Facing (0, 0, 1), the sum is (0, 1.2, -1), which normalises to about (0, 0.77, -0.64): a throw
  // backwards at roughly 50 degrees above level.
  Vector3 back = (Vector3::up() * 1.2f - transform().forward()).normalized();
  StartSwap({.resetVelocity = true, .direction = back, .spinRange = {1, 1, 1}});
}

void FalnopPlayer::HideModels() {
  action::HideAll(playerSkins);
  if (playerArmature) playerArmature->SetActive(false);
}

void WaterTriggerHandler::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Water")) return;
  Log::Info("Ragdoll が Water に触れた！");
  // Nothing records an earlier entry, so each entry into water makes another splash. The effect
  // and the highlight are independent, and either may be unset.
  if (splashEffectPrefab) {
    engine::GameObject* splash =
        engine::Instantiate(*splashEffectPrefab, transform().position(), engine::Quaternion::identity());
    engine::Destroy(splash, kSplashLife);
  }
  if (highlightEffect) {
    highlightEffect->set_enabled(false);
    Log::Info("Highlight を無効化しました: " + highlightEffect->gameObject().name());
  }
}

void ButtomDestroy::OnTriggerEnter(engine::Collider& other) { engine::Destroy(&other.gameObject()); }

ENGINE_REGISTER_COMPONENT(FalnopPlayer)
ENGINE_REGISTER_COMPONENT(WaterTriggerHandler)
ENGINE_REGISTER_COMPONENT(ButtomDestroy)

}  // namespace falnop
