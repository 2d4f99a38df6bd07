// VendingPlayerController: the Vending player, the family's carry-stack player with the vehicle hit
// (games/arcade/common). Cans tagged "Can" go into itemStack under canStackPoint in the grid (rows of three, three
// rows deep, layers of nine), first 0.01 above their slot; the carrying pose is on from the start and stays on
// with an empty stack. A car hit throws every carried can off; they can be picked up again.
#pragma once

#include "games/arcade/common/obstacle_hit_scatter.h"

namespace vending {

class VendingPlayerController final : public arcade::ObstacleHitScatter {
 public:
  engine::Ref<engine::Transform> canStackPoint;             ///< parent of the carried cans
  std::vector<engine::Ref<engine::GameObject>> itemStack;   ///< carried cans, bottom first

  std::vector<engine::Ref<engine::GameObject>>& GetItemStack() { return itemStack; }

  /// @name The family's hooks
  ///@{
  std::vector<engine::Ref<engine::GameObject>>& ItemStack() override { return itemStack; }
  engine::Transform* ItemStackPoint() const override { return canStackPoint.get(); }
  const arcade::CarryStackSettings& Settings() const override;
  ///@}

  BOOST_DESCRIBE_CLASS(VendingPlayerController, (arcade::ObstacleHitScatter),
                       (canStackPoint, itemStack, CheckCardStack, RemoveCardFromStack, RemoveCookedPattyFromStack,
                        DropAllPattyAndMoney, RemoveAndSlide),
                       (), ())

 protected:
  /// The family's hit, then the car is told it hit (car_obstacle.h).
  void OnVehicleHit(const engine::Collision& collision) override;
};

}  // namespace vending
