// Screen capture: the drawn screen as an image, encoders for JPEG, PNG and TGA, and the capture-to-file operation
// whose format follows the file name.
//
// "The screen" is the last frame a window drew (one is drawn first when none has been yet), or, headless, the game
// as it is now (drawn for the capture unless this frame has been drawn); without an open display there is nothing
// to capture and the capture calls throw CaptureError. Images are RGBA, rows top-down,
// at the screen's own resolution.
//
// Capture(path):
//   1. The directory part of the path, when there is one, is created with any missing parents.
//   2. The extension, lower-cased, picks the format: ".jpg"/".jpeg" JPEG at quality 75 and ".tga" TGA, captured
//      and written at once (replacing any file); ".png" is queued and written after the current frame has been
//      drawn; any other extension, or none, writes nothing and says nothing.
//   File-system failures (no permission, a bad path) reach the caller as exceptions (std::filesystem_error from the
//   directory step, CaptureError from the write); a queued PNG that cannot be written is logged as an error.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A failed capture or write; the message names the path and the reason.
class CaptureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CapturedImage {
  int width = 0;   ///< pixels
  int height = 0;  ///< pixels
  std::vector<unsigned char> rgba;  ///< width x height x 4 bytes, top row first
};

class ScreenCapture {
 public:
  /// Captures the screen to `path` in the format of its extension (see above).
  static void Capture(const std::string& path);
  /// Queues a PNG of the screen, written at the end of this frame (after it is drawn).
  static void CaptureScreenshot(const std::string& path);
  /// Writes the screen now in the format of the extension (.png, .jpg/.jpeg, .tga; case ignored), creating
  /// missing directories; false with `error` set on any failure (the app's --screenshot).
  static bool CaptureScreenshotNow(const std::string& path, std::string& error);
  /// The screen as an image, now.
  static CapturedImage CaptureScreenshotAsImage();
  /// PNG captures queued for the end of this frame.
  static int pendingCaptures();

  /// @name Encoders (empty result for an empty image)
  ///@{
  static std::vector<unsigned char> EncodeToJPG(const CapturedImage& image, int quality = 75);
  static std::vector<unsigned char> EncodeToPNG(const CapturedImage& image);
  static std::vector<unsigned char> EncodeToTGA(const CapturedImage& image);
  ///@}

  /// Writes the bytes to a file, replacing it; throws CaptureError on failure.
  static void WriteAllBytes(const std::string& path, const std::vector<unsigned char>& bytes);
};

}  // namespace engine
