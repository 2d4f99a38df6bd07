// The app's window, input replay and screenshot, behind small functions so the app builds whatever the render and
// input modules offer yet; each says when its module is missing.
#pragma once

#include <string>

namespace veltra_app {

/// Opens the window (or the headless surface) of width x height pixels; false with `error` on failure. While open,
/// the display draws every frame, pumps window events in the Input phase (events to input, focus and pause to the
/// application events, close or Esc to Application::Quit) and, in a window, drives and paces the clock.
bool OpenDisplay(int width, int height, bool headless, const std::string& title, std::string& error);
void CloseDisplay();
/// Writes the current frame to `path` (.png, .jpg, .tga); false with `error` on failure.
bool CaptureScreenshot(const std::string& path, std::string& error);
/// Loads scripted input played on the game clock; false with `error` on failure.
bool LoadReplay(const std::string& path, std::string& error);

}  // namespace veltra_app
