/*
 * Trades an intact prop for its broken copy on a player contact, with the copying, the push and
 * the removal left to PreBrokenSwap.
 */
#include "kit/breakable_object.h"

#include "engine/core/game_object.h"
#include "kit/pre_broken_swap.h"

namespace kit {

using namespace engine;

ENGINE_REGISTER_COMPONENT(BreakableObject)

namespace {
constexpr float kBlastForce = 150;
constexpr float kBlastLift = 0.5f;
constexpr float kBlastRadius = 5;
}  // namespace

void BreakableObject::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  audioSource->PlayOneShot(breakSound);
  Transform& self = transform();
  GameObject* copy = PreBrokenSwap::ShowCopy(&brokenPrefab->gameObject(), self.position(), self.rotation());
  // Scaling and pushing need a copy; the prop is removed either way.
  if (copy) {
    copy->transform().set_localScale(self.localScale());
    // A prop at height 1 gets its push centred at height 1.5.
    PreBrokenSwap::Explode(*copy, PreBrokenSwap::Pieces::AllBodies, kBlastForce,
                           self.position() + Vector3::up() * kBlastLift, kBlastRadius);
  }
  PreBrokenSwap::Remove(gameObject());
}

}  // namespace kit
