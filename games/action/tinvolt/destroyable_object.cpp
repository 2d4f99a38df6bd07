/*
 * Supplies the crate's fixed settings from one shared instance, built on the first call.
 */
#include "games/action/tinvolt/destroyable_object.h"

namespace tinvolt {

ENGINE_REGISTER_COMPONENT(DestroyableObject)

const arcade::DestroyableSettings& DestroyableObject::Settings() const {
  static const arcade::DestroyableSettings s{arcade::PieceScatter::VerticalDisc, true};
  return s;
}

}  // namespace tinvolt
