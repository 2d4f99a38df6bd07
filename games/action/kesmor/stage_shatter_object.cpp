/*
 * Holds two collision reactions that each happen once: a piece that breaks, and a body that sounds
 * on impact. Both choose by the tag of the object struck and remember in a flag that they have
 * reacted, one flag for the piece and one per tag for the sounds.
 */
#include "games/action/kesmor/stage_shatter_object.h"

#include "engine/core/log.h"
#include "engine/physics/contacts.h"
#include "kit/pre_broken_swap.h"

namespace kesmor {

void StageShatterObject::OnCollisionEnter(const engine::Collision& collision) {
  if (isShattered || !collision.gameObject || !collision.gameObject->CompareTag(kShatterTag)) return;
  isShattered = true;
  if (audioSource) audioSource->PlayOneShot(shatterSound);
  kit::PreBrokenSwap::Hide(gameObject());
  // Without a broken version the piece still sounds and vanishes, but leaves no fragments.
  if (!shatteredPrefab) return;
  kit::PreBrokenSwap::ShowPrepared(*shatteredPrefab, false);
  // A collision that reports no contacts bursts from the piece's own position instead.
  engine::Vector3 centre = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
  kit::PreBrokenSwap::Explode(*shatteredPrefab, kit::PreBrokenSwap::Pieces::DirectChildren, explosionForce, centre,
                              explosionRadius, 0, engine::ForceMode::Force);
}

void ObjectHitSound::Awake() {
  // The keys also act as the filter: OnCollisionEnter ignores a tag that is not in this map.
  hasPlayed = {{"Breakable", false}, {"Obstacle", false}, {"Ground", false}, {"Enemy", false}};
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) engine::Log::Error(kMissingSourceText);
}

void ObjectHitSound::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  auto entry = hasPlayed.find(collision.gameObject->tag());
  if (entry == hasPlayed.end() || entry->second) return;
  const engine::Ref<engine::AudioClip>* clip = entry->first == "Breakable" ? &breakableSound
                                               : entry->first == "Obstacle" ? &obstacleSound
                                               : entry->first == "Ground"   ? &groundSound
                                                                            : &enemySound;
  if (*clip && audioSource) audioSource->PlayOneShot(*clip);
  // Marked even when the clip or source is missing, so one assigned later stays silent for a tag
  // already met.
  entry->second = true;
}

ENGINE_REGISTER_COMPONENT(StageShatterObject)
ENGINE_REGISTER_COMPONENT(ObjectHitSound)

}  // namespace kesmor
