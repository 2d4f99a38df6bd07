#include "kit/input_manager1.h"

namespace kit {

ENGINE_REGISTER_COMPONENT(InputManager1)

}  // namespace kit
