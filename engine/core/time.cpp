/*
 * Answers time queries from one shared clock and holds the screen size. The clock counts whole
 * microseconds, which are turned into float seconds only when read, so rounding does not build up.
 * Inside a fixed step, the general time and delta switch to their fixed counterparts.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/detail/core.h"
#include "engine/core/screen.h"

namespace engine {

namespace core_internal {
Clock& clock() {
  static Clock c;
  return c;
}
}  // namespace core_internal

using core_internal::clock;

namespace {
// The scaling is done in double and narrowed last, which keeps large counts as exact as a float
// allows.
float Sec(std::int64_t micros) { return static_cast<float>(static_cast<double>(micros) * 1e-6); }
}  // namespace

float Time::time() { return Sec(clock().inFixedStep ? clock().fixedMicros : clock().scaledMicros); }
float Time::deltaTime() { return Sec(clock().inFixedStep ? clock().fixedStepMicros : clock().scaledDeltaMicros); }
float Time::unscaledTime() { return Sec(clock().realMicros); }
float Time::unscaledDeltaTime() { return Sec(clock().realDeltaMicros); }
float Time::realtimeSinceStartup() { return Sec(clock().realMicros); }
float Time::timeSinceLevelLoad() { return Sec(clock().scaledMicros - clock().levelLoadScaledMicros); }
float Time::fixedDeltaTime() { return Sec(clock().fixedStepMicros); }
void Time::set_fixedDeltaTime(float s) {
  // Rounded to whole micros with a floor of 1 ms: 0.02 gives 20000, while 0.0001 gives 100 and is
  // raised to 1000.
  clock().fixedStepMicros = std::max<std::int64_t>(1000, static_cast<std::int64_t>(s * 1e6 + 0.5));
}
float Time::fixedTime() { return Sec(clock().fixedMicros); }
float Time::timeScale() { return clock().timeScale; }
void Time::set_timeScale(float s) { clock().timeScale = std::clamp(s, 0.f, 100.f); }
int Time::frameCount() { return clock().frameCount; }
std::int64_t Time::scaledMicros() { return clock().scaledMicros; }
std::int64_t Time::realMicros() { return clock().realMicros; }

int Application::targetFrameRate() { return clock().targetFrameRate; }
void Application::set_targetFrameRate(int fps) { clock().targetFrameRate = fps; }
void Application::Quit() { clock().quitRequested = true; }
bool Application::quitRequested() { return clock().quitRequested; }

namespace {
int screenW = 720, screenH = 1280;
}
int Screen::width() { return screenW; }
int Screen::height() { return screenH; }
void Screen::SetSize(int w, int h) {
  // Zero and negative sizes become one pixel, so neither side can be zero as a divisor.
  screenW = std::max(1, w);
  screenH = std::max(1, h);
}

}  // namespace engine
