// StackHandOff: a station that takes the player's goods of its tag when the player walks into its trigger.
//
// One walk (TransferFromPlayer) goes over the player's item stack from the top down. Items of other tags stay with
// the player. Each item of the station's tag leaves the player's list and goes to the station:
//   pile stations  under the stack point, turned to the pile rotation, tweened in local space to (0, step x m, 0)
//                  (m the pile's count before it), first raised by the overshoot; appended to the pile;
//   spot stations  to the first free spot in array order (a spot is free without a child; with none free the item
//                  stays), its world position and rotation tweened to the spot's; appended to the stock.
// After each moved item the set sound plays and the walk waits the member's step time (scaled seconds). At the
// bottom: when anything moved, the player's remaining items are re-laid (0.2 s each, sibling order = index); then
// the member's "isHolding" rule and, for an emptied player, the pose refresh; then the member's follow-up.
// A walk goes on after the player has left the trigger, and a second entry starts a second walk over the same
// stack. The walk goes over a copy of the stack taken when it starts and skips every item that is no longer in the
// player's live stack by the time it is reached (another walk took it, a hit threw it off, it was destroyed), so
// it never reads past the end of the live list or takes an item twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "games/arcade/common/carry_stack_player.h"
#include "games/arcade/common/stack_layout.h"

namespace arcade {

enum class HandOffKind { Pile, Spot };

/// When a walk sets the player's "isHolding" flag although the pose refresh would not.
enum class KeepHolding {
  Never,
  WhenNothingMoved,  ///< nothing moved while the player still carries items (spot stations)
  WhenItemsRemain,   ///< the player still carries items (the pack table)
};

/// What one station of the family sets of the shared rule; each member builds its own row in its own folder.
struct HandOffSettings {
  HandOffKind kind = HandOffKind::Pile;
  engine::Vector3 pileEuler;             ///< local rotation on the pile, degrees
  engine::Vector3 overshoot;             ///< pile: the first tween goes to the slot plus this
  float overshootTime = 0.05f;           ///< pile: seconds of the first tween; 0 goes straight to the slot
  float slotTime = 0.05f;                ///< pile: seconds to the slot; spot: of the position and rotation tweens
  float stepTime = 0.05f;                ///< scaled seconds waited after each moved item
  StackLayout playerLayout = StackLayout::ColumnDown;  ///< re-lay of the player's remaining items
  KeepHolding keepHolding = KeepHolding::Never;
  bool refreshPoseAfterMove = false;     ///< spot stations refresh the player's pose after the re-lay
};

/// The re-lay of a mixed stack: items tagged `packTag` to (0, -packStep x c, 0) and every other item to
/// (0, 0, otherStep x a), c and a counting each kind from the bottom (a pack table's PlayerSlots).
std::vector<engine::Vector3> PacksAndOthersSlots(const std::vector<engine::Ref<engine::GameObject>>& stack,
                                                 std::string_view packTag, float packStep, float otherStep);

class StackHandOff : public engine::Component {
 public:
  /// Re-lays the player's items to PlayerSlots in 0.2 s each and sets each one's sibling order to its index.
  void SlideStackPlayer(CarryStackPlayer& player);
  /// The station's set sound (StreakPitch::StationSet on the member's fields).
  virtual void PlaySetSound() = 0;
  /// Local slots of the player's items after a hand-off, bottom first: the station's layout, its relay step.
  virtual std::vector<engine::Vector3> PlayerSlots(const std::vector<engine::Ref<engine::GameObject>>& stack) const;

  BOOST_DESCRIBE_CLASS(StackHandOff, (engine::Component), (), (), ())

 protected:
  /// The scene's player of type P, found by a scene search when the station starts; without one the station warns
  /// "<station>: no <typeName> in the scene; nothing is <outcome>", as nothing can reach it.
  template <class P>
  engine::Ref<P> FindPlayer(std::string_view typeName, std::string_view outcome = "handed over") const {
    P* player = engine::FindObjectOfType<P>();
    if (!player)
      engine::Log::Warning(name() + ": no " + std::string(typeName) + " in the scene; nothing is " +
                           std::string(outcome));
    return player;
  }

  /// One walk over `player`'s stack (start it with StartRoutine on every trigger entry of the player).
  engine::Routine TransferFromPlayer(engine::Ref<CarryStackPlayer> player);

  /// @name The member's values
  ///@{
  virtual const HandOffSettings& HandOff() const = 0;
  virtual std::string_view HandOffTag() const = 0;
  /// Step of the player's re-laid column, world units.
  virtual float PlayerRelayStep() const { return 0.002f; }
  /// Pile stations: the pile's parent, the pile (bottom first) and its step (world units).
  virtual engine::Transform* PilePoint() const { return nullptr; }
  virtual std::vector<engine::Ref<engine::GameObject>>* Pile() { return nullptr; }
  virtual float PileStep() const { return 0.002f; }
  /// Spot stations: the spots and the stock list.
  virtual const std::vector<engine::Ref<engine::Transform>>* Spots() const { return nullptr; }
  virtual std::vector<engine::Ref<engine::GameObject>>* Stock() { return nullptr; }
  /// The follow-up, after the re-lay and the pose steps; `moved` items went to the station.
  virtual void OnTransferred(CarryStackPlayer& player, int moved) {}
  ///@}

 private:
  bool PutOnPile(engine::GameObject& item);
  bool PutOnSpot(engine::GameObject& item);
};

}  // namespace arcade
