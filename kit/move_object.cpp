#include "kit/move_object.h"

namespace kit {

ENGINE_REGISTER_COMPONENT(MoveObject)

}  // namespace kit
