/*
 * Fills in the hooks of kit::DestroyableObject for a block: a counted hit starts a cooldown that
 * CountsHit reads through isInCooldown, and a break swaps the block for its fracture child. Both
 * waits run as routines on this component.
 */
#include "games/arcade/ball/ball_destroyable_object.h"

#include "engine/core/log.h"
#include "kit/pre_broken_swap.h"

namespace ball {

ENGINE_REGISTER_COMPONENT(BallDestroyableObject)

const kit::DestroyableSettings& BallDestroyableObject::Settings() const {
  static const kit::DestroyableSettings s{kit::PieceScatter::Sphere, false};
  return s;
}

void BallDestroyableObject::Start() {
  // Found before the base Start, since UpdateHitPointText shows nothing while the label is unset.
  hitPointText = GetComponentInChildren<engine::TextMesh>();
  if (!hitPointText) engine::Log::Error(name() + ": no TextMesh label among the children for the hit points");
  DestroyableObject::Start();
}

void BallDestroyableObject::UpdateHitPointText() {
  if (!hitPointText) return;
  hitPointText->text = hitPoint > 0 ? std::to_string(hitPoint) : "";
}

void BallDestroyableObject::OnHitCounted() { StartRoutine(DamageCooldownRoutine()); }

engine::Routine BallDestroyableObject::DamageCooldownRoutine() {
  isInCooldown = true;
  co_await engine::Seconds(damageCooldown);
  isInCooldown = false;
}

void BallDestroyableObject::OnBreak() {
  // Runs before the fracture child is shown: the switch-off covers active children, so the reverse
  // order would hide the pieces too.
  kit::PreBrokenSwap::SwitchOff(gameObject(), true);
  if (!fractureObject) return;
  engine::GameObject& broken = kit::PreBrokenSwap::ShowPrepared(fractureObject->gameObject(), false);
  kit::PreBrokenSwap::Explode(broken, kit::PreBrokenSwap::Pieces::OwnBody, kFractureForce, transform().position(),
                              kFractureRadius);
  StartRoutine(FadeOutFractureObject());
}

engine::Routine BallDestroyableObject::FadeOutFractureObject() {
  co_await engine::Seconds(kFractureSeconds);
  // Checked again because the child may have been destroyed during the wait.
  if (fractureObject) fractureObject->gameObject().SetActive(false);
}

}  // namespace ball
