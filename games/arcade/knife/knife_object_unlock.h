// KnifeObjectUnlock: the Knife game's unlock pad (games/arcade/common/unlock_pad.h), paid by the knife. A paid
// piece leaves the knife's money stack at once and is destroyed when it lands; the pieces left on the knife stay
// where they are. A visit that pays only its single piece is silent. The unlock hides the pad at once, shows its
// effect, plays its sound, shows the next pad and raises the knife a level (LevelUp). The pad switches itself off
// first, so its effect object and sound source stand beside it in the scene, not under it.
#pragma once

#include "games/arcade/common/unlock_pad.h"
#include "games/arcade/knife/knife_player_controller.h"

namespace knife {

class KnifeObjectUnlock final : public arcade::UnlockPad {
 public:
  engine::Ref<KnifePlayerController> playerController;

  void UnlockFacility() override;

  BOOST_DESCRIBE_CLASS(KnifeObjectUnlock, (arcade::UnlockPad), (playerController), (), ())

 protected:
  arcade::CarryStackPlayer* Payer() const override { return playerController.get(); }
  void FindPayer() override { playerController = engine::FindObjectOfType<KnifePlayerController>(); }
  bool KeepsPieceUntilLanded() const override { return false; }
};

}  // namespace knife
