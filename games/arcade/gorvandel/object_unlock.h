// ObjectUnlock: the river game's unlock pad (games/arcade/common/unlock_pad.h), paid by the river character. A
// paid piece stays on the character until it lands and is then removed by RemoveAndSlideMoney. The unlock swaps the
// locked object for the unlocked one, which grows in with an elastic tween; 0.5 s later (UnlockObject) its collider
// comes on, the pad hides itself and the next pad of the chain shows.
#pragma once

#include "games/arcade/common/unlock_pad.h"
#include "games/arcade/gorvandel/river_player_controller.h"

namespace gorvandel {

class ObjectUnlock final : public arcade::UnlockPad {
 public:
  static constexpr float kGrowSeconds = 0.5f;

  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::GameObject> unlockObject2;  ///< optional second object shown at the unlock
  engine::Ref<engine::GameObject> lockObject1;    ///< optional, hidden at the unlock
  engine::Ref<engine::GameObject> lockObject2;    ///< optional, hidden at the unlock
  engine::Ref<RiverPlayerController> playerController;
  ///@}

  void UnlockFacility() override;

  BOOST_DESCRIBE_CLASS(ObjectUnlock, (arcade::UnlockPad), (unlockObject2, lockObject1, lockObject2, playerController),
                       (), ())

 protected:
  arcade::CarryStackPlayer* Payer() const override { return playerController.get(); }
  void FindPayer() override { playerController = engine::FindObjectOfType<RiverPlayerController>(); }
  bool KeepsPieceUntilLanded() const override { return true; }
  void OnPadStarted() override;

 private:
  engine::Routine UnlockObject();
};

}  // namespace gorvandel
