/*
 * Opens and closes the one process-wide display, turns its window events into engine input, and
 * draws and presents frames. All of it works on a single shared state, which tells whether a
 * display is open, whether it is a window or headless, and whether a GL context exists yet.
 * Opening registers frame-loop hooks: one in the Input phase clears the drawn-this-frame mark, one
 * in the Render phase draws, and a window adds one that pumps its events. A window gets its
 * context at once, while a headless display that draws on demand gets one at its first capture.
 * Closing removes the hooks before it tears down the context.
 */
#include "engine/render/display.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/detail/driver_pin.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/gl_renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/detail/ui_tree.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;
using render_detail::GlRenderer;

// Upper limit on a window's measured frame time: after a 2 s stall the game is told 0.1 s passed,
// not 2.
constexpr double kMaxFrameSeconds = 0.1;

// Either the SDL handles or the EGL handles are in use, never both; `headless` says which, and
// CloseContext relies on it to release the right pair.
struct DisplayState {
  bool open = false;
  bool headless = true;
  bool drawEveryFrame = true;
  // Separate from `open`: a headless display can be open with no context, and while Open runs the
  // context exists before `open` is set.
  bool contextOpen = false;
  bool drawnThisFrame = false;  // by the Render phase
  SDL_Window* window = nullptr;
  SDL_GLContext glContext = nullptr;
  EGLDisplay egl = EGL_NO_DISPLAY;
  EGLContext eglContext = EGL_NO_CONTEXT;
  std::vector<FrameLoop::HookId> hooks;
  SteadyClock::time_point lastFrameStart{};
  SteadyClock::time_point lastPresent{};
  bool minimized = false;
  bool cursorVisible = true;
};

// A function-local static is built at the first call, so code that runs during static
// initialisation also finds it constructed.
DisplayState& state() {
  static DisplayState s;
  return s;
}

// Seconds per frame; a target of zero or less counts as 60. A target of 30 gives about 0.0333.
double FramePeriod() {
  int fps = Application::targetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

// Stores the handles in `s` only when every step has succeeded. Each failure after eglInitialize
// terminates the EGL display itself, because CloseContext does nothing until `contextOpen` is set.
bool OpenHeadless(DisplayState& s, std::string& error) {
  EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) {
    error = "EGL: no surfaceless display";
    return false;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) {
    error = "EGL: initialisation failed (error " + std::to_string(eglGetError()) + ")";
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = "EGL: desktop OpenGL is not available";
    eglTerminate(d);
    return false;
  }
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Finding no config is not an error here: the context is then requested with a null config, and
  // the check after eglCreateContext decides whether that worked.
  if (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count == 0) config = nullptr;
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext ctx = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    error = "EGL: could not create an OpenGL 3.3 core context (error " + std::to_string(eglGetError()) + ")";
    eglTerminate(d);
    return false;
  }
  // No surface is bound for drawing or reading, so there is no default framebuffer and frames must
  // go to a framebuffer object.
  if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    error = "EGL: could not make the context current (error " + std::to_string(eglGetError()) + ")";
    eglDestroyContext(d, ctx);
    eglTerminate(d);
    return false;
  }
  s.egl = d;
  s.eglContext = ctx;
  return true;
}

