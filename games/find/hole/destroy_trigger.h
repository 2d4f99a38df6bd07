// DestroyTrigger: the remover below the floor. Every collider that enters has its object removed. An object that
// carries a Collectible is swallowed first, once (its pending removal takes it out of further contacts): its size
// grows the hole (`playerSize`), its kind is counted by the CollectibleManager, its collect sound plays and the
// level gauge rises by 100 divided by the number of collectibles the scene started with. When the last one is
// swallowed, the level is complete 1 s later.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/routine.h"
#include "games/find/hole/collectible_manager.h"
#include "games/find/hole/gauge_bar_controller.h"
#include "games/find/hole/player_size.h"
#include "kit/game_manager.h"

namespace hole {

class DestroyTrigger final : public engine::Component {
 public:
  static constexpr float kClearDelay = 1;

  engine::Ref<PlayerSize> playerSize;
  engine::Ref<engine::GameObject> textPrefab;          ///< carried for content; no step reads it
  engine::Ref<engine::GameObject> canvas;              ///< carried for content; no step reads it
  engine::Ref<engine::Transform> playerPos;            ///< carried for content; no step reads it
  engine::Ref<CollectibleManager> collectibleManager;  ///< carried for content; the class-wide instance counts
  float textMovePos = 50;                              ///< carried for content; no step reads it
  float textMoveSec = 0.8f;                            ///< carried for content; no step reads it
  float destroyText = 1.2f;                            ///< carried for content; no step reads it
  engine::Ref<GaugeBarController> levelGauge;          ///< rises with every swallowed collectible
  engine::Ref<kit::GameManager> gameManager;           ///< told the level is complete
  engine::Ref<engine::AudioSource> audioSource;        ///< plays the collect sounds

  /// Collectibles left to swallow.
  int remaining() const { return remaining_; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(DestroyTrigger, (engine::Component),
                       (playerSize, textPrefab, canvas, playerPos, collectibleManager, textMovePos, textMoveSec,
                        destroyText, levelGauge, gameManager, audioSource),
                       (), ())

 private:
  void Swallow(const Collectible& collectible);
  engine::Routine CompleteLevel();

  int total_ = 0;
  int remaining_ = 0;
};

}  // namespace hole
