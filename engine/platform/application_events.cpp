#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"

namespace engine {

void ApplicationEvents::NotifyPause(bool paused) {
  World::Get().ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void ApplicationEvents::NotifyFocus(bool focused) {
  World::Get().ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void ApplicationEvents::NotifyQuit() {
  World::Get().ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
  // Components often store their last values on quit, so the store is written after them.
  PlayerPrefs::Save();
}

}  // namespace engine
