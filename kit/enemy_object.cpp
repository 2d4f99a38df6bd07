/*
 * Filters collisions by tag and contact count first, so that the reactions below can rely on a
 * first contact point.
 */
#include "kit/enemy_object.h"

#include "engine/content/instantiate.h"
#include "engine/physics/contacts.h"

namespace kit {

void EnemyObject::Killed() { isKilled = true; }

void EnemyObject::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Bullet")) return;
  if (collision.contactCount() == 0) return;
  if (killEffect1)
    engine::Instantiate(*killEffect1, collision.GetContact(0).point, engine::Quaternion::identity());
  if (audioSource) audioSource->PlayOneShot(killSound1);
  if (animator) animator->Play(kHitState);
  // The flag is not read here, so a second bullet on an enemy already hit runs the whole reaction
  // again.
  isKilled = true;
}

ENGINE_REGISTER_COMPONENT(EnemyObject)

}  // namespace kit
