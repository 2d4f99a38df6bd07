// RiverPlayerController: the walking character of the river game, a hit-reacting carry player that picks up
// "Garbage" by touching it and pays its money into the unlock pads. Aboard a boat (SetOnBoat) it neither steers
// nor reacts to contacts: the boat steers instead (boat_controller.h). The bins empty it by reference to its
// item stack (dust_box.h), and every pose refresh logs whether the stack is empty.
#pragma once

#include <vector>

#include "games/arcade/common/obstacle_hit_scatter.h"

namespace gorvandel {

class BoatController;

class RiverPlayerController final : public arcade::ObstacleHitScatter {
 public:
  static constexpr const char* kGarbageTag = "Garbage";

  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::Transform> canStackPoint;            ///< parent of the carried garbage
  std::vector<engine::Ref<engine::GameObject>> itemStack;  ///< carried garbage, bottom first
  bool isOnBoat = false;
  engine::Ref<BoatController> currentBoat;
  ///@}

  /// Aboard (with its boat) or on foot again: plays "Idle" and logs the change; on foot, the drag anchor moves to
  /// the pointer, so a finger still down from steering the boat does not walk the character off. Called by the boat.
  void SetOnBoat(bool onBoat, BoatController* boat);
  /// Rebuilds itemStack from the children of canStackPoint, in child order.
  void UpdateItemStack();
  /// Destroys the item at `index` and re-lays the items above it in 0.2 s; a bad index logs and changes nothing.
  void RemoveAndSlideGarbage(int index);
  /// The topmost carried item tagged "Garbage", or none.
  engine::GameObject* GetGarbageFromStack() const;

  /// @name The family's hooks
  ///@{
  std::vector<engine::Ref<engine::GameObject>>& ItemStack() override { return itemStack; }
  engine::Transform* ItemStackPoint() const override { return canStackPoint.get(); }
  const arcade::CarryStackSettings& Settings() const override;
  ///@}

  void Update() override;

  BOOST_DESCRIBE_CLASS(RiverPlayerController, (arcade::ObstacleHitScatter),
                       (canStackPoint, itemStack, isOnBoat, currentBoat), (), ())

 protected:
  bool IgnoresContact(const engine::Collision&) const override { return isOnBoat; }
  void OnPoseRefreshed(int count) override;
};

/// Local slot k of a column growing upward by `step` (the river stacks of the character and the boat).
engine::Vector3 RiverSlot(int index, float step);
/// "Invalid index: {0}. Stack count: {1}".
std::string InvalidIndexText(int index, std::size_t count);
/// Removes and destroys the item at `index` of `stack` (valid index) and tweens the items from there up to their
/// column slots in 0.2 s.
void RemoveAndRelay(std::vector<engine::Ref<engine::GameObject>>& stack, int index, float step);
/// Replaces `stack` by the children of `point` in child order (empty without a point).
void ChildrenOf(const engine::Transform* point, std::vector<engine::Ref<engine::GameObject>>& stack);

}  // namespace gorvandel
