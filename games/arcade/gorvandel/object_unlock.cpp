/*
 * Carries out the unlock in two stages: UnlockFacility swaps the objects and starts the growth at
 * once, and UnlockObject finishes the job after the same kGrowSeconds. OnPadStarted has to run
 * first, since it stores the scale the growth ends at. The pad's own object must stay active in
 * between, as the waiting routine runs on it.
 */
#include "games/arcade/gorvandel/object_unlock.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace gorvandel {

ENGINE_REGISTER_COMPONENT(ObjectUnlock)

void ObjectUnlock::OnPadStarted() {
  // Read here because UnlockFacility sets the scale to zero before it grows the object back.
  if (unlockObject) originalScale = unlockObject->transform().localScale();
}

void ObjectUnlock::UnlockFacility() {
  if (lockedObject) lockedObject->SetActive(false);
  if (unlockObject) {
    unlockObject->SetActive(true);
    // Off while the object grows; UnlockObject turns it on again.
    if (auto* collider = unlockObject->GetComponent<engine::Collider>())
      collider->set_enabled(false);
    else
      engine::Log::Warning(unlockObject->name() + " has no collider; it is shown without one");
    unlockObject->transform().set_localScale(engine::Vector3::zero());
    engine::Tweens::Scale(unlockObject->transform(), originalScale, kGrowSeconds).SetEase(engine::Ease::OutElastic);
  }
  if (unlockObject2) unlockObject2->SetActive(true);
  if (unlockEffectPrefab) unlockEffectPrefab->SetActive(true);
  PlayOnce(unlockSound.get());
  StartRoutine(UnlockObject());
  if (lockObject1) lockObject1->SetActive(false);
  if (lockObject2) lockObject2->SetActive(false);
}

engine::Routine ObjectUnlock::UnlockObject() {
  co_await engine::Seconds(kGrowSeconds);
  if (unlockObject)
    if (auto* collider = unlockObject->GetComponent<engine::Collider>()) collider->set_enabled(true);
  engine::Ref<engine::GameObject> next = nextUnlockArea;
  gameObject().SetActive(false);  // ends everything the pad runs
  if (next) next->SetActive(true);
}

}  // namespace gorvandel
