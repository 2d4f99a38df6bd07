/*
 * Hands the shared destroyable rule one settings object, built on the first call and reused by
 * every crate.
 */
#include "games/action/tinvolt/destroyable_object.h"

namespace tinvolt {

ENGINE_REGISTER_COMPONENT(DestroyableObject)

const kit::DestroyableSettings& DestroyableObject::Settings() const {
  static const kit::DestroyableSettings s{kit::PieceScatter::VerticalDisc, true};
  return s;
}

}  // namespace tinvolt
