// The window host. Needs an X display (run under `xvfb-run -a`); skipped without one.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/screen_capture.h"
#include "engine/testing/scene_fixture.h"

namespace engine {
namespace {

class WindowHost : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    DisplaySettings s;
    s.width = 320;
    s.height = 240;
    s.headless = false;
    s.title = "Veltra test";
    std::string error;
    ASSERT_TRUE(Display::Open(s, error)) << error;
  }
  void TearDown() override {
    Display::Close();
    SceneFixture::TearDown();
  }

  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
};

TEST_F(WindowHost, OpensAtItsSizeDrawsAndMeasuresFrameTime) {
  EXPECT_TRUE(Display::isOpen());
  EXPECT_FALSE(Display::headless());
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 240);
  auto* cam = Create("Camera")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0, 1, 0);
  Application::set_targetFrameRate(30);
  StepFrames(3);
  // Paced to 30 frames per second: no measured frame is shorter than 1/30 s. A loaded machine
  // may stretch one, so the upper bound only says the time is measured, not made up.
  EXPECT_GE(Time::unscaledDeltaTime(), 1 / 30.f - 0.004f);
  EXPECT_LT(Time::unscaledDeltaTime(), 0.5f);
  CapturedImage img = ScreenCapture::CaptureScreenshotAsImage();
  ASSERT_EQ(img.width, 320);
  EXPECT_EQ(img.rgba[1], 255);
}

TEST_F(WindowHost, TheCursorSwitchHidesAndShowsTheSystemCursorAndAWindowOpensWithItsState) {
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  Cursor::set_visible(false);
  EXPECT_FALSE(Cursor::visible());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  Display::Close();
  DisplaySettings again;
  again.headless = false;
  std::string error;
  ASSERT_TRUE(Display::Open(again, error)) << error;
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "a new window keeps the switch";
  Cursor::set_visible(true);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowHost, PointerEventsArriveInScreenPixelsFromTheBottomLeft) {
  // The X pointer sends its own enter and motion events whenever the server gets to them, so
  // put it where the press will be: any late motion then reports the same spot.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_WarpMouseInWindow(window, 40, 30);
  for (int i = 0; i < 100 && Input::mousePosition() != Vector3(40, 210, 0); ++i) StepFrames(1);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 40;
  e.button.y = 30;  // 30 px from the top
  Push(e);
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(40, 210, 0));
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  Push(e);
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(WindowHost, KeysReachInputAndEscapeOrClosingQuits) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  Push(e);
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Application::quitRequested());
  e.key.keysym.sym = SDLK_ESCAPE;
  Push(e);
  StepFrames(1);
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(WindowHost, ClosingTheWindowQuits) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  StepFrames(1);
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
