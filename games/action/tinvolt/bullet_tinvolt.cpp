/*
 * Drives a fired bullet from its first frame to its removal, which comes either from a contact
 * handled here or from the rest test in Update. The hit effect outlives the bullet, so its cleanup
 * goes to a second component added to the effect itself.
 */
#include "games/action/tinvolt/bullet_tinvolt.h"

#include "engine/content/instantiate.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"
#include "games/action/tinvolt/destroyable_object.h"
#include "games/action/tinvolt/upgrade_button_gun.h"

namespace tinvolt {

ENGINE_REGISTER_COMPONENT(BulletTinvolt)
ENGINE_REGISTER_COMPONENT(RemoveWhenParticlesDie)

void BulletTinvolt::Start() {
  if (UpgradeButtonGun* gun = UpgradeButtonGun::Instance()) attackPower = gun->currentAttackPower;
}

void BulletTinvolt::Update() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  // A new bullet whose body has not yet picked up speed is spared: the rest test counts only after
  // the speed has once been above kRestSpeed.
  if (body->velocity().magnitude() > kRestSpeed) {
    hasFlown_ = true;
  } else if (hasFlown_) {
    engine::Destroy(&gameObject());
  }
}

void BulletTinvolt::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  auto* crate = collision.gameObject->GetComponent<DestroyableObject>();
  if (crate) crate->TakeDamage(attackPower);
  if (!crate && !collision.gameObject->CompareTag(kObstacleTag)) return;
  if (hitEffectPrefab && collision.contactCount() > 0) {
    engine::GameObject* effect =
        engine::Instantiate(*hitEffectPrefab, collision.GetContact(0).point, engine::Quaternion::identity());
    if (effect) {
      if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
        particles->Play();
        effect->AddComponent<RemoveWhenParticlesDie>()->particles = particles;
      } else {
        engine::Destroy(effect, kPlainEffectSeconds);
      }
    }
  }
  engine::Destroy(&gameObject());
}

void RemoveWhenParticlesDie::Update() {
  // A missing particle reference counts as died out, so the object goes then too.
  if (!particles || !particles->IsAlive()) engine::Destroy(&gameObject());
}

}  // namespace tinvolt
