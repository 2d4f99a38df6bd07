// The display: where frames are drawn. Either a resizable SDL2 window with an OpenGL 3.3 core context, or a
// headless EGL context (Mesa's surfaceless platform, no window system needed) drawing into an offscreen
// framebuffer of the same pixels.
//
// A window draws the active scene and the UI every frame in the Render phase (frame step 7), and end-of-frame
// captures read that frame. It also pumps its events at the start of each frame's Input phase (pointer, wheel and
// keys to Input; focus and minimise to ApplicationEvents; closing the window or Esc to Application::Quit), keeps
// Screen's size equal to its drawable size, measures frame time (capped at 0.1 s) and paces frames to
// Application::targetFrameRate.
//
// A headless display draws only what is looked at: a frame is drawn when a picture is taken (a capture, or a PNG
// queued for the end of the frame), and its GL context is made when the first picture is needed. Until then it
// touches no GL, and its frames run as fast as the clock is stepped. Drawing reads the game and changes nothing
// it computes. Nothing is drawn, and no GL is touched, while no display is open. The window also shows or hides
// the system cursor as `Cursor` says.
#pragma once

#include <string>

namespace engine {

struct DisplaySettings {
  int width = 720;   ///< pixels
  int height = 1280; ///< pixels
  bool headless = true;
  /// Headless only: draw every frame (as a window does) instead of only when a picture is taken.
  bool drawEveryFrame = false;
  std::string title = "Veltra";
};

class Display {
 public:
  /// Opens (or reopens) the display and sets Screen's size; false with `error` when it cannot. A headless display
  /// that does not draw every frame makes its GL context later, at the first picture.
  static bool Open(const DisplaySettings& settings, std::string& error);
  /// Makes sure the screen holds a picture of the game as it is now, for a capture to read: makes the GL context
  /// when there is none yet and draws a frame unless this frame has been drawn already. False with `error`
  /// when no display is open or the context cannot be made.
  static bool PrepareCapture(std::string& error);
  /// Whether a GL context is open (a headless display that has taken no picture has none).
  static bool hasContext();
  /// Handles pending window events now (the frame's Input phase does it too).
  static void PumpEvents();
  /// Closes the window or context; harmless when closed.
  static void Close();
  static bool isOpen();
  static bool headless();
};

/// The system's pointer cursor over the window. The switch holds its state whether or not a window is open: a
/// window applies it when it opens and at every change; headless it only answers what was asked. The engine's
/// reset shows it again.
class Cursor {
 public:
  static bool visible();
  /// Shows or hides the system cursor over the window.
  static void set_visible(bool visible);
};

}  // namespace engine
