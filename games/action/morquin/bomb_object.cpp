/*
 * Lets a bomb spend itself on the first enemy it strikes, or vanish in an obstacle trigger.
 */
#include "games/action/morquin/bomb_object.h"

#include "engine/content/instantiate.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "games/action/morquin/block_hit_point.h"

namespace morquin {

ENGINE_REGISTER_COMPONENT(BombObject)

void BombObject::OnCollisionEnter(const engine::Collision& collision) {
  // A bomb touching two colliders in one step strikes once.
  if (gameObject().IsPendingDestroy() || !collision.gameObject || !collision.gameObject->CompareTag(kEnemyTag))
    return;
  // An "Enemy" object without a block takes no damage, but still uses up the bomb.
  if (auto* block = collision.gameObject->GetComponent<BlockHitPoint>()) block->TakeDamage(1);
  if (hitEffectPrefab && collision.contactCount() > 0)
    engine::Instantiate(*hitEffectPrefab, collision.GetContact(0).point, engine::Quaternion::identity());
  // The object is only marked for removal here, and the pending-destroy test above relies on that
  // mark to ignore a second contact.
  engine::Destroy(&gameObject());
}

void BombObject::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(kObstacleTag)) engine::Destroy(&gameObject());
}

}  // namespace morquin
