/*
 * Swaps the bomb for a running explosion copy, reading the position from the bomb before
 * destroying it.
 */
#include "kit/bomb.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"

namespace kit {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Bomb)

void Bomb::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Player")) Explode();
}

void Bomb::Explode() {
  ExplosionScript* blast = Instantiate(*_explosionPrefab, transform().position(), Quaternion::identity());
  // Without a copy there is no blast, but the bomb still goes.
  if (blast) blast->Explode();
  Destroy(&gameObject());
}

}  // namespace kit
