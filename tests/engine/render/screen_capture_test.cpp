/*
 * Checks the image files that screen captures leave on disk by decoding them again and looking at
 * their size and first pixel. The fixture paints the frame red before each of its tests, so a
 * capture has a known colour to show. JPEG and TGA files are expected as soon as the call returns,
 * while a PNG from Capture is expected after the next frame, so those tests step a frame before
 * reading. The last test uses no fixture, because it needs the display to be closed.
 */
#include "engine/render/screen_capture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>
#include <iterator>

#include "engine/render/camera.h"
#include "render_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const fs::path& p) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // vector.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // top row first
};

// Asks the decoder for three channels whatever the file holds, so a PNG or TGA with alpha gives
// the same layout as a JPEG. If decoding fails, rgb stays empty, which is what callers test before
// indexing.
Decoded Decode(const fs::path& p) {
  Decoded d;
  auto bytes = ReadBytes(p);
  int n = 0;
  unsigned char* px =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &d.width, &d.height, &n, 3);
  if (px) {
    // The cast comes first so that the whole product is computed as size_t. The factor 3 is the
    // channel count requested above, not n, which reports what the file had.
    d.rgb.assign(px, px + static_cast<std::size_t>(d.width) * d.height * 3);
    stbi_image_free(px);
  }
  return d;
}

class ScreenCaptureFiles : public render_test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    GameObject* go = Create("Camera");
    cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    // JPEG is lossy, so tests look for red above 230 and green below 25 instead of exactly 255 and
    // 0.
    Paint(Color(1, 0, 0));
  }
  // Draws a frame of one flat colour.
  void Paint(Color c) {
    cam->backgroundColor = c;
    // The new colour reaches the picture when a frame is drawn, so a capture made straight after
    // Paint shows it.
    StepFrames(1);
  }
  Camera* cam = nullptr;
};

TEST_F(ScreenCaptureFiles, AJpegPathTwoMissingFoldersDeepCreatesThemAndWritesAJpeg) {
  fs::path file = dir / "shots" / "day1" / "frame.JPEG";
  ScreenCapture::Capture(file.string());
  ASSERT_TRUE(fs::is_directory(dir / "shots" / "day1"));
  auto bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);  // JPEG start-of-image
  Decoded d = Decode(file);
  EXPECT_EQ(d.width, kWidth);
  EXPECT_EQ(d.height, kHeight);
  EXPECT_GT(d.rgb[0], 230);
  EXPECT_LT(d.rgb[1], 25);
}

TEST_F(ScreenCaptureFiles, TheExtensionPicksTheFormatWhateverItsCase) {
  struct Case {
    const char* name;
    const unsigned char magic0, magic1;
    bool atOnce;
  };
  const Case cases[] = {{"a.jpg", 0xFF, 0xD8, true},   {"b.Jpeg", 0xFF, 0xD8, true},
                        {"c.tga", 0, 0, true},          {"d.TGA", 0, 0, true},
                        {"e.png", 0x89, 'P', false},    {"f.PNG", 0x89, 'P', false}};
  fs::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenCapture::Capture((dir / c.name).string());
    EXPECT_EQ(fs::exists(dir / c.name), c.atOnce);
  }
  StepFrames(1);  // the PNGs are written after this frame is drawn
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fs::exists(dir / c.name));
    auto bytes = ReadBytes(dir / c.name);
    // TGA has no signature at its start, so its cases carry 0, 0 and rely on the decode below.
    if (c.magic0 || c.magic1) {
      EXPECT_EQ(bytes[0], c.magic0);
      EXPECT_EQ(bytes[1], c.magic1);
    }
    Decoded d = Decode(dir / c.name);
    EXPECT_EQ(d.width, kWidth);
    EXPECT_EQ(d.height, kHeight);
    ASSERT_FALSE(d.rgb.empty());
    EXPECT_GT(d.rgb[0], 230);
  }
  EXPECT_EQ(ScreenCapture::pendingCaptures(), 0);
}

