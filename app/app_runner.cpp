#include "app/app_runner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "app/app_host.h"
#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/content/json_text.h"
#include "engine/content/scene_file.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/scene_lookup.h"

namespace veltra_app {

namespace {

namespace fs = std::filesystem;

volatile std::sig_atomic_t stopRequested = 0;
// A teardown of a large scene may take long; a second stop signal, or one during the teardown, ends the process
// without it, but never before the preference store has been saved.
volatile std::sig_atomic_t secondSignal = 0;  // the signal number of a second stop, 0 while none came
volatile std::sig_atomic_t storeSaved = 0;

// Async-signal-safe: a signal handler may call it.
[[noreturn]] void EndAsKilledBy(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);  // inside its own handler the signal is blocked
  std::raise(signal);
  _exit(128 + signal);
}

constexpr int kHeadlessWidth = 720;  // the games were laid out for a 720 x 1280 portrait screen
constexpr int kHeadlessHeight = 1280;
constexpr int kWindowWidth = 540;  // the same shape, small enough for a desktop
constexpr int kWindowHeight = 960;

bool IsIndex(const std::string& s) {
  // At most eight digits keeps the number within int for the std::stoi in ResolveScene; a longer
  // run of digits is looked up as a name instead.
  return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Turns --scene into what SceneManager::LoadSceneNow takes; false with `error` when no such scene exists.
bool ResolveScene(const std::string& wanted, std::string& target, std::string& error) {
  const auto& build = engine::SceneManager::buildList();
  if (wanted.empty()) {
    target = "0";
    return true;
  }
  if (IsIndex(wanted)) {
    if (std::stoi(wanted) >= static_cast<int>(build.size())) {
      error = "no scene with build index " + wanted + " (the build list has " + std::to_string(build.size()) +
              " scenes, 0 to " + std::to_string(static_cast<int>(build.size()) - 1) + ")";
      return false;
    }
    target = wanted;
    return true;
  }
  for (const auto& e : build)
    if (e.name == wanted) {
      target = wanted;
      return true;
    }
  std::error_code ec;
  if (EndsWith(wanted, ".json")) {
    if (fs::is_regular_file(wanted, ec)) {
      target = fs::absolute(wanted, ec).lexically_normal().string();
      return true;
    }
    if (fs::is_regular_file(fs::path(engine::AssetDatabase::contentRoot()) / wanted, ec)) {
      target = wanted;
      return true;
    }
    error = "no scene file '" + engine::Excerpt(wanted) + "' (looked in the current directory and in " +
            engine::Excerpt(engine::AssetDatabase::contentRoot()) + ")";
    return false;
  }
  std::string names;
  for (const auto& e : build) names += (names.empty() ? "" : ", ") + engine::Excerpt(e.name);
  error =
      "no scene named '" + engine::Excerpt(wanted) + "' in the build list (" + names + "); a file must end in .json";
  return false;
}

void PrintError(const std::string& text) { engine::Log::Error(text); }

using WallClock = std::chrono::steady_clock;

// The speed of a headless run, for whoever waits on it; tests leave this line out of what they compare.
void PrintRunSpeed(WallClock::time_point start, long long frames) {
  const double wall = std::chrono::duration<double>(WallClock::now() - start).count();
  char line[128];
  std::snprintf(line, sizeof line, "ran %.2f s of game time in %lld frames, %.2f s wall",
                static_cast<double>(engine::Time::realMicros()) / 1e6, frames, wall);
  engine::Log::Info(line);
}

std::uint32_t SeedFrom(const AppOptions& o) {
  // Tests whether a seed was given, not its value, so "--seed 0" is a fixed seed too.
  if (o.seed) return *o.seed;
  std::random_device rd;
  return rd();
}

}  // namespace

void RequestStop(int signal) {
  if (storeSaved) EndAsKilledBy(signal);
  if (!stopRequested) {
    stopRequested = 1;
    return;
  }
  secondSignal = signal;
  if (storeSaved) EndAsKilledBy(signal);  // saved while this handler ran
}

int RunApp(const AppOptions& o) {
  const WallClock::time_point wallStart = WallClock::now();
  engine::Random::InitState(SeedFrom(o));
  engine::Device::set_isDevelopmentBuild(o.devBuild);
  if (o.offlineSeconds > 0) engine::Device::SetOfflineForSeconds(o.offlineSeconds);

  if (o.dataDir.empty())
    engine::Log::Warning("no data directory (neither XDG_DATA_HOME nor HOME is set); preferences are kept in memory");
  else
    engine::PlayerPrefs::Open(o.dataDir);

  if (!o.contentDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(o.contentDir, ec)) {
      PrintError("no content folder '" + engine::Excerpt(o.contentDir) + "'");
      return kExitUsage;
    }
    engine::AssetDatabase::set_contentRoot(fs::absolute(o.contentDir, ec).lexically_normal().string());
  }

