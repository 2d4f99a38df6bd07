/*
 * Registers Outline as a component; its definition is in the header.
 */
#include "engine/render/outline.h"

#include "engine/content/registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Outline)

}  // namespace engine
