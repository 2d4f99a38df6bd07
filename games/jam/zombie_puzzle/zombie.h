// The zombies of ZombiePuzzle and the manager that opens the stage and watches for its end.
//
// Once a cannon bullet has been fired (BulletManager's flag only), every frame: no "Bullet" left while a zombie
// stands is a game over, played out by the living zombies closing in on the player; every zombie down while a
// bullet still exists is a clear. Either end starts once.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/render/virtual_camera.h"

namespace zombie_puzzle {

class Zombie final : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  ///< found on the zombie when it starts
  bool isDead = false;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> dead;

  /// Down for good: "Dead" plays and its collider goes off, so later bullets pass.
  void OnBulletHit();
  void AttackPlayer();

  void Start() override;
  std::string TypeName() const override { return "zombie_puzzle::Zombie"; }
  BOOST_DESCRIBE_CLASS(Zombie, (engine::Component), (isDead, audioSource, dead), (), ())
};

class ZombieManager final : public engine::Component {
 public:
  static constexpr float kCloseIn = 0.25f;  ///< distance of the closing ring from the player

  std::vector<engine::Ref<Zombie>> zombies;  ///< entries may be empty
  engine::Ref<engine::GameObject> playerObject;
  engine::Ref<engine::GameObject> clearUI;
  engine::Ref<engine::GameObject> gameOverUI;
  engine::Ref<engine::GameObject> gimickObjects;
  engine::Ref<engine::GameObject> deadEffect;
  engine::Ref<engine::VirtualCamera> mainCamera;
  engine::Ref<engine::VirtualCamera> gameOverCamera;
  engine::Ref<engine::GameObject> fenceObject;
  engine::Ref<engine::GameObject> fenceEffect1;
  engine::Ref<engine::GameObject> fenceEffect2;

  /// @name Found when it starts
  ///@{
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<engine::Animator> ZombieAnimator;
  ///@}

  bool IsAnyZombieAlive() const;
  void MoveZombiesToStartPosition();
  engine::Routine moveCamera();
  engine::Routine ZombiesAttack();
  engine::Routine GameClear();
  /// Where the k-th living zombie of the ring stands around a player at `player`.
  engine::Vector3 RingPlace(engine::Vector3 player, int k) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "zombie_puzzle::ZombieManager"; }
  BOOST_DESCRIBE_CLASS(ZombieManager, (engine::Component),
                       (zombies, playerObject, clearUI, gameOverUI, gimickObjects, deadEffect, mainCamera,
                        gameOverCamera, fenceObject, fenceEffect1, fenceEffect2),
                       (), ())

 private:
  void PlayPlayer(const std::string& state);
  bool gameOverStarted = false;
  bool clearStarted = false;
};

/// Scene look of animation states: when the animator on this object enters a listed state, `model` turns to the
/// listed local angles (the engine's animations carry no motion of their own).
struct StateLook {
  std::string state;
  engine::Vector3 localEulerAngles;
  float seconds = 0.3f;
};
BOOST_DESCRIBE_STRUCT(StateLook, (), (state, localEulerAngles, seconds))

class AnimatorPose final : public engine::Component {
 public:
  engine::Ref<engine::Transform> model;
  std::vector<StateLook> looks;

  void Update() override;
  std::string TypeName() const override { return "zombie_puzzle::AnimatorPose"; }
  BOOST_DESCRIBE_CLASS(AnimatorPose, (engine::Component), (model, looks), (), ())

 private:
  std::string shown;
};

}  // namespace zombie_puzzle
