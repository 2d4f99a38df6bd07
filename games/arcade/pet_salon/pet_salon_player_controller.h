// PetSalonPlayerController: the Pet Salon player, the family's carry-stack player with the vehicle hit
// (games/arcade/common). Pets tagged "Animal" go into itemStack under canStackPoint in a column growing up by
// verticalDecrease, each turned 90 degrees about the vertical and first thrown 10 units above its slot; the agent
// stands 2 above the mesh. A hit throws off only "Can" items, which this player never carries, so the pets stay on
// the stack while the knock-back, slow motion, effect and sound still run.
#pragma once

#include "games/arcade/common/obstacle_hit_scatter.h"

namespace pet_salon {

class PetSalonPlayerController final : public arcade::ObstacleHitScatter {
 public:
  engine::Ref<engine::Transform> canStackPoint;             ///< parent of the carried pets
  std::vector<engine::Ref<engine::GameObject>> itemStack;   ///< carried pets, bottom first

  /// The topmost "Animal" item, or null.
  engine::GameObject* GetAnimalFromStack() { return TopItemTagged("Animal"); }
  /// Takes the topmost "Animal" out of the stack undestroyed (detached, collider on); the items above it re-lay.
  engine::GameObject* RemoveAnimalFromStack() { return TakeTopItemTagged("Animal"); }
  std::vector<engine::Ref<engine::GameObject>>& GetItemStack() { return itemStack; }

  /// @name The family's hooks
  ///@{
  std::vector<engine::Ref<engine::GameObject>>& ItemStack() override { return itemStack; }
  engine::Transform* ItemStackPoint() const override { return canStackPoint.get(); }
  const arcade::CarryStackSettings& Settings() const override;
  ///@}

  BOOST_DESCRIBE_CLASS(PetSalonPlayerController, (arcade::ObstacleHitScatter),
                       (canStackPoint, itemStack, CheckCardStack, RemoveCardFromStack, RemoveCookedPattyFromStack,
                        DropAllPattyAndMoney, RemoveAndSlide, RemoveAndSlideMoney),
                       (), ())
};

}  // namespace pet_salon
