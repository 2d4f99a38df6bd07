/*
 * Keeps, for a spot graph, whether the object last reported on a spot is the one its record names,
 * and plays animations on the record's character. Lookups go through the base graph's search by
 * transform, so an unlisted spot changes nothing and is never correct. Placement is reported
 * through UpdateSpotState and occupancy through the base's SetOccupied; the clear check reads the
 * results of both, so both must be current before it is called.
 */
#include "games/jam/bus_puzzle/spot_manager_human.h"

#include "engine/animation/animator.h"

namespace bus_puzzle {

engine::Ref<SpotManagerHuman> SpotManagerHuman::Instance;

namespace {
engine::Animator* CharacterAnimator(const engine::Ref<engine::GameObject>& character) {
  return character ? character->GetComponent<engine::Animator>() : nullptr;
}
}  // namespace

void SpotConnectionHuman::PlayOKAnimation() {
  if (engine::Animator* animator = CharacterAnimator(characterObject)) animator->Play("OK");
}

void SpotConnectionHuman::PlayNGAnimation() {
  if (engine::Animator* animator = CharacterAnimator(characterObject)) animator->Play("NG");
}

void SpotConnectionHuman::ResetToIdleAnimation() {
  engine::Animator* animator = CharacterAnimator(characterObject);
  if (!animator) return;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  // At normalizedTime 1 the clip has run through once, so a reaction at 0.6 is left to finish.
  if ((state.IsName("OK") || state.IsName("NG")) && state.normalizedTime >= 1) animator->Play("Idle");
}

void SpotManagerHuman::Awake() { KeepFirst(Instance, this); }

SpotConnectionHuman* SpotManagerHuman::GetSpotConnection(const engine::Transform* spot) {
  // The downcast holds because RecordAt hands out only elements of spotConnections.
  return static_cast<SpotConnectionHuman*>(Links(spot));
}

void SpotManagerHuman::UpdateSpotState(const engine::Transform* spot, const engine::GameObject* object) {
  if (SpotConnectionHuman* record = GetSpotConnection(spot))
    record->isCorrect = object && record->correctObject.get() == object;
}

bool SpotManagerHuman::IsCorrectSpot(const engine::Transform* spot, const engine::GameObject* object) {
  const SpotConnectionHuman* record = GetSpotConnection(spot);
  return record && record->correctObject && record->correctObject.get() == object;
}

bool SpotManagerHuman::CheckStageClear() const {
  for (const SpotConnectionHuman& record : spotConnections) {
    // A record naming an object needs isCorrect, whatever its occupied flag says; one naming none
    // must be empty. An empty list counts as clear.
    if (record.correctObject ? !record.isCorrect : record.isOccupied) return false;
  }
  return true;
}

void SpotManagerHuman::PlayClearAnimations() {
  for (const SpotConnectionHuman& record : spotConnections)
    if (engine::Animator* animator = CharacterAnimator(record.characterObject)) animator->Play("Clear");
}

ENGINE_REGISTER_COMPONENT(SpotManagerHuman)

}  // namespace bus_puzzle
