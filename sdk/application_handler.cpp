/*
 * Passes engine application messages to static callbacks, so code can listen without holding the
 * component. Each callback is a single slot: assigning a second one replaces the first.
 */
#include "sdk/application_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Veltra::SDKManagement::Runtime {

void ApplicationHandler::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void ApplicationHandler::OnApplicationPause(bool paused) {
  if (ApplicationPause) ApplicationPause(paused);
}

void ApplicationHandler::OnApplicationFocus(bool focused) {
  if (ApplicationFocus) ApplicationFocus(focused);
}

void ApplicationHandler::OnApplicationQuit() {
  if (ApplicationQuit) ApplicationQuit();
}

ENGINE_REGISTER_COMPONENT(ApplicationHandler)

namespace {
// Tests start every process-wide state fresh with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  // The slots are static and outlive the component, so without this a callback set by one test
  // would still run in the next.
  engine::World::AddResetHandler([] {
    ApplicationHandler::ApplicationPause = nullptr;
    ApplicationHandler::ApplicationFocus = nullptr;
    ApplicationHandler::ApplicationQuit = nullptr;
  });
  return true;
}();
}  // namespace

}  // namespace Veltra::SDKManagement::Runtime
