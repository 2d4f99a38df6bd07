/*
 * Gives the shared piece drag its fixed settings.
 */
#include "games/find/ferlith/object_piece_drag.h"

namespace ferlith {

const find::PieceDragSettings& ObjectPieceDrag::Settings() const {
  // Static, so the returned reference stays valid after the call.
  static const find::PieceDragSettings settings{.spotsShownWhileDragged = true, .leavesAfterCorrectHit = false};
  return settings;
}

ENGINE_REGISTER_COMPONENT(ObjectPieceDrag)

}  // namespace ferlith
