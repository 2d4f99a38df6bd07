// A scene fixture with a small headless display open, for tests that draw.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/scene_fixture.h"

namespace engine::render_test {

class RenderFixture : public testing::SceneFixture {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    SceneFixture::SetUp();
    std::string error;
    DisplaySettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    ASSERT_TRUE(Display::Open(settings, error)) << error;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("veltra_render_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    Display::Close();
    std::filesystem::remove_all(dir);
    SceneFixture::TearDown();
  }

  /// The drawn pixel at (x, y) from the bottom-left, as 0..255 RGB.
  static std::vector<int> PixelAt(const CapturedImage& img, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * img.width + x) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
  }

  std::filesystem::path dir;
};

}  // namespace engine::render_test
