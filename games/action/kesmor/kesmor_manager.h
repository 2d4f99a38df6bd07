// KesmorManager: the judgement. Once every support is gone (the tap-objects gate) it waits 1.2 s of scaled time
// (a smashed enemy's slow motion stretches it in real time) and judges once: when every object of `enemies` is
// inactive the clear screen shows 0.1 s later ("All enemies are disabled!"); otherwise the game-over screen shows
// 0.1 s later and every enemy object still standing laughs. Enemies smashed after the judgement change nothing.
// The list holds the model objects that each enemy's swap hides, so an enemy is down 0.1 s after its hit.
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "games/action/common/tap_objects_gate.h"

namespace kesmor {

class KesmorManager final : public engine::Component, public action::TapObjectsGate {
 public:
  /// Scaled seconds from the gate's opening to the judgement, and from the judgement to its screen.
  static constexpr float kJudgeDelay = 1.2f;
  static constexpr float kScreenDelay = 0.1f;

  std::vector<engine::Ref<engine::GameObject>> enemies;  ///< one model object per enemy; down when inactive
  bool allEnemiesDisabled = false;                       ///< set at a clear
  engine::Ref<engine::GameObject> clearCanvas;
  engine::Ref<engine::GameObject> gameOverCanvas;

  void Update() override;

  BOOST_DESCRIBE_CLASS(KesmorManager, (engine::Component, action::TapObjectsGate),
                       (enemies, allEnemiesDisabled, clearCanvas, gameOverCanvas), (), ())

 private:
  engine::Routine Judge();
  engine::Routine ShowClear();
  engine::Routine ShowGameOver();
};

}  // namespace kesmor
