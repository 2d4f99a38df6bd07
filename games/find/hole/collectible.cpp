/*
 * Registers Collectible as a component; its data and getters live in the header.
 */
#include "games/find/hole/collectible.h"

namespace hole {

ENGINE_REGISTER_COMPONENT(Collectible)

}  // namespace hole