  std::string error;
  if (!engine::LoadBuildList(error)) {
    PrintError(error.empty() ? "content/build.json could not be read" : error);
    return kExitFailure;
  }
  if (engine::SceneManager::buildList().empty()) {
    PrintError("content/build.json: field 'scenes': the build list holds no scene");
    return kExitFailure;
  }
  std::string target;
  if (!ResolveScene(o.scene, target, error)) {
    PrintError(error);
    return kExitUsage;
  }
  if (!o.replay.empty()) {
    std::error_code ec;
    if (!fs::is_regular_file(o.replay, ec)) {
      PrintError("no replay file '" + engine::Excerpt(o.replay) + "'");
      return kExitUsage;
    }
  }

  // Window or headless surface; the game still runs without either (only a screenshot then fails).
  bool headless = o.headless;
  const int width = headless ? kHeadlessWidth : kWindowWidth;
  const int height = headless ? kHeadlessHeight : kWindowHeight;
  engine::Screen::SetSize(width, height);
  if (!OpenDisplay(width, height, headless, "Veltra", error)) {
    if (!headless) {
      engine::Log::Warning("could not open a window (" + error + "); running headless");
      headless = true;
      engine::Screen::SetSize(kHeadlessWidth, kHeadlessHeight);
      error.clear();
      if (!OpenDisplay(kHeadlessWidth, kHeadlessHeight, true, "Veltra", error))
        engine::Log::Warning("running without a renderer: " + error);
    } else {
      engine::Log::Warning("running without a renderer: " + error);
    }
  }

  // A window plays sound on the system's device; headless runs keep the silent loopback that follows the clock.
  if (!headless) engine::AudioSystem::set_output(engine::AudioOutput::Device);

  if (!o.replay.empty() && !LoadReplay(o.replay, error)) {
    PrintError(error);
    CloseDisplay();
    return kExitFailure;
  }
  if (!engine::SceneManager::LoadSceneNow(target, error)) {
    PrintError(error);
    CloseDisplay();
    return kExitFailure;
  }

  const std::int64_t limitMicros = o.seconds ? static_cast<std::int64_t>(*o.seconds * 1e6 + 0.5) : -1;
  bool reachedActive = false;
  long long frames = 0;
  while (!stopRequested && !engine::Application::quitRequested()) {
    if (limitMicros >= 0 && engine::Time::realMicros() >= limitMicros) break;
    engine::FrameLoop::Frame();
    ++frames;
    if (!o.untilActive.empty() && engine::testing::IsSceneObjectActive(o.untilActive)) {
      reachedActive = true;
      break;
    }
  }

  int code = kExitOk;
  // A scene that could not be loaded is bad content, even though the run went on in the scene it had.
  if (engine::SceneManager::failedLoads() > 0) code = kExitFailure;
  if (!o.untilActive.empty() && !reachedActive) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", engine::Time::realtimeSinceStartup());
    PrintError("'" + engine::Excerpt(o.untilActive) + "' was not active by the end of the run (at " + at + " s)");
    if (code == kExitOk) code = kExitNotActive;
  }
  if (!o.screenshot.empty()) {
    std::error_code ec;
    const fs::path parent = fs::path(o.screenshot).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (!CaptureScreenshot(o.screenshot, error)) {
      PrintError(error);
      if (code == kExitOk) code = kExitFailure;
    }
  }
  engine::RepeatedLog::FlushAll();
  if (headless) PrintRunSpeed(wallStart, frames);
  engine::ApplicationEvents::NotifyQuit();  // also saves the preferences
  storeSaved = 1;
  if (secondSignal) EndAsKilledBy(secondSignal);
  // Tear the world down before the process ends, so routines and tasks still waiting are destroyed with it.
  engine::World::Reset();
  CloseDisplay();
  return code;
}

}  // namespace veltra_app
