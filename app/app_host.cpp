/*
 * Binds four small app functions to the engine's display, screenshot and input modules, choosing
 * real bodies or stubs at compile time by which headers are found. With a display, one flag
 * carries the outcome of opening to the screenshot and close calls. The stubs that can fail set an
 * error text instead, so callers need no conditional code.
 */
#include "app/app_host.h"

#if __has_include("engine/render/display.h")
#include "engine/render/display.h"
#include "engine/render/screen_capture.h"
#define VELTRA_HAS_DISPLAY 1
#else
#define VELTRA_HAS_DISPLAY 0
#endif

#if __has_include("engine/input/input.h")
#include "engine/input/input.h"
#define VELTRA_HAS_INPUT 1
#else
#define VELTRA_HAS_INPUT 0
#endif

namespace veltra_app {

#if VELTRA_HAS_DISPLAY

namespace {
// Holds the result of the latest open; a failed open leaves it false.
bool displayOpen = false;
}

bool OpenDisplay(int width, int height, bool headless, const std::string& title, std::string& error) {
  engine::DisplaySettings settings;
  settings.width = width;
  settings.height = height;
  settings.headless = headless;
  settings.title = title;
  displayOpen = engine::Display::Open(settings, error);
  return displayOpen;
}

void CloseDisplay() {
  // The test makes closing harmless after a failed open or a second close, so RunApp can call it
  // without tracking what opened.
  if (displayOpen) engine::Display::Close();
  displayOpen = false;
}

bool CaptureScreenshot(const std::string& path, std::string& error) {
  if (!displayOpen) {
    error = "no screenshot of '" + path + "': there is no display or renderer";
    return false;
  }
  return engine::ScreenCapture::CaptureScreenshotNow(path, error);
}

#else

bool OpenDisplay(int, int, bool, const std::string&, std::string& error) {
  error = "this build has no display module (engine/render/display.h)";
  return false;
}
void CloseDisplay() {}
bool CaptureScreenshot(const std::string& path, std::string& error) {
  error = "no screenshot of '" + path + "': this build has no renderer";
  return false;
}

#endif

#if VELTRA_HAS_INPUT
bool LoadReplay(const std::string& path, std::string& error) { return engine::Input::LoadReplayFile(path, error); }
#else
bool LoadReplay(const std::string& path, std::string& error) {
  error = "cannot play '" + path + "': this build has no input module (engine/input/input.h)";
  return false;
}
#endif

}  // namespace veltra_app
