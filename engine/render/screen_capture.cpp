/*
 * Reads the screen back as an image, encodes it in memory and writes the bytes to a file. JPEG and
 * TGA captures run at once inside Capture, while PNG paths wait in a shared queue that an
 * end-of-frame hook empties. CaptureScreenshotNow bypasses the queue for every format and turns
 * exceptions into an error string.
 */
#include "engine/render/screen_capture.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <stb_image_write.h>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/detail/gl_renderer.h"
#include "engine/render/display.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> pendingPngs;

// The stb encoders may call this several times per image, so each chunk is appended to the vector
// passed as ctx.
void AppendBytes(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(ctx);
  const auto* p = static_cast<const unsigned char*>(data);
  out->insert(out->end(), p, p + size);
}

// Keeps the encoders from reading past the pixel buffer. The size is computed in size_t so that
// large dimensions do not overflow int.
bool Valid(const CapturedImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

std::string LowerExtension(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

void CreateParentDirectories(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  // A bare file name such as "shot.png" has an empty parent, which must not reach
  // create_directories.
  if (!dir.empty() && !fs::exists(dir)) fs::create_directories(dir);
}

void WriteQueuedPngs() {
  if (pendingPngs.empty()) return;
  std::vector<std::string> paths;
  // The queue is emptied before any writing, so a failed path is not retried and a path queued
  // meanwhile waits for the next run.
  paths.swap(pendingPngs);
  for (const auto& path : paths) {
    // Caught per path, so one failure does not lose the remaining captures.
    try {
      ScreenCapture::WriteAllBytes(path, ScreenCapture::EncodeToPNG(ScreenCapture::CaptureScreenshotAsImage()));
    } catch (const std::exception& e) {
      Log::Error(std::string("Screenshot was not written: ") + e.what());
    }
  }
}

const bool registered = [] {
  FrameLoop::AddHook(FramePhase::EndOfFrame, 0, WriteQueuedPngs);
  // A world reset drops captures still waiting.
  World::AddResetHandler([] { pendingPngs.clear(); });
  return true;
}();

}  // namespace

CapturedImage ScreenCapture::CaptureScreenshotAsImage() {
  std::string error;
  if (!Display::PrepareCapture(error)) throw CaptureError(error);
  std::vector<unsigned char> bottomUp;
  CapturedImage img;
  if (!render_detail::GlRenderer::Get().ReadPixels(bottomUp, img.width, img.height))
    throw CaptureError("the screen could not be read back");
  // Computed only now because ReadPixels fills in the width and height.
  const std::size_t row = static_cast<std::size_t>(img.width) * 4;
  img.rgba.resize(bottomUp.size());
  // Flips the rows, since the read-back starts at the bottom: with height 1080, output row 0 comes
  // from row 1079 and output row 1079 from row 0.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(img.height - 1 - y) * row, row);
  return img;
}

std::vector<unsigned char> ScreenCapture::EncodeToJPG(const CapturedImage& image, int quality) {
  std::vector<unsigned char> out;
  if (!Valid(image)) return out;
  // Alpha is dropped, not blended, because JPEG stores none; i steps over four source bytes while
  // j steps over three.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
  for (std::size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
    rgb[j] = image.rgba[i];
    rgb[j + 1] = image.rgba[i + 1];
    rgb[j + 2] = image.rgba[i + 2];
  }
  stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 3, rgb.data(), quality);
  return out;
}

std::vector<unsigned char> ScreenCapture::EncodeToPNG(const CapturedImage& image) {
  std::vector<unsigned char> out;
  if (!Valid(image)) return out;
  // The last argument is the row stride in bytes; rows are tightly packed.
  stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return out;
}

std::vector<unsigned char> ScreenCapture::EncodeToTGA(const CapturedImage& image) {
  std::vector<unsigned char> out;
  if (!Valid(image)) return out;
  stbi_write_tga_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data());
  return out;
}

void ScreenCapture::WriteAllBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw CaptureError("could not open '" + path + "' for writing: " + std::strerror(errno));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check flushes buffered data, so a late failure such as a full disk is still
  // reported.
  f.close();
  if (!f) throw CaptureError("could not write '" + path + "': " + std::strerror(errno));
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
  // Fails here, where the caller can catch it, instead of at the end of the frame, where errors
  // are only logged.
  if (!Display::isOpen()) throw CaptureError("no display is open, so '" + path + "' cannot be captured");
  pendingPngs.push_back(path);
}

int ScreenCapture::pendingCaptures() { return static_cast<int>(pendingPngs.size()); }

void ScreenCapture::Capture(const std::string& path) {
  // Runs before the format is chosen, so a queued PNG finds its directory ready, and an ignored
  // extension still gets its directories created.
  CreateParentDirectories(path);
  const std::string ext = LowerExtension(path);
  if (ext == ".jpg" || ext == ".jpeg") {
    WriteAllBytes(path, EncodeToJPG(CaptureScreenshotAsImage(), 75));
  } else if (ext == ".png") {
    CaptureScreenshot(path);
  } else if (ext == ".tga") {
    WriteAllBytes(path, EncodeToTGA(CaptureScreenshotAsImage()));
  }
}

bool ScreenCapture::CaptureScreenshotNow(const std::string& path, std::string& error) {
  try {
    const std::string ext = LowerExtension(path);
    // Checked first, so an unsupported format creates no directories and captures nothing.
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg" && ext != ".tga") {
      error = "unsupported screenshot format '" + ext + "' for '" + path + "' (use .png, .jpg or .tga)";
      return false;
    }
    CreateParentDirectories(path);
    CapturedImage img = CaptureScreenshotAsImage();
    // After the check above, the last branch can only be .jpg or .jpeg.
    WriteAllBytes(path, ext == ".png" ? EncodeToPNG(img) : ext == ".tga" ? EncodeToTGA(img) : EncodeToJPG(img, 75));
    return true;
  } catch (const std::exception& e) {
    error = std::string("screenshot '") + path + "' failed: " + e.what();
    return false;
  }
}

}  // namespace engine