// Every failure undoes the steps before it, so the caller has nothing to release when this returns
// false.
bool OpenWindow(DisplayState& s, const DisplaySettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start its video: ") + SDL_GetError();
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both calls.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  s.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    error = std::string("SDL could not open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  s.glContext = SDL_GL_CreateContext(s.window);
  if (!s.glContext) {
    error = std::string("SDL could not create an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_GL_MakeCurrent(s.window, s.glContext);
  SDL_GL_SetSwapInterval(0);  // frames are paced to the target frame rate instead
  return true;
}

// The drawable size is in pixels and can exceed the window size on a high-DPI screen. A zero size
// is ignored, so Screen keeps its last usable one.
void UpdateScreenFromWindow(DisplayState& s) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(s.window, &w, &h);
  if (w > 0 && h > 0) Screen::SetSize(w, h);
}

// Window coordinates (top-left origin) to screen pixels (bottom-left origin, drawable scale).
Vector2 ToScreenPixels(DisplayState& s, int x, int y) {
  // Example: a 720 x 1280 window with a 1440 x 2560 drawable has scale 2, so an event at (100,
  // 200) becomes (200, 2560 - 400) = (200, 2160).
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(s.window, &ww, &wh);
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.f, sy = wh > 0 ? static_cast<float>(dh) / wh : 1.f;
  return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
}

// The three ranges are mapped by offset, so KeyCode must keep A to Z, Alpha0 to Alpha9 and F1 to
// F12 consecutive: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. Keys not listed give None,
// which PumpEvents drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// SDL numbers the buttons left 1, middle 2, right 3, while Input is fed left 0, right 1, middle 2.
// Other buttons give -1 and are ignored.
int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Touches SDL only while a window is open; otherwise the wish stays in `cursorVisible` until Open
// applies it.
void ApplyCursor(const DisplayState& s) {
  if (s.open && !s.headless) SDL_ShowCursor(s.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
}

// Makes the headless GL context and the renderer's programs.
bool OpenContext(DisplayState& s, std::string& error) {
  if (s.contextOpen) return true;
  if (!OpenHeadless(s, error)) return false;
  s.contextOpen = true;
  // Raised before the renderer's Init, and lowered in CloseContext only after its Shutdown, so
  // both run with the flag set.
  render_detail::SetContextAlive(true);
  std::string glError;
  if (!GlRenderer::Get().Init(glError)) {
    error = "renderer: " + glError;
    return false;
  }
  return true;
}

// Does nothing without a context, so failure paths can call it freely. The renderer shuts down
// first, because its GL objects can only be deleted while the context is still current.
void CloseContext(DisplayState& s) {
  if (!s.contextOpen) return;
  GlRenderer::Get().Shutdown();
  render_detail::SetContextAlive(false);
  if (s.headless) {
    eglMakeCurrent(s.egl, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(s.egl, s.eglContext);
    eglTerminate(s.egl);
    s.egl = EGL_NO_DISPLAY;
    s.eglContext = EGL_NO_CONTEXT;
  } else {
    SDL_GL_DeleteContext(s.glContext);
    SDL_DestroyWindow(s.window);
    s.glContext = nullptr;
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  s.contextOpen = false;
}

// A headless display draws a frame only for a picture queued for its end (a context that cannot be made is
// reported by that capture); the UI layout still settles here, as drawing would settle it, so what the game
// computes is the same either way.
bool DrawsThisFrame(DisplayState& s) {
  if (s.drawEveryFrame) return true;
  std::string error;
  // The pending count is tested first, so no context is made until a picture is waiting.
  if (ScreenCapture::pendingCaptures() > 0 && OpenContext(s, error)) return true;
  ui_detail::SettleLayout(Screen::width(), Screen::height());
  return false;
}

// The Render phase hook. It marks the frame as drawn so that an on-demand capture later in the
// same frame reads it instead of drawing again.
void RenderAndPresent() {
  DisplayState& s = state();
  if (!s.open || !DrawsThisFrame(s)) return;
  GlRenderer::Get().RenderFrame();
  s.drawnThisFrame = true;
  if (s.headless) {
    // Hand the frame to the rasteriser threads; the next frame's work overlaps with it (a capture waits for it).
    glFlush();
    return;
  }
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(s.window, &w, &h);
  GlRenderer::Get().PresentTo(w, h);
  SDL_GL_SwapWindow(s.window);
  // Pace to the target frame rate.
  auto target = s.lastPresent + std::chrono::duration_cast<SteadyClock::duration>(
                                    std::chrono::duration<double>(FramePeriod()));
  // At 60 fps the period is about 16.7 ms: if the last present was at 0 and the swap ends at 5,
  // this sleeps until 16.7. If the swap ends at 20 there is no sleep, and the next target is 36.7,
  // so lost time is not made up by a burst of short frames.
  auto now = SteadyClock::now();
  if (now < target) std::this_thread::sleep_until(target);
  s.lastPresent = SteadyClock::now();
}

// Time since the previous call, including the pacing sleep. Each call restarts the measurement, so
// it must be called once per frame; a second call would return almost zero.
double MeasuredFrameTime() {
  DisplayState& s = state();
  auto now = SteadyClock::now();
  double dt = std::chrono::duration<double>(now - s.lastFrameStart).count();
  s.lastFrameStart = now;
  return std::clamp(dt, 0.0, kMaxFrameSeconds);
}

}  // namespace

// Closes the current display before anything else, so a failed Open, even for a bad size, leaves
// none open. Hooks are added only after the last step that can fail.
bool Display::Open(const DisplaySettings& settings, std::string& error) {
  Close();
  DisplayState& s = state();
  if (settings.width <= 0 || settings.height <= 0) {
    error = "display size must be positive (got " + std::to_string(settings.width) + " x " +
            std::to_string(settings.height) + ")";
    return false;
  }
  s.headless = settings.headless;
  s.drawEveryFrame = !settings.headless || settings.drawEveryFrame;
  // The software rasteriser allocates and frees large vertex buffers on every draw; without this the C library
  // hands that memory back to the system and faults it in again each frame.
  static const bool heapKept = [] {
    // These settings apply to the whole process, so the static initialiser runs them once, however
    // often the display is reopened.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    return true;
  }();
  (void)heapKept;
  if (!s.headless) {
    if (!OpenWindow(s, settings, error)) return false;
    // Set before Init, so that CloseContext releases the window and context if Init fails.
    s.contextOpen = true;
    render_detail::SetContextAlive(true);
    std::string glError;
    if (!GlRenderer::Get().Init(glError)) {
      error = "renderer: " + glError;
      CloseContext(s);
      return false;
    }
  } else if (s.drawEveryFrame && !OpenContext(s, error)) {
    // Releases the context when the renderer's Init failed; when no context was made, this does
    // nothing.
    CloseContext(s);
    return false;
  }
  // Must come before ApplyCursor, which ignores a display that is not open.
  s.open = true;
  ApplyCursor(s);
  if (s.headless)
    Screen::SetSize(settings.width, settings.height);
  else
    UpdateScreenFromWindow(s);
  s.hooks.push_back(FrameLoop::AddHook(FramePhase::Input, std::numeric_limits<int>::min(),
                                       [] { state().drawnThisFrame = false; }));
  s.hooks.push_back(FrameLoop::AddHook(FramePhase::Render, 0, RenderAndPresent));
  if (!s.headless) {
    s.hooks.push_back(FrameLoop::AddHook(FramePhase::Input, -100, [] { Display::PumpEvents(); }));
    // Starts both clocks now; otherwise the first frame would be measured from the clock's epoch
    // and reported as the full 0.1 s.
    s.lastFrameStart = s.lastPresent = SteadyClock::now();
    FrameLoop::SetFrameTimeSource(MeasuredFrameTime);
  }
  return true;
}

void Display::PumpEvents() {
  DisplayState& s = state();
  if (!s.open || s.headless) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: Application::Quit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // SDL sends this event for size changes made by the user and by the program alike.
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenFromWindow(s); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: ApplicationEvents::NotifyFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: ApplicationEvents::NotifyFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // The flag keeps pause and resume paired: SDL also reports RESTORED when a maximised
            // window returns to normal size, and that must not send a resume.
            if (!s.minimized) ApplicationEvents::NotifyPause(true);
            s.minimized = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (s.minimized) ApplicationEvents::NotifyPause(false);
            s.minimized = false;
            break;
          case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key sends repeated key-down events; only the real press and release reach Input.
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_ESCAPE) Application::Quit();
        KeyCode key = MapKey(e.key.keysym.sym);
        if (key != KeyCode::None) Input::FeedKey(key, down);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = MapButton(e.button.button);
        // Leaves only the switch; the loop goes on with the next event.
        if (b < 0) break;
        Vector2 p = ToScreenPixels(s, e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          Input::FeedPointerDown(p, b);
        else
          Input::FeedPointerUp(p, b);
        break;
      }
      case SDL_MOUSEMOTION: Input::FeedPointerMove(ToScreenPixels(s, e.motion.x, e.motion.y)); break;
      case SDL_MOUSEWHEEL: {
        float y = static_cast<float>(e.wheel.y);
        // With flipped ("natural") scrolling SDL reports the opposite sign, so negating gives
        // Input one convention. A purely horizontal scroll has y = 0 and is dropped.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        if (y != 0) Input::FeedScroll(y);
        break;
      }
      default: break;
    }
  }
}

void Display::Close() {
  DisplayState& s = state();
  if (!s.open) return;
  render_detail::PinLoadedGlDriver();
  // The hooks go before the context, so no later frame step can draw through handles that have
  // been released.
  for (auto id : s.hooks) FrameLoop::RemoveHook(id);
  s.hooks.clear();
  // Only a window installed a time source, so a headless display leaves the current one alone.
  if (!s.headless) FrameLoop::SetFrameTimeSource(nullptr);
  CloseContext(s);
  s.open = false;
  s.minimized = false;
  s.drawnThisFrame = false;
}

bool Display::PrepareCapture(std::string& error) {
  DisplayState& s = state();
  if (!s.open) {
    error = "no display is open, so there is no screen to capture";
    return false;
  }
  if (s.drawEveryFrame) {
    // The last frame drawn is the screen; the first capture before any frame draws one.
    if (!GlRenderer::Get().hasFrame()) GlRenderer::Get().RenderFrame();
    return true;
  }
  if (!OpenContext(s, error)) return false;
  // `drawnThisFrame` is not set here, so a second capture before the Render phase draws again and
  // shows what the game changed in between.
  if (!s.drawnThisFrame) GlRenderer::Get().RenderFrame();
  return true;
}

bool Cursor::visible() { return state().cursorVisible; }

void Cursor::set_visible(bool visible) {
  DisplayState& s = state();
  s.cursorVisible = visible;
  ApplyCursor(s);
}

namespace {
// The constant exists only to run the lambda at static initialisation, which registers the reset
// handler without an explicit call.
const bool cursorReset = [] {
  World::AddResetHandler([] { Cursor::set_visible(true); });
  return true;
}();
}  // namespace

bool Display::hasContext() { return state().contextOpen; }
bool Display::isOpen() { return state().open; }
bool Display::headless() { return state().headless; }

}  // namespace engine
