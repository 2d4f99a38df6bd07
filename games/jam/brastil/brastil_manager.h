// BrastilManager: the Brastil game: the fast opening, the enemy starts, the shooting and the two ends.
//
// Opening: 0.5 s of real time, then 2.5 s of real time at five-fold speed (12.5 s of game time), in which the
// enemies start one every enemyStartInterval. Every 0.3 s the scan goes through the shooting spots (the spot
// manager's own list) and starts a shot sequence at each seated box whose colour matches the head enemy; each
// sequence fires one bullet every 0.9 s while the head keeps that colour and the box has bullets, then empties the
// spot when the box ran out. The last enemy removed wins (clear screen 0.3 s later); an enemy in the end zone loses
// (attack, 1 s of slow motion at 0.3, game-over screen). The first end wins; the other then does nothing.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "games/jam/brastil/brastil_enemy.h"
#include "games/jam/brastil/bullet_spot.h"
#include "kit/slow_motion.h"

namespace brastil {

class BulletDragPhysics;

class BrastilManager final : public engine::Component {
 public:
  static constexpr const char* kMissingAnimator =
      "PlayerのAnimatorが見つかりません。PlayerにAnimatorを追加してください。";
  static constexpr const char* kNoWaypoints = "enemyWaypoints is empty: no enemy is started";
  static constexpr float kScanSeconds = 0.3f;
  static constexpr float kOpeningScale = 5;
  /// The game's unused slow motion: 0.1 for 0.5 s of real time, then 1.
  static constexpr kit::SlowMotionSettings kSlowMotion{0.1f, 0.5f, 1.f, 0};

  /// The manager the enemies report to: the last one created.
  static engine::Ref<BrastilManager> Instance;

  std::vector<engine::Ref<BrastilEnemy>> enemies;  ///< start and target order; an entry is none once dead
  engine::Ref<engine::Transform> shootSpot;        ///< the muzzle: bullets start here and fly at its height
  engine::Ref<engine::AudioSource> audioSource;    ///< plays the reload and shot sounds
  engine::Ref<engine::AudioClip> shootSound;
  engine::Ref<engine::AudioClip> reloadSound;
  engine::Ref<engine::GameObject> destroyEffectPrefab;  ///< made at an enemy at every hit
  engine::Ref<engine::GameObject> hitEffectPrefab;      ///< made at the gunner when the game is lost
  engine::Ref<engine::GameObject> gameClearCanvas;
  engine::Ref<engine::GameObject> gameOverCanvas;
  engine::Ref<engine::GameObject> fingerUI;         ///< hand-pointer overlay, hidden at the end
  engine::Ref<engine::Transform> playerTransform;   ///< the gunner, turned toward each target
  std::vector<engine::Ref<engine::Transform>> enemyWaypoints;  ///< the path, first point first
  float enemyStartInterval = 1;                                ///< scaled seconds between enemy starts

  /// The first enemy that exists, walks and has hit points left; null when none.
  BrastilEnemy* GetCurrentEnemy() const;
  /// Empties the enemy's entry; the last one wins the game.
  void RemoveEnemyFromList(BrastilEnemy* enemy);
  /// Loses the game, unless it has ended.
  void OnEnemyReachedGameOverSpot(BrastilEnemy* enemy);
  /// The game's slow motion; nothing in the game starts it.
  engine::RoutineHandle PlaySlowMotion();

  /// @name State, read-only
  ///@{
  bool GameEnded() const { return gameEnded; }
  /// The spots scanned for shooting: the spot manager's list itself, once the first frame has run.
  const std::vector<engine::Ref<BulletSpot>>& BulletSpots() const;
  engine::Animator* PlayerAnimator() const { return playerAnimator.get(); }
  ///@}

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "brastil::BrastilManager"; }

  BOOST_DESCRIBE_CLASS(BrastilManager, (engine::Component),
                       (enemies, shootSpot, audioSource, shootSound, reloadSound, destroyEffectPrefab,
                        hitEffectPrefab, gameClearCanvas, gameOverCanvas, fingerUI, playerTransform, enemyWaypoints,
                        enemyStartInterval),
                       (), ())

 private:
  engine::Routine FastOpening();
  engine::Routine StartEnemies();
  engine::Routine ShootingScan();
  engine::Routine ShotSequence(engine::Ref<BulletDragPhysics> box, engine::Ref<BulletSpot> spot);
  engine::Routine TurnGunner(engine::Vector3 target);
  engine::Routine FlyBullet(engine::Ref<engine::GameObject> bullet, engine::Ref<BrastilEnemy> target);
  engine::Routine ClearSequence();
  engine::Routine LoseSequence(engine::Ref<BrastilEnemy> enemy);
  void PlayOnce(const engine::Ref<engine::AudioClip>& clip);

  // runtime state
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<BulletSpotManager> spotList;
  bool gameEnded = false;
};

}  // namespace brastil
