/*
 * Runs the character as one coroutine, Walk, whose stored handle and `isMoving` flag form the
 * shared run state. Update starts it through BeginRun when the gate reports opening and stops it
 * once the player drops too low. The endings are called from outside; they stop the run first,
 * then play their pose or sound and leave the screen to ShowLater. Awake has to find the body
 * before the gate opens, because BeginRun does nothing without one.
 */
#include "games/action/falnop/falnop_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace falnop {

using engine::Log;
using engine::Vector3;

void FalnopManager::Awake() {
  // A scene reloaded from a frozen end screen must not inherit its time scale.
  engine::Time::set_timeScale(1);
  if (!player) return;
  playerRb = player->GetComponent<engine::Rigidbody>();
  if (!playerRb) Log::Error("プレイヤーに Rigidbody がありません！");
  playerAnimator = player->GetComponent<engine::Animator>();
}

void FalnopManager::Update() {
  if (GateOpensNow()) BeginRun();
  if (player && player->transform().position().y < fallLimit) {
    Log::Info("ゲームオーバー: 落下しました！");
    StopRun();
  }
}

void FalnopManager::BeginRun() {
  // A second Walk would overwrite `moveCoroutine_`, the only handle StopRun has, and the first
  // could then no longer be stopped.
  if (!playerRb || isMoving) return;
  Log::Info("移動開始: プレイヤーの forward = " + player->transform().forward().ToString());
  moveCoroutine_ = StartRoutine(Walk());
  Play("Run3");
  isMoving = true;
}

engine::Routine FalnopManager::Walk() {
  for (;;) {
    engine::Transform& t = player->transform();
    // At moveSpeed 3 and a fixed step of 0.02 s, each step advances the body 3 × 0.02 = 0.06
    // units. The loop has no exit of its own; StopRoutine ends it.
    playerRb->MovePosition(t.position() + t.forward() * (moveSpeed * engine::Time::fixedDeltaTime()));
    co_await engine::NextPhysicsStep();
  }
}

void FalnopManager::StopRun() {
  // Update calls this on every frame below `fallLimit`, and the endings call it too. Only the
  // first call after a start gets past here, so a body that goes on falling is not zeroed each
  // frame.
  if (!isMoving) return;
  Log::Info("移動停止");
  StopRoutine(moveCoroutine_);
  if (playerRb) playerRb->set_velocity(Vector3::zero());
  isMoving = false;
}

void FalnopManager::Play(const char* state) {
  if (playerAnimator) playerAnimator->Play(state);
}

void FalnopManager::PlayOnce(const engine::Ref<engine::AudioClip>& clip) {
  if (audioSource) audioSource->PlayOneShot(clip);
}

engine::Routine FalnopManager::ShowLater(engine::Ref<engine::GameObject> screen) {
  co_await engine::Seconds(kScreenDelay);
  // Tested after the wait, because the screen may be gone by then.
  if (screen) screen->SetActive(true);
}

void FalnopManager::GameClear() {
  StopRun();
  Log::Info("ゲームクリア！");
  Play("StageClear");
  PlayOnce(clearVoice);
  StartRoutine(ShowLater(clearCanvas));
}

void FalnopManager::GameClearToilet() {
  StopRun();
  Log::Info("ゲームクリア (トイレ)！");
  if (!toiletLid) {
    Log::Error("toiletLid が設定されていません！");
    return;
  }
  engine::Tweens::LocalMove(*toiletLid, Vector3(-2.7093f, -0.0173f, 0.007f), 0.2f);
  engine::Tweens::LocalRotate(*toiletLid, Vector3(-86.782f, 0, 0), 0.2f);
  // The lid is already opening at this point; without a seat the pose, the voice and the clear
  // screen are all left out.
  if (!toiletPosition) {
    Log::Error("toiletPosition が設定されていません！");
    return;
  }
  Log::Info("プレイヤーをトイレに移動");
  if (player) {
    player->transform().set_position(toiletPosition->position());
    player->transform().set_rotation(toiletPosition->rotation());
  }
  Play("Sit");
  PlayOnce(clearVoice);
  StartRoutine(ShowLater(clearCanvas));
}

void FalnopManager::UnmovableGameOver() {
  StopRun();
  Log::Info("ゲームオーバー！");
  Play("GameOver");
  StartRoutine(ShowLater(gameOverCanvas));
}

void FalnopManager::FallGameOver() {
  StopRun();
  Log::Info("ゲームオーバー！");
  PlayOnce(fallVoice);
  StartRoutine(ShowLater(gameOverCanvas));
}

void FalnopManager::HitGameOver() {
  StopRun();
  Log::Info("ゲームオーバー！");
  PlayOnce(hitSound);
  PlayOnce(hitVoice);
  StartRoutine(ShowLater(gameOverCanvas));
}

ENGINE_REGISTER_COMPONENT(FalnopManager)

}  // namespace falnop
