// A summon trigger: every ball tagged "Bullet" that enters it turns into a warrior on the spot and sends a second
// one from the trigger `shootDelay` later, both turned (0, 90, 0), walking at `moveSpeed` toward `targetBase`.
// The ball is hidden and destroyed 1 s later. The trigger keeps no mark on balls: a ball summons again each time
// it enters before it is gone. Nothing is summoned once `isPlayerDead` is set.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace talvesk {

class PlayerBallSummon final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> playerPrefab;   ///< the warrior template
  engine::Ref<engine::Transform> targetBase;      ///< the warriors' walking target
  float moveSpeed = 0.01f;                        ///< walking speed given to its warriors, world units per second
  float shootDelay = 0.5f;                        ///< scaled seconds before the second warrior
  engine::Ref<engine::AudioSource> audioSource;   ///< plays `summonSound`
  engine::Ref<engine::AudioClip> summonSound;     ///< sound of a summon
  bool isPlayerDead = false;                      ///< once set, nothing is summoned

  /// Stops all summoning.
  void SetPlayerDead();

  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(PlayerBallSummon, (engine::Component),
                       (playerPrefab, targetBase, moveSpeed, shootDelay, audioSource, summonSound, isPlayerDead,
                        SetPlayerDead),
                       (), ())

 private:
  void Summon(engine::Vector3 at);
  engine::Routine SummonSecondAfterDelay();
};

}  // namespace talvesk
