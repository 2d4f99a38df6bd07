/*
 * Switches a character's carrying pose through one layer weight and one bool of its animator, and
 * accepts a null animator throughout.
 */
#include "games/arcade/common/hold_pose.h"

namespace arcade {

void HoldPose::Set(engine::Animator* animator, bool on) {
  if (!animator) return;
  const int layer = animator->GetLayerIndex(kLayer);
  if (layer >= 0) animator->SetLayerWeight(layer, on ? 1.f : 0.f);
  animator->SetBool(kHoldingParameter, on);
}

void HoldPose::SetHolding(engine::Animator* animator, bool holding) {
  if (animator) animator->SetBool(kHoldingParameter, holding);
}

bool HoldPose::IsOn(const engine::Animator* animator) {
  if (!animator) return false;
  const int layer = animator->GetLayerIndex(kLayer);
  // The exact comparison matches the 1 that Set writes; a partly blended weight counts as off.
  return layer >= 0 && animator->GetLayerWeight(layer) == 1.f && animator->GetBool(kHoldingParameter);
}

}  // namespace arcade
