// The GL 3.3 renderer: draws the active scene for every camera, then the UI, into an offscreen framebuffer of
// the screen's size, which the window shows and screen captures read. Internal to engine/render; needs a current
// GL context (the display makes one).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::render_detail {

/// Called by the display when its context becomes current or goes away.
void SetContextAlive(bool alive);

class GlRenderer {
 public:
  static GlRenderer& Get();

  /// Compiles the programs and makes the buffers; false with `error` on failure.
  bool Init(std::string& error);
  /// Releases every GL object (while the context is still current).
  void Shutdown();
  bool ready() const;
  /// Whether a frame has been drawn since the programs were made (or the framebuffer was resized).
  bool hasFrame() const;

  /// Draws the frame at the current screen size.
  void RenderFrame();
  /// The last drawn frame as RGBA bytes, rows bottom-up, alpha forced opaque. False without a frame.
  bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height);
  /// Copies the frame into the window's framebuffer of w x h pixels.
  void PresentTo(int width, int height);

  GlRenderer();
  ~GlRenderer();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render_detail
