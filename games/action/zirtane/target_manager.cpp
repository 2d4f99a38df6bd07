/*
 * Holds the outcome of the round and stages what follows a hit. TargetHit and CivilianHit set
 * animator states, then start coroutines that wait before changing icons, people and screens. A
 * listed target counts as down once it is inactive, so the clear normally comes from the check in
 * DeactivateTarget, not from the hit. Both endings set ended_ and clear RotateWithDrag::canShoot,
 * which blocks new taps and a shot still swinging in.
 */
#include "games/action/zirtane/target_manager.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "games/action/zirtane/rotate_with_drag.h"

namespace zirtane {

engine::Ref<TargetManager> TargetManager::Instance;

namespace {
void PlayState(engine::GameObject& person, const char* state) {
  if (auto* animator = person.GetComponent<engine::Animator>()) animator->Play(state);
}
}  // namespace

void TargetManager::Awake() {
  Instance = this;
  engine::Time::set_timeScale(1);
}

void TargetManager::OnDestroy() {
  // Only the current holder clears the reference, so an old manager destroyed after a new one woke
  // does not wipe out the new one.
  if (Instance.get() == this) Instance = nullptr;
}

void TargetManager::TargetHit(engine::GameObject& target) {
  auto record = std::find_if(targetInfos.begin(), targetInfos.end(), [&](const TargetInfo& info) {
    return info.targetObject && info.targetObject.get() == &target;
  });
  if (record != targetInfos.end()) {
    PlayState(target, "Dead");
    StartRoutine(SwitchUIIcon(*record, kIconDelay));
    StartRoutine(DeactivateTarget(record->targetObject, kRemoveDelay));
  }
  // A target hit just now is normally still active, so this check returns early; the one after the
  // removal delay finds it off.
  CheckAllTargetsDown();
}

// The record is taken by value, so the routine keeps its own references across the wait whatever
// happens to targetInfos.
engine::Routine TargetManager::SwitchUIIcon(TargetInfo info, float delay) {
  co_await engine::Seconds(delay);
  if (info.uiIconBefore) info.uiIconBefore->SetActive(false);
  if (info.uiIconAfter) {
    engine::Transform& icon = info.uiIconAfter->transform();
    info.uiIconAfter->SetActive(true);
    // Starting from zero makes the icon pop in: it grows to 1.75 in 0.3 s and settles at 1 after
    // 0.6 s.
    icon.set_localScale(engine::Vector3::zero());
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(icon, 1.75f, 0.3f).SetEase(engine::Ease::InBack))
        .Append(engine::Tweens::Scale(icon, 1.f, 0.3f).SetEase(engine::Ease::OutBack));
  }
  if (audioSource) audioSource->PlayOneShot(switchSound);
}

engine::Routine TargetManager::DeactivateTarget(engine::Ref<engine::GameObject> target, float delay) {
  co_await engine::Seconds(delay);
  if (target) target->SetActive(false);
  CheckAllTargetsDown();
}

void TargetManager::CheckAllTargetsDown() {
  // An empty list, or one whose records have no person, has nothing active and therefore counts as
  // cleared.
  if (std::any_of(targetInfos.begin(), targetInfos.end(),
                  [](const TargetInfo& info) { return info.targetObject && info.targetObject->activeSelf(); }))
    return;
  if (clearUI) clearUI->SetActive(true);
  if (clearEffect) clearEffect->SetActive(true);
  ended_ = true;
  RotateWithDrag::canShoot = false;
  engine::Log::Info(kClearText);
}

void TargetManager::CivilianHit(engine::GameObject& civilian) {
  engine::Log::Info(kGameOverText);
  PlayState(civilian, "Dead");
  // The person who was hit is left out, or "Panic" would replace the "Dead" state just played.
  for (const auto& other : civilians)
    if (other && other.get() != &civilian) PlayState(*other, "Panic");
  StartRoutine(GameOver());
}

engine::Routine TargetManager::GameOver() {
  // Both flags are set ahead of the first wait, so shooting stops at the hit and not when the
  // screen appears 1 s later.
  ended_ = true;
  RotateWithDrag::canShoot = false;
  co_await engine::Seconds(kGameOverScreenDelay);
  if (GameOverUI) GameOverUI->SetActive(true);
  if (ScopeUI) ScopeUI->SetActive(false);
  co_await engine::Seconds(kFailEffectDelay);
  if (FailEffect) FailEffect->SetActive(true);
}

void TargetManager::PlayScreamSound() { StartRoutine(ScreamLater()); }

engine::Routine TargetManager::ScreamLater() {
  co_await engine::Seconds(kScreamDelay);
  if (audioSource) audioSource->PlayOneShot(screamSound);
}

ENGINE_REGISTER_COMPONENT(TargetManager)

}  // namespace zirtane
