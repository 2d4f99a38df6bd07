// A fresh engine for each test: the world and every class-wide engine state back to their defaults, as a new
// process would start (the component registry, filled at start-up, stays).
#pragma once

#include <string>

namespace engine::testing {

/// Resets the world (objects, routines, tasks, clock), the preference store (in memory, empty), the device
/// defaults, the Facebook stand-in, time scale 1, the default target frame rate, the frame time source (virtual
/// clock), the screen size (720 x 1280), pending quit requests, and seeds the random source with 1.
void ResetEngineState();
/// Reads content/build.json into the scene manager so scenes load by name or index; false with `error` set.
bool LoadBuildListForTests(std::string& error);

}  // namespace engine::testing
