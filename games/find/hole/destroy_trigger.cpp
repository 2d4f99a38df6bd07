/*
 * Removes whatever falls into the trigger and, for collectibles, passes the reward on to the hole,
 * the tally, the sound and the gauge. Start fixes the total on which both the gauge share and the
 * completion countdown rest.
 */
#include "games/find/hole/destroy_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace hole {

void DestroyTrigger::Start() {
  total_ = remaining_ = static_cast<int>(engine::FindObjectsOfType<Collectible>().size());
}

void DestroyTrigger::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  // An object already on its way out has been swallowed (its other colliders may still report this step).
  if (object.IsPendingDestroy()) return;
  // Swallow reads the component, so it runs before the object is destroyed.
  if (const Collectible* collectible = object.GetComponent<Collectible>()) Swallow(*collectible);
  engine::Destroy(&object);
}

void DestroyTrigger::Swallow(const Collectible& collectible) {
  if (playerSize) playerSize->CollectibleCollected(collectible.GetSize());
  if (CollectibleManager* manager = CollectibleManager::Instance())
    manager->CountCollectible(collectible.GetCollectibleType());
  if (engine::AudioClip* sound = collectible.GetCollectSound()) {
    // Without an audio source the clip plays at the trigger's own position.
    if (audioSource)
      audioSource->PlayOneShot(sound);
    else
      engine::AudioSource::PlayClipAtPoint(sound, transform().position());
  }
  // With 8 collectibles at the start, each one adds 12.5.
  if (levelGauge && total_ > 0) levelGauge->IncreaseGauge(100.f / static_cast<float>(total_));
  // The check for a positive count keeps collectibles added after Start from completing the level
  // a second time.
  if (remaining_ > 0 && --remaining_ == 0) StartRoutine(CompleteLevel());
}

engine::Routine DestroyTrigger::CompleteLevel() {
  co_await engine::Seconds(kClearDelay);
  if (gameManager) gameManager->SetLevelCompleteState();
}

ENGINE_REGISTER_COMPONENT(DestroyTrigger)

}  // namespace hole
