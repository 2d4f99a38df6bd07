// The castles at the two ends of the lane. Each hit lowers `hitPoint`; a standing castle answers a hit with its
// attack effect, a 0.5 s position shake and a small scale pulse. At 0 or below the castle falls, once: model,
// collider and `Flag` go at once; 0.5 s (scaled) later the upgrade button and panel hide and the end screen shows
// (the player's castle: `gameOverCanvas`; the enemy castle: `gameClearCanvas`); 1 s (game over) or 0.7 s (clear)
// of real time after that the global time scale becomes 0. A fallen castle ignores further hits. A new hit first
// finishes the running shake, so that a castle hit again and again stays where it stands.
#pragma once

#include <cstdint>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "kit/end_screen_controls.h"

namespace talvesk {

class Castle final : public engine::Component, public kit::EndScreenControls {
 public:
  /// Tags of the two castles.
  static constexpr const char* kPlayerCastleTag = "PlayerCastle";
  static constexpr const char* kEnemyCastleTag = "EnemyCastle";

  std::int32_t hitPoint = 100;                              ///< castle hit points
  bool isPlayerCastle = false;                              ///< its fall loses the game
  bool isEnemyCastle = false;                               ///< its fall wins the game
  engine::Ref<engine::GameObject> castleAttackEffectPrefab; ///< shown when hit
  float effectYOffset = 2;                                  ///< height of that effect, world units
  engine::Ref<engine::GameObject> gameOverCanvas;           ///< shown when the player's castle falls
  engine::Ref<engine::GameObject> gameClearCanvas;          ///< shown when the enemy castle falls
  engine::Ref<engine::GameObject> Flag;                     ///< hidden when the castle falls

  // Runtime state, fetched when created.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::Collider> castleCollider;

  /// Lowers `hitPoint` by `damage`: the hit reaction, or the fall at 0 or below.
  void TakeDamage(int damage);
  /// Whether the castle has fallen.
  bool hasFallen() const { return fallen_; }

  void Awake() override;

  BOOST_DESCRIBE_CLASS(Castle, (engine::Component, kit::EndScreenControls),
                       (hitPoint, isPlayerCastle, isEnemyCastle, castleAttackEffectPrefab, effectYOffset,
                        gameOverCanvas, gameClearCanvas, Flag, TakeDamage),
                       (), ())

 private:
  void HitReaction();
  engine::Routine FallSequence(engine::Ref<engine::GameObject> screen, float realSecondsToFreeze);

  engine::Vector3 originalScale_ = engine::Vector3::one();
  engine::Tween shake_;
  bool fallen_ = false;
};

}  // namespace talvesk