TEST_F(ScreenCaptureFiles, OtherExtensionsWriteNothingAndSayNothing) {
  // The last extension decides: shot.jpg.txt counts as .txt, not as a JPEG.
  for (const char* name : {"shot.bmp", "shot", "shot.jpg.txt"}) {
    ScreenCapture::Capture((dir / "other" / name).string());
    StepFrames(1);
    EXPECT_FALSE(fs::exists(dir / "other" / name)) << name;
  }
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(ScreenCapture::pendingCaptures(), 0);
}

TEST_F(ScreenCaptureFiles, ASecondCaptureToTheSamePathReplacesTheFirst) {
  fs::path file = dir / "same.jpg";
  ScreenCapture::Capture(file.string());
  Paint(Color(0, 0, 1));
  ScreenCapture::Capture(file.string());
  Decoded d = Decode(file);
  ASSERT_FALSE(d.rgb.empty());
  EXPECT_LT(d.rgb[0], 25);
  EXPECT_GT(d.rgb[2], 230);
}

TEST_F(ScreenCaptureFiles, APngShowsTheFrameDrawnAfterTheCall) {
  fs::path file = dir / "late.png";
  ScreenCapture::Capture(file.string());
  // Set after the call but before the frame is drawn. PNG is lossless, so the green can be
  // compared exactly.
  cam->backgroundColor = Color(0, 1, 0);
  StepFrames(1);
  Decoded d = Decode(file);
  ASSERT_FALSE(d.rgb.empty());
  EXPECT_EQ(d.rgb[0], 0);
  EXPECT_EQ(d.rgb[1], 255);
  EXPECT_EQ(d.rgb[2], 0);
}

TEST_F(ScreenCaptureFiles, FileSystemFailuresReachTheCaller) {
  // The folder must exist first, since an ofstream does not create directories.
  fs::create_directories(dir);
  { std::ofstream(dir / "file") << "x"; }
  // A directory under a plain file cannot be made.
  EXPECT_THROW(ScreenCapture::Capture((dir / "file" / "sub" / "a.jpg").string()), std::exception);
  // A path that is a directory cannot be written as a file.
  fs::create_directories(dir / "taken.tga");
  EXPECT_THROW(ScreenCapture::Capture((dir / "taken.tga").string()), CaptureError);
  std::string error;
  EXPECT_FALSE(ScreenCapture::CaptureScreenshotNow((dir / "taken.tga").string(), error));
  EXPECT_NE(error.find("taken.tga"), std::string::npos) << error;
  // An unknown extension is an error here, although Capture ignores it without a word.
  EXPECT_FALSE(ScreenCapture::CaptureScreenshotNow((dir / "a.gif").string(), error));
  EXPECT_NE(error.find(".gif"), std::string::npos) << error;
  // A queued PNG that cannot be written is logged, not lost in silence.
  fs::create_directories(dir / "taken.png");
  ScreenCapture::Capture((dir / "taken.png").string());
  StepFrames(1);
  EXPECT_TRUE(log.Contains("taken.png")) << "no error logged";
}

TEST_F(ScreenCaptureFiles, CaptureNowWritesEachFormatAtOnce) {
  for (const char* name : {"now.png", "now.jpg", "now.tga"}) {
    std::string error;
    // No frame is stepped in this loop, so even the PNG must be written inside the call.
    ASSERT_TRUE(ScreenCapture::CaptureScreenshotNow((dir / "deep" / name).string(), error)) << error;
    Decoded d = Decode(dir / "deep" / name);
    EXPECT_EQ(d.width, kWidth) << name;
    EXPECT_GT(d.rgb.at(0), 230) << name;
  }
}

TEST(ScreenCaptureWithoutDisplay, CapturingThrowsAndNothingIsWritten) {
  auto path = fs::temp_directory_path() / "veltra_render_nodisplay.jpg";
  // A file left by an earlier run would make the last check fail; removing a missing file is no
  // error.
  fs::remove(path);
  ASSERT_FALSE(Display::isOpen());
  EXPECT_THROW(ScreenCapture::Capture(path.string()), CaptureError);
  EXPECT_THROW(ScreenCapture::CaptureScreenshot(path.string()), CaptureError);
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace engine
