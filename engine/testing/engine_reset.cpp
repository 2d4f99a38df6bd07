/*
 * Puts process-wide engine state back to fixed values so that tests start alike, and loads the
 * build list with a non-empty message on failure. The reset does not read the list itself.
 */
#include "engine/testing/engine_reset.h"

#include "engine/content/scene_file.h"
#include "engine/core/frame_loop.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/facebook_sdk.h"
#include "engine/platform/player_prefs.h"

namespace engine::testing {

void ResetEngineState() {
  World::Reset();  // also clears the clock (and with it a pending quit request)
  PlayerPrefs::ResetForTests();
  Device::ResetForTests();
  FacebookSdk::Reset();
  FrameLoop::SetFrameTimeSource(nullptr);
  Time::set_timeScale(1);
  Application::set_targetFrameRate(-1);
  Screen::SetSize(720, 1280);
  Random::InitState(1);
}

bool LoadBuildListForTests(std::string& error) {
  // Cleared first so that text from an earlier call cannot pass for this one's message below.
  error.clear();
  if (LoadBuildList(error)) return true;
  if (error.empty()) error = "content/build.json could not be read";
  return false;
}

}  // namespace engine::testing
