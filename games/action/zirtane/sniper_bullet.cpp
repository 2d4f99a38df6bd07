/*
 * Turns the bullet's first collision into a report, an effect and its own removal. The struck
 * object's tag chooses both the effect and the TargetManager method that is called; with no
 * manager the effect and the removal still happen.
 */
#include "games/action/zirtane/sniper_bullet.h"

#include "engine/content/instantiate.h"
#include "engine/physics/contacts.h"
#include "games/action/zirtane/target_manager.h"

namespace zirtane {

void SniperBullet::OnCollisionEnter(const engine::Collision& collision) {
  if (hit_ || !collision.gameObject) return;
  hit_ = true;
  engine::GameObject& other = *collision.gameObject;
  // This default is replaced on a tag match even if the matching prefab is unset, in which case no
  // effect appears.
  engine::Ref<engine::GameObject> effect = objectHitEffectPrefab;
  TargetManager* manager = TargetManager::Instance.get();
  if (other.CompareTag("Target") || other.CompareTag("Civilian")) {
    effect = hitEffectPrefab;
    if (manager && other.CompareTag("Target")) manager->TargetHit(other);
    if (manager && other.CompareTag("Civilian")) manager->CivilianHit(other);
  } else if (other.CompareTag("Obstacle")) {
    effect = obstacleHitEffectPrefab;
  }
  // A collision that carries no contact points places the effect at the bullet's own position.
  const engine::Vector3 point = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
  if (effect) engine::Destroy(engine::Instantiate(*effect, point, engine::Quaternion::identity()), kEffectLifetime);
  engine::Destroy(&gameObject());
}

ENGINE_REGISTER_COMPONENT(SniperBullet)

}  // namespace zirtane
