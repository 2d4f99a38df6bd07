// The screen the game draws to: size in pixels (origin bottom-left, y up). The display sets it; headless and in
// tests it is 720 x 1280 (portrait, as the games were laid out) unless set.
#pragma once

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  static float dpi() { return 160; }
};

}  // namespace engine
