/*
 * Sets a preference at start and, on destruction, logs the wait and then blocks the calling thread
 * for that long.
 */
#include "tests/app/support/slow_teardown.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/content/registry.h"
#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"

namespace veltra_app_test {

ENGINE_REGISTER_COMPONENT(SlowTeardown)

void SlowTeardown::Start() {
  if (!preference.empty()) engine::PlayerPrefs::SetInt(preference, 1);
}

void SlowTeardown::OnDestroy() {
  char line[64];
  std::snprintf(line, sizeof line, "SlowTeardown: tearing down for %.2f s", seconds);
  // Logged before the sleep, so the log marks where the wait begins.
  engine::Log::Info(line);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace veltra_app_test
