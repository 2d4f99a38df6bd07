// The advancing block, a tween bounty enemy (games/action/common/bounty_enemy.h): 10 hit points shown on its 3D
// label, a pop on every hit (scaleAmount x its scale and back, animationDuration each way, out-quad). At no points
// left its mesh and collider go off, its "Spikes" go and its prepared `Fracture` child bursts (shown at half scale,
// swelling to 1.2 x in 0.2 s and settling to 1 x in 0.1 s, every piece kicked); it pays 5 coins and goes 1 s later.
// The player stands still (kinematic) until a block arrives: then the launcher stops, the caution bars swap, the
// upgrade button and panel hide, the break sound plays and the player falls ("Falling Down"); the game-over canvas
// shows 1 s of real time later and time stops a real second after that.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/physics/rigidbody.h"
#include "games/action/common/bounty_enemy.h"

namespace morquin {

class BlockHitPoint final : public action::TweenBountyEnemy {
 public:
  static constexpr const char* kMissingAnimator = "PlayerオブジェクトにAnimatorコンポーネントがありません。";
  static constexpr const char* kMissingBody = "PlayerオブジェクトにRigidbodyコンポーネントがありません。";
  static constexpr const char* kFallState = "Falling Down";
  static constexpr const char* kNoSpawnerText = "bombSpawner carries no BombSpawner; the launcher is not stopped.";

  engine::Ref<engine::GameObject> CautionBarBefore;  ///< warning bar while playing
  engine::Ref<engine::GameObject> CautionBarAfter;   ///< warning bar after the game over
  engine::Ref<engine::GameObject> playerObject;      ///< knocked down at the game over
  engine::Ref<engine::GameObject> bombSpawner;       ///< carries the BombSpawner
  float animationDuration = 0.025f;                  ///< each half of the hit pop, seconds
  float scaleAmount = 1.5f;                          ///< size of the hit pop
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> breakSound;         ///< played at the game over

  // Fetched when the block starts.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::TextMesh> hitPointText;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<engine::Rigidbody> playerRigidbody;

  BOOST_DESCRIBE_CLASS(BlockHitPoint, (action::TweenBountyEnemy),
                       (CautionBarBefore, CautionBarAfter, playerObject, bombSpawner, animationDuration, scaleAmount,
                        audioSource, breakSound),
                       (), ())

 protected:
  void FetchParts() override;
  void OnHit() override;
  void DeathVisuals() override;
  engine::Routine GameOverPrelude() override;

 private:
  void ShowHitPoints();

  engine::Vector3 originalScale_ = engine::Vector3::one();
};

}  // namespace morquin
