// BBQPlayerController: the Grumbel player, the family's carry-stack player (games/arcade/common) with its own
// values: raw patties tagged "Patty" picked up into pattyStack under pattyStackPoint, in a column growing down by
// verticalDecrease and turned 180 degrees about their forward axis (the cooked patties that the grill area hands
// over join the same column); money tagged "Money"; steering counts only with the pointer at or below half the
// screen height, so a drag that wanders into the upper half holds the character still; vehicles are not handled.
#pragma once

#include "games/arcade/common/carry_stack_player.h"
#include "games/arcade/grumbel/grumbel_settings.h"

namespace grumbel {

class BBQPlayerController final : public arcade::CarryStackPlayer {
 public:
  engine::Ref<engine::Transform> pattyStackPoint;            ///< parent of the carried patties
  std::vector<engine::Ref<engine::GameObject>> pattyStack;   ///< carried patties, bottom first

  /// Pose refresh after a station took patties: "isHolding" while carrying, else pose off and "Idle".
  void CheckPattyStack() { RefreshPose(); }
  /// Removes the topmost "Patty" by RemoveAndSlide (nothing when there is none).
  void RemovePattyFromStack() { RemoveTopItemTagged("Patty"); }
  /// The carried patties (live list).
  std::vector<engine::Ref<engine::GameObject>>& GetPattyStack() { return pattyStack; }

  /// @name The family's hooks
  ///@{
  std::vector<engine::Ref<engine::GameObject>>& ItemStack() override { return pattyStack; }
  engine::Transform* ItemStackPoint() const override { return pattyStackPoint.get(); }
  const arcade::CarryStackSettings& Settings() const override { return PlayerSettings(); }
  ///@}

  BOOST_DESCRIBE_CLASS(BBQPlayerController, (arcade::CarryStackPlayer),
                       (pattyStackPoint, pattyStack, CheckPattyStack, RemovePattyFromStack,
                        RemoveCookedPattyFromStack, DropAllPattyAndMoney, RemoveAndSlide),
                       (), ())
};

}  // namespace grumbel
