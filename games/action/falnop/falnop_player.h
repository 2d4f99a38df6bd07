// FalnopPlayer: the running character. Its triggers end the run ("Goal" and "Toilet" clear, "Fall" and "Stuck"
// lose), and it turns into a ragdoll when an "Obstacle" hits it (thrown back and up with a spin) or when it falls
// (spin only, keeping its fall speed). Without `gameManager` the endings are skipped (logged once); the zone logs
// and the swaps still run.
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "engine/render/outline.h"
#include "games/action/common/ragdoll_swap.h"
#include "games/action/falnop/falnop_manager.h"

namespace falnop {

class FalnopPlayer final : public action::RagdollSwap {
 public:
  static constexpr const char* kNoManagerText = "gameManager が設定されていません！エンディングをスキップします";

  engine::Ref<FalnopManager> gameManager;
  std::vector<engine::Ref<engine::GameObject>> playerSkins;  ///< visible models, hidden at the swap
  engine::Ref<engine::GameObject> playerArmature;            ///< animated skeleton, hidden at the swap

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(FalnopPlayer, (action::RagdollSwap), (gameManager, playerSkins, playerArmature), (), ())

 protected:
  void ObstacleHit(const engine::Collision& collision) override;
  void HideModels() override;

 private:
  /// The manager, or null after logging its absence once.
  FalnopManager* Manager();
  bool reportedNoManager_ = false;
};

class WaterTriggerHandler final : public engine::Component {
 public:
  /// Seconds the splash lives.
  static constexpr float kSplashLife = 6;

  engine::Ref<engine::GameObject> splashEffectPrefab;
  engine::Ref<engine::Outline> highlightEffect;  ///< switched off at the splash

  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(WaterTriggerHandler, (engine::Component), (splashEffectPrefab, highlightEffect), (), ())
};

/// A kill zone below the level: whatever enters its trigger is destroyed.
class ButtomDestroy final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(ButtomDestroy, (engine::Component), (), (), ())
};

}  // namespace falnop
