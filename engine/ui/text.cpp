#include "engine/ui/text.h"

#include "engine/content/registry.h"

namespace engine {

// Label grey, as UI text is by default.
Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

ENGINE_REGISTER_COMPONENT(Text)

}  // namespace engine
