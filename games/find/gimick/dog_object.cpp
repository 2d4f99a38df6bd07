/*
 * Plays the attack and bark on request, with the animator that Start takes.
 */
#include "games/find/gimick/dog_object.h"

namespace gimick {

void DogObject::Start() { animator = GetComponent<engine::Animator>(); }

void DogObject::GameOverAnimation() {
  if (animator) animator->Play("Attack");
  // Overlapping losing sequences add no second bark while the source plays.
  if (audioSource && bark && !audioSource->isPlaying()) audioSource->PlayOneShot(bark);
}

ENGINE_REGISTER_COMPONENT(DogObject)

}  // namespace gimick
