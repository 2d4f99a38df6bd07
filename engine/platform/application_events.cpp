#include "engine/core/component.h"
#include "engine/core/detail/world_dispatch.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"

namespace engine {

void ApplicationEvents::NotifyPause(bool paused) {
  detail::WorldDispatch::ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void ApplicationEvents::NotifyFocus(bool focused) {
  detail::WorldDispatch::ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void ApplicationEvents::NotifyQuit() {
  detail::WorldDispatch::ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
  // Components often store their last values on quit, so the store is written after them.
  PlayerPrefs::Save();
}

}  // namespace engine
