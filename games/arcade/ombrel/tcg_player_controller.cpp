/*
 * Supplies the tags, layout and rotations with which the shared carry-stack player acts as this
 * shop's keeper.
 */
#include "games/arcade/ombrel/tcg_player_controller.h"

namespace ombrel {

namespace {

arcade::CarryStackSettings MakeSettings() {
  arcade::CarryStackSettings s;
  s.itemTags = {"Common", "Rare", "Epic", "Legend", "CardPack"};
  s.layout = arcade::StackLayout::ColumnForward;
  // Only packs have an entry of their own; the card tags use defaultEuler.
  s.rotations = {{"CardPack", {90, 0, 180}}};
  s.defaultEuler = {0, 0, 180};
  s.overshoot = {0, 0, 0.004f};
  return s;
}

}  // namespace

const arcade::CarryStackSettings& TCGPlayerController::Settings() const {
  static const arcade::CarryStackSettings s = MakeSettings();
  return s;
}

ENGINE_REGISTER_COMPONENT(TCGPlayerController)

}  // namespace ombrel
