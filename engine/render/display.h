// The display: where frames are drawn. Either a resizable SDL2 window with an OpenGL 3.3 core context, or a
// headless EGL context (Mesa's surfaceless platform, no window system needed) drawing into an offscreen
// framebuffer of the same pixels.
//
// While open, every frame draws the active scene and the UI in the Render phase (frame step 7) and end-of-frame
// captures read that frame. The window also: pumps its events at the start of each frame's Input phase (pointer,
// wheel and keys to Input; focus and minimise to ApplicationEvents; closing the window or Esc to
// Application::Quit), keeps Screen's size equal to its drawable size, measures frame time (capped at 0.1 s) and
// paces frames to Application::targetFrameRate. Headless frames run as fast as the clock is stepped.
// Nothing is drawn, and no GL is touched, while no display is open.
#pragma once

#include <string>

namespace engine {

struct DisplaySettings {
  int width = 720;   ///< pixels
  int height = 1280; ///< pixels
  bool headless = true;
  std::string title = "Veltra";
};

class Display {
 public:
  /// Opens (or reopens) the display and sets Screen's size; false with `error` when it cannot.
  static bool Open(const DisplaySettings& settings, std::string& error);
  /// Handles pending window events now (the frame's Input phase does it too).
  static void PumpEvents();
  /// Closes the window or context; harmless when closed.
  static void Close();
  static bool isOpen();
  static bool headless();
};

}  // namespace engine
