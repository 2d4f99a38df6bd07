/*
 * Swaps an intact prop for its prepared fracture and can push the pieces. Break and Impact do not
 * call each other; both work on the same fracture object through PreBrokenSwap, and the caller
 * decides when each one runs.
 */
#include "kit/fracture_break.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kit/pre_broken_swap.h"

namespace kit {

using namespace engine;

ENGINE_REGISTER_COMPONENT(FractureBreak)

namespace {
constexpr float kImpactScale = 1000;
constexpr float kImpactLift = 2000;
}  // namespace

void FractureBreak::Awake() {
  selfRigidbody = GetComponent<Rigidbody>();
  if (!selfRigidbody) {
    Log::Warning("FractureBreak on " + gameObject().name() + " has no Rigidbody; it is left as it is");
    return;
  }
  selfRigidbody->isKinematic = true;
}

void FractureBreak::Break() {
  // The fracture starts as a child of this object, so it must be shown and detached before the
  // hide below, or it would vanish together with the prop.
  PreBrokenSwap::ShowPrepared(*fracture, true);
  PreBrokenSwap::Hide(gameObject());
  audioSource->PlayOneShot(deathSound);
}

void FractureBreak::Impact(const Collision& collision) {
  // Content may hand over a contact that has no points; there is nowhere to place the effect or push from.
  if (collision.contactCount() == 0) return;
  const ContactPoint& first = collision.GetContact(0);
  Instantiate(*collisionEffect, first.point, Quaternion::identity());
  const Vector3 n = first.normal;
  // A normal of (0.6, 0.8, 0) gives (-600, 1999200, 0), so the lift far outweighs the sideways
  // push whatever the normal is.
  const Vector3 impulse(-n.x * kImpactScale, (kImpactLift - n.y) * kImpactScale, -n.z * kImpactScale);
  // The callback ignores the body it is given, so every piece gets the same impulse.
  PreBrokenSwap::PushEach(*fracture, PreBrokenSwap::Pieces::AllBodies, [&](Rigidbody&) { return impulse; });
}

}  // namespace kit
