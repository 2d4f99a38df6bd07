// TCGPlayerController: the Ombrel shop keeper, the family's carry-stack player (games/arcade/common) with its own
// values: card packs ("CardPack") and cards ("Common", "Rare", "Epic", "Legend") picked up into cardStack under
// cardStackPoint in a column growing forward by verticalDecrease, packs turned (90, 0, 180) and cards (0, 0, 180);
// money tagged "Money"; steering over the whole screen; vehicles are not handled.
#pragma once

#include "games/arcade/common/carry_stack_player.h"

namespace ombrel {

class TCGPlayerController final : public arcade::CarryStackPlayer {
 public:
  engine::Ref<engine::Transform> cardStackPoint;            ///< parent of the carried packs and cards
  std::vector<engine::Ref<engine::GameObject>> cardStack;   ///< carried packs and cards, bottom first

  /// Pose refresh after a station took items: "isHolding" while carrying, else pose off and "Idle".
  void CheckCardStack() { RefreshPose(); }
  /// Removes the topmost card tagged "Common" by RemoveAndSlide (nothing when there is none).
  void RemoveCardFromStack() { RemoveTopItemTagged("Common"); }
  /// Removes the topmost "CookedPatty" by RemoveAndSlide (kept from the family; no item of this game has it).
  void RemoveCookedPattyFromStack() { RemoveTopItemTagged("CookedPatty"); }
  /// Empties both lists (objects stay where they are), pose off, "Idle".
  void DropAllPattyAndMoney() { DropAllItemsAndMoney(); }
  std::vector<engine::Ref<engine::GameObject>>& GetCardStack() { return cardStack; }
  std::vector<engine::Ref<engine::GameObject>>& GetMoneyStack() { return moneyStack; }

  /// @name The family's hooks
  ///@{
  std::vector<engine::Ref<engine::GameObject>>& ItemStack() override { return cardStack; }
  engine::Transform* ItemStackPoint() const override { return cardStackPoint.get(); }
  const arcade::CarryStackSettings& Settings() const override;
  ///@}

  BOOST_DESCRIBE_CLASS(TCGPlayerController, (arcade::CarryStackPlayer),
                       (cardStackPoint, cardStack, CheckCardStack, RemoveCardFromStack, RemoveCookedPattyFromStack,
                        DropAllPattyAndMoney, RemoveAndSlide),
                       (), ())
};

}  // namespace ombrel
