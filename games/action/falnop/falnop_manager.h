// FalnopManager: the walk to the goal. The character stands behind blockers; once every listed blocker is gone
// (the tap-objects gate) it runs straight ahead along its facing until one of the endings stops it.
//
// The run moves the dynamic body by a physics position move each physics step (position + forward × moveSpeed ×
// the fixed step, read anew each step, so it follows the facing and gravity still acts); the content freezes the
// body's rotation. Below `fallLimit` the run stops and "ゲームオーバー: 落下しました！" is logged every frame; that
// shows no screen (the "Fall" trigger does). Each ending stops the run and shows its screen 1.5 s (scaled) later;
// nothing stops a later ending from showing its own screen too. The scene starts at time scale 1.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/physics/rigidbody.h"
#include "games/action/common/tap_objects_gate.h"

namespace falnop {

class FalnopManager final : public engine::Component, public action::TapObjectsGate {
 public:
  /// Scaled seconds from an ending to its screen.
  static constexpr float kScreenDelay = 1.5f;

  engine::Ref<engine::GameObject> player;          ///< the character
  float moveSpeed = 3;                             ///< running speed, units per second
  float fallLimit = -5;                            ///< height below which the run stops
  bool isMoving = false;                           ///< the run is going
  engine::Ref<engine::Rigidbody> playerRb;         ///< fetched when created
  engine::Ref<engine::Animator> playerAnimator;    ///< fetched when created
  engine::Ref<engine::GameObject> clearCanvas;
  engine::Ref<engine::GameObject> gameOverCanvas;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> clearVoice;
  engine::Ref<engine::AudioClip> hitSound;
  engine::Ref<engine::AudioClip> hitVoice;
  engine::Ref<engine::AudioClip> fallVoice;
  engine::Ref<engine::Transform> toiletPosition;   ///< where the character sits at a toilet clear
  engine::Ref<engine::Transform> toiletLid;        ///< the lid that opens

  /// @name Endings
  ///@{
  void GameClear();
  void GameClearToilet();
  void UnmovableGameOver();
  void FallGameOver();
  void HitGameOver();
  ///@}

  void Awake() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(FalnopManager, (engine::Component, action::TapObjectsGate),
                       (player, moveSpeed, fallLimit, isMoving, playerRb, playerAnimator, clearCanvas,
                        gameOverCanvas, audioSource, clearVoice, hitSound, hitVoice, fallVoice, toiletPosition,
                        toiletLid, GameClear, GameClearToilet, UnmovableGameOver, FallGameOver, HitGameOver),
                       (), ())

 private:
  void BeginRun();
  void StopRun();
  void Play(const char* state);
  void PlayOnce(const engine::Ref<engine::AudioClip>& clip);
  engine::Routine Walk();
  engine::Routine ShowLater(engine::Ref<engine::GameObject> screen);

  engine::RoutineHandle moveCoroutine_;
};

}  // namespace falnop
