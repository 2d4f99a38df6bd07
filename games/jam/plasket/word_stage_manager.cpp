/*
 * Hands out letter slots to blocks and runs the completion show when a goal has none closed. A
 * slot's state is carried by two references: closedLetterObject present means still to fill,
 * heldBy present means a block is on its way. Blocks ask for a slot, fill it after their glide and
 * then call CheckGoalCompletion, which starts the slide, the sound and the marker swap and finally
 * tests all goals for the clear screen.
 */
#include "games/jam/plasket/word_stage_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace plasket {

using engine::Log;
namespace Tweens = engine::Tweens;

engine::Ref<WordStageManager> WordStageManager::Instance;

void WordStageManager::Awake() { Instance = this; }

LetterMapping* WordStageManager::GetLetterMapping(const engine::GameObject& goal, const std::string& letter) {
  for (GoalData& data : goalDatas) {
    if (data.goalObject.get() != &goal) continue;
    // With two closed "L" slots and the first held, a second "L" block gets the second; once both
    // are held or filled the result is null.
    for (LetterMapping& slot : data.letterMappings)
      if (slot.letter == letter && slot.closedLetterObject && !slot.heldBy) return &slot;
  }
  return nullptr;
}

GoalData* WordStageManager::FindGoalData(const engine::GameObject& goal) {
  for (GoalData& data : goalDatas)
    if (data.goalObject.get() == &goal) return &data;
  return nullptr;
}

// Held slots still count as closed here, so the stage is not complete while a last block is
// gliding. With no goals or no slots the answer is true.
bool WordStageManager::AreAllGoalsCompleted() const {
  for (const GoalData& data : goalDatas)
    for (const LetterMapping& slot : data.letterMappings)
      if (slot.closedLetterObject) return false;
  return true;
}

void WordStageManager::CheckGoalCompletion(const engine::GameObject& goal) {
  GoalData* data = FindGoalData(goal);
  if (!data) return;
  if (std::any_of(data->letterMappings.begin(), data->letterMappings.end(),
                  [](const LetterMapping& slot) { return static_cast<bool>(slot.closedLetterObject); }))
    return;

  Log::Info("Goal Completed: " + goal.name());
  if (data->completeEffect) {
    data->completeEffect->SetActive(true);
    Log::Info("CompleteEffect activated");
  }
  // The slide needs the object and all three positions. Returning here also passes over the sound,
  // the marker swap and the clear test below, so the clear screen depends on these being assigned
  // for the goal that finishes last.
  if (!data->completeObject || !completeInPosition || !completeCenterPosition || !completeOutPosition) {
    Log::Warning("Global Animation Positions or completeObject are not properly assigned");
    return;
  }

  engine::GameObject& object = *data->completeObject;
  // Placed before activation so that it does not show at its scene position first.
  object.transform().set_position(completeInPosition->position());
  object.SetActive(true);
  Log::Info("CompleteObject activated at InPosition: " + completeInPosition->position().ToString());
  // The callback runs after this method has returned, so it captures a Ref it can test instead of
  // the local reference.
  const engine::Ref<engine::GameObject> slider(&object);
  engine::Sequence slide = Tweens::NewSequence();
  slide.SetTarget(&object.transform());
  slide.Append(Tweens::Move(object.transform(), completeCenterPosition->position(), kSlideInSeconds)
                   .SetEase(engine::Ease::OutCubic));
  slide.AppendInterval(kRestSeconds);
  slide.Append(Tweens::Move(object.transform(), completeOutPosition->position(), kSlideOutSeconds)
                   .SetEase(engine::Ease::InCubic));
  slide.OnComplete([slider] {
    Log::Info("CompleteObject animation complete, destroying object");
    if (slider) engine::Destroy(slider.get());
  });

  if (audioSource && data->completeSound) audioSource->PlayOneShot(data->completeSound);
  if (data->completeObjectMiniBefore && data->completeObjectMiniAfter) {
    data->completeObjectMiniBefore->SetActive(false);
    data->completeObjectMiniAfter->SetActive(true);
  }
  // The clear delay starts together with the slide: 0.2 + 0.5 + 0.2 = 0.9 s of sliding fits inside
  // the 1 s wait, so the screen comes about 0.1 s after the object has left.
  if (AreAllGoalsCompleted() && clearCanvas) StartRoutine(ShowClearCanvas());
}

engine::Routine WordStageManager::ShowClearCanvas() {
  co_await engine::Seconds(kClearDelaySeconds);
  // Tested again because the canvas may have been destroyed during the wait.
  if (!clearCanvas) co_return;
  clearCanvas->SetActive(true);
  Log::Info("All goals completed. ClearCanvas activated after delay.");
}

ENGINE_REGISTER_COMPONENT(WordStageManager)

}  // namespace plasket
