/*
 * Makes the empty component known to the engine's registry and adds nothing else.
 */
#include "kit/new_behaviour_script.h"

namespace kit {

ENGINE_REGISTER_COMPONENT(NewBehaviourScript)

}  // namespace kit
