/*
 * Decides what a dragged letter block does on touching a goal zone: claim a matching slot and
 * glide into it, or bounce off. The claim is made on the slot itself through heldBy, and the
 * sequence then takes over from the drag. Once the block has shrunk away, the slot is switched to
 * its open look and the stage manager is asked whether the goal is complete. The slot pointer is
 * kept across the waits, so the manager's goal and slot lists must not be resized meanwhile.
 */
#include "games/jam/plasket/block_drag_physics.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace plasket {

using engine::Vector3;

jam::SweptDragSettings BlockDragPhysics::DragRules() const {
  static const jam::SweptDragSettings rules{.maxSpeed = 20,
                                            .pressAlwaysTaken = true,
                                            .flatKnockback = false,
                                            .knockbackSeconds = 0.5f};
  return rules;
}

void BlockDragPhysics::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& goal = other.gameObject();
  if (!goal.CompareTag("Goal") || isSettingLetter) return;
  LetterMapping* slot = WordStageManager::Instance->GetLetterMapping(goal, letter);
  if (slot) {
    // Claimed before the sequence starts, so another block entering the goal is not given the same
    // slot.
    slot->heldBy = &gameObject();
    StartRoutine(CorrectLetterSequence(slot, &goal));
  } else if (!hasKnockback) {
    StartKnockback(goal.transform().position());
  }
}

engine::Routine BlockDragPhysics::CorrectLetterSequence(LetterMapping* slot, engine::Ref<engine::GameObject> goal) {
  isSettingLetter = true;
  // Ends the drag so that FixedUpdate no longer sets a velocity while Glide moves the transform.
  StopDrag();
  const engine::Ref<WordStageManager> manager = WordStageManager::Instance;
  GoalData* data = manager && goal ? manager->FindGoalData(*goal) : nullptr;
  if (!data) {
    engine::Log::Warning("GoalData not found for goal: " + (goal ? goal->name() : std::string("null")));
    // Gives the claim back; otherwise GetLetterMapping would keep passing over this slot.
    slot->heldBy.reset();
    isSettingLetter = false;
    co_return;
  }
  if (data->movePosition) co_await Glide(transform().position(), data->movePosition->position(), kToMovePointSeconds,
                                         false);
  // Read after the first glide; without a closed object the block shrinks where it stands.
  const Vector3 slotPosition = slot->closedLetterObject ? slot->closedLetterObject->transform().position()
                                                        : transform().position();
  co_await Glide(transform().position(), slotPosition, kIntoSlotSeconds, true);
  transform().set_localScale(Vector3::zero());
  engine::Destroy(&gameObject());
  if (!manager) co_return;
  if (slot->closedLetterObject) engine::Destroy(slot->closedLetterObject.get());
  // An empty closedLetterObject is what marks the slot as filled, so it must be cleared before
  // CheckGoalCompletion runs.
  slot->closedLetterObject.reset();
  slot->heldBy.reset();
  if (slot->openLetterObject) {
    slot->openLetterObject->SetActive(true);
    if (audioSource && LetterSetSound) audioSource->PlayOneShot(LetterSetSound);
  }
  if (goal) manager->CheckGoalCompletion(*goal);
}

ENGINE_REGISTER_COMPONENT(BlockDragPhysics)

}  // namespace plasket
