// HoldPose: the carrying pose of a character, two values of its animator: the weight of the layer "Upper" and the
// bool parameter "isHolding". Pose on is weight 1 and "isHolding" true; pose off is weight 0 and false.
//
// Carriers switch it on with every item they take and refresh it when their stack changes (see
// carry_stack_player.h); buyers and shoppers take it when handed their goods. An animator without the layer or
// the parameter keeps what it has (the animator logs the unknown parameter).
#pragma once

#include "engine/animation/animator.h"

namespace arcade {

class HoldPose {
 public:
  static constexpr const char* kLayer = "Upper";
  static constexpr const char* kHoldingParameter = "isHolding";

  /// Pose on (layer weight 1, "isHolding" true) or off (0, false); nothing without an animator.
  static void Set(engine::Animator* animator, bool on);
  /// Only the "isHolding" flag, leaving the layer weight.
  static void SetHolding(engine::Animator* animator, bool holding);
  /// Whether the pose is on: "Upper" weight 1 and "isHolding" true.
  static bool IsOn(const engine::Animator* animator);
};

}  // namespace arcade
