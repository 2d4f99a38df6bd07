/*
 * Picks the directional light used for drawing and holds one process-wide ambient colour, which a
 * world reset puts back to its default.
 */
#include "engine/render/light.h"

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

namespace {

constexpr Color kDefaultAmbient{0.4f, 0.4f, 0.45f, 1};
Color ambient = kDefaultAmbient;

// The constant exists for its initialiser, which registers the handler once during static
// initialisation.
const bool resetRegistered = [] {
  World::AddResetHandler([] { ambient = kDefaultAmbient; });
  return true;
}();

}  // namespace

Light* Light::mainLight() {
  for (Light* l : FindObjectsOfType<Light>())
    if (l->enabled() && l->lightType == LightType::Directional) return l;
  return nullptr;
}

Color RenderSettings::ambientLight() { return ambient; }
void RenderSettings::set_ambientLight(Color c) { ambient = c; }

}  // namespace engine
