/*
 * Only registers the component; its own members are defined in the header.
 */
#include "games/arcade/grumbel/bbq_player_controller.h"

namespace grumbel {

ENGINE_REGISTER_COMPONENT(BBQPlayerController)

}  // namespace grumbel
