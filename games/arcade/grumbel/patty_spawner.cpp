/*
 * Registers PattySpawner with the engine; its launching behaviour is inherited.
 */
#include "games/arcade/grumbel/patty_spawner.h"

namespace grumbel {

ENGINE_REGISTER_COMPONENT(PattySpawner)

}  // namespace grumbel
