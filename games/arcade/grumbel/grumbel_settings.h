// Grumbel's values of the carry-and-serve family's rules (games/arcade/common): the player's row and the row its
// two stations share. Its patty launcher and its payer keep the rules' defaults.
#pragma once

#include "games/arcade/common/carry_stack_player.h"
#include "games/arcade/common/stack_hand_off.h"

namespace grumbel {

/// The player: raw patties in a column growing down, turned 180 degrees about their forward axis, steering with the
/// pointer in the lower half of the screen.
const arcade::CarryStackSettings& PlayerSettings();
/// The grill and the van: pile stations whose items rise 0.004 past their slot first.
const arcade::HandOffSettings& StationHandOff();

}  // namespace grumbel
