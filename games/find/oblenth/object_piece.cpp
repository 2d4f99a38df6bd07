/*
 * Supplies the settings for the inherited drag, built once and shared by all pieces.
 */
#include "games/find/oblenth/object_piece.h"

namespace oblenth {

const find::PieceDragSettings& ObjectPiece::Settings() const {
  static const find::PieceDragSettings settings{.spotsShownWhileDragged = false, .leavesAfterCorrectHit = true};
  return settings;
}

ENGINE_REGISTER_COMPONENT(ObjectPiece)

}  // namespace oblenth
