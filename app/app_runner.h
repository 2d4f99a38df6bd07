// The app's run: set the engine up from the options, open the first scene, run the frame loop until the run ends,
// and shut down (screenshot, quit notification, preferences saved).
//
// Headless, frames run as fast as possible on the virtual clock (1/targetFrameRate a frame), drawn only when a
// picture is taken, and the run ends with one line of its speed ("info: ran 60.00 s of game time in 3600 frames,
// 0.41 s wall"); in a window the display measures the frame time that drives the clock (capped at 0.1 s), draws
// every frame and paces frames to the target rate.
#pragma once

#include "app/app_options.h"

namespace veltra_app {

/// Exit codes of the app.
enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitNotActive = 3 };

/// Runs the app; answers its exit code. Every failure has been printed as one "error: ..." line.
int RunApp(const AppOptions& options);
/// Stops the run after the current frame; the app then saves the preference store and tears the world down. A call
/// while the world is torn down, or a second call, ends the process at once, as killed by `signal`, but never before
/// the store is saved (signal handlers call it with the signal they caught; async-signal-safe).
void RequestStop(int signal);

}  // namespace veltra_app
