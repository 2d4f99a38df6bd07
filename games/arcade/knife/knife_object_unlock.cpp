/*
 * Performs the pad's unlock; the effect, next pad and player are each optional, and a missing one
 * skips only its own step.
 */
#include "games/arcade/knife/knife_object_unlock.h"

namespace knife {

ENGINE_REGISTER_COMPONENT(KnifeObjectUnlock)

void KnifeObjectUnlock::UnlockFacility() {
  gameObject().SetActive(false);
  if (unlockEffectPrefab) unlockEffectPrefab->SetActive(true);
  PlayOnce(unlockSound.get());
  if (nextUnlockArea) nextUnlockArea->SetActive(true);
  if (playerController) playerController->LevelUp();
}

}  // namespace knife
