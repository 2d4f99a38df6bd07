// TargetManager: the targets, the civilians and the outcome of the sniper game. Bullets report their hits through
// `Instance`. A hit target plays "Dead", swaps its icon 1 s later and is switched off 2.5 s after the hit; when no
// listed target is active the clear shows at once. A hit civilian makes the others panic and ends the game: the
// game-over screen 1 s later, the fail effect 0.55 s after that. Records without a person are skipped.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"

namespace zirtane {

struct TargetInfo {
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::GameObject> uiIconBefore;  ///< shown while it stands
  engine::Ref<engine::GameObject> uiIconAfter;   ///< the "done" icon, hidden at first
};
BOOST_DESCRIBE_STRUCT(TargetInfo, (), (targetObject, uiIconBefore, uiIconAfter))

class TargetManager final : public engine::Component {
 public:
  /// @name Timings, scaled seconds
  ///@{
  static constexpr float kIconDelay = 1;
  static constexpr float kRemoveDelay = 2.5f;
  static constexpr float kGameOverScreenDelay = 1;
  static constexpr float kFailEffectDelay = 0.55f;
  static constexpr float kScreamDelay = 1;
  ///@}
  static constexpr const char* kClearText = "ステージクリア！";
  static constexpr const char* kGameOverText = "ゲームオーバー";

  std::vector<TargetInfo> targetInfos;
  std::vector<engine::Ref<engine::GameObject>> civilians;
  engine::Ref<engine::GameObject> clearUI;
  engine::Ref<engine::GameObject> clearEffect;
  engine::Ref<engine::GameObject> GameOverUI;
  engine::Ref<engine::GameObject> ScopeUI;
  engine::Ref<engine::GameObject> FailEffect;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> switchSound;
  engine::Ref<engine::AudioClip> screamSound;  ///< reserved: no rule plays it

  /// The manager of the loaded scene (the latest one created).
  static engine::Ref<TargetManager> Instance;

  void Awake() override;
  void OnDestroy() override;

  void TargetHit(engine::GameObject& target);
  void CivilianHit(engine::GameObject& civilian);
  void CheckAllTargetsDown();
  void PlayScreamSound();
  /// Whether the clear or the game over has come.
  bool ended() const { return ended_; }

  BOOST_DESCRIBE_CLASS(TargetManager, (engine::Component),
                       (targetInfos, civilians, clearUI, clearEffect, GameOverUI, ScopeUI, FailEffect, audioSource,
                        switchSound, screamSound),
                       (), ())

 private:
  engine::Routine SwitchUIIcon(TargetInfo info, float delay);
  engine::Routine DeactivateTarget(engine::Ref<engine::GameObject> target, float delay);
  engine::Routine GameOver();
  engine::Routine ScreamLater();

  bool ended_ = false;
};

}  // namespace zirtane
