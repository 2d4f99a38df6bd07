/*
 * Turns a bullet's collision into a sound and an effect, keeping no state between hits.
 */
#include "kit/obstacles.h"

#include "engine/content/instantiate.h"
#include "engine/physics/contacts.h"

namespace kit {

void Obstacles::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Bullet")) return;
  // Checked ahead of both reactions, so a contact without points makes no sound either.
  if (collision.contactCount() == 0) return;
  if (audioSource) audioSource->PlayOneShot(hitSound);
  if (hitEffect) engine::Instantiate(*hitEffect, collision.GetContact(0).point, engine::Quaternion::identity());
}

ENGINE_REGISTER_COMPONENT(Obstacles)

}  // namespace kit
