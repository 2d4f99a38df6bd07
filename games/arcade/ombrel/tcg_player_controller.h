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

  std::vector<engine::Ref<engine::GameObject>>& GetCardStack() { return cardStack; }

  /// @name The family's hooks
  ///@{
  const char* CardTag() const override { return "Common"; }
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
