// Frame cost of every game of the build list, played as `veltra --headless` plays it: the shipped scene on the
// virtual clock with a headless display that draws nothing, by each of its replays in content/replays/ in turn
// (the scene loaded afresh for each, played to five seconds past the replay's last event), or for 60 s with no
// input when it has none. One iteration is one frame; a row plays every replay of its game once. A game gets its
// row by adding its scene to content/build.json and its replays to content/replays/ (engine/input/replay.h says
// how a replay names its scene).
//
// Not games, so not measured: the launch scene, the "StageN" placeholders, and the kit's own demo scene (Kit).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/replay.h"
#include "engine/render/display.h"
#include "engine/testing/engine_reset.h"

namespace {

namespace fs = std::filesystem;

constexpr double kNoInputSeconds = 60;
constexpr double kPastLastEvent = 5;  // time for the end screen the replay leads to
constexpr int kFramesPerSecond = 60;  // the virtual clock's default

struct Segment {
  std::string replay;  // path; "" plays with no input
  double seconds = 0;
};

struct Game {
  std::string scene;
  std::vector<Segment> segments;
  long long frames = 0;
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsGame(const std::string& scene) {
  if (scene == "Launch" || scene == "Kit") return false;
  const bool placeholder = scene.size() > 5 && scene.rfind("Stage", 0) == 0 &&
                           std::all_of(scene.begin() + 5, scene.end(), [](char c) { return c >= '0' && c <= '9'; });
  return !placeholder;
}

int errorLines = 0;

// Loads the scene afresh and starts the segment's replay; false with `error`.
bool Start(const Game& game, const Segment& segment, std::string& error) {
  engine::testing::ResetEngineState();
  engine::Random::InitState(7);
  if (!segment.replay.empty() && !engine::Input::LoadReplayFile(segment.replay, error)) return false;
  return engine::SceneManager::LoadSceneNow(game.scene, error);
}

void PlayGame(benchmark::State& state, const Game& game) {
  std::string error;
  std::size_t next = 0;
  std::int64_t endMicros = 0;
  errorLines = 0;
  auto startNext = [&] {
    const Segment& s = game.segments[next++ % game.segments.size()];
    endMicros = static_cast<std::int64_t>(s.seconds * 1e6 + 0.5);
    return Start(game, s, error);
  };
  if (!startNext()) {
    state.SkipWithError((game.scene + ": " + error).c_str());
    return;
  }
  for (auto _ : state) {
    if (engine::Time::realMicros() >= endMicros) {
      state.PauseTiming();
      const bool ok = startNext();
      state.ResumeTiming();
      if (!ok) {
        state.SkipWithError((game.scene + ": " + error).c_str());
        break;
      }
    }
    engine::FrameLoop::Frame();
  }
  std::string label = game.scene + ":";
  for (const Segment& s : game.segments)
    label += " " + (s.replay.empty() ? std::string("no input") : fs::path(s.replay).filename().string());
  state.SetLabel(label);
  state.counters["replays"] = static_cast<double>(game.segments[0].replay.empty() ? 0 : game.segments.size());
  state.counters["gameSeconds"] = static_cast<double>(game.frames) / kFramesPerSecond;
  state.counters["errors"] = errorLines;
  engine::testing::ResetEngineState();
}

// The games of the build list with their replays; replays naming no game of the list are reported and left out.
std::vector<Game> FindGames(std::string& error) {
  if (!engine::testing::LoadBuildListForTests(error)) return {};
  std::vector<Game> games;
  std::map<std::string, std::size_t> byKey;  // every scene of the list; the index of its game, or none
  constexpr std::size_t kNotAGame = static_cast<std::size_t>(-1);
  for (const auto& entry : engine::SceneManager::buildList()) {
    byKey[Lower(entry.name)] = IsGame(entry.name) ? games.size() : kNotAGame;
    if (IsGame(entry.name)) games.push_back({entry.name, {}, 0});
  }
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(fs::path(engine::AssetDatabase::contentRoot()) / "replays", ec))
    if (f.path().extension() == ".json") files.push_back(f.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    engine::Replay replay;
    std::string why;
    if (!engine::Replay::LoadFile(file.string(), replay, why)) {
      std::fprintf(stderr, "skipped replay %s\n", why.c_str());
      continue;
    }
    const std::string key = replay.SceneKey(file.string());
    auto it = byKey.find(key);
    if (it == byKey.end()) {
      std::fprintf(stderr, "skipped replay %s: no scene '%s' in the build list\n", file.string().c_str(),
                   key.c_str());
      continue;
    }
    if (it->second == kNotAGame) continue;
    games[it->second].segments.push_back({file.string(), replay.duration() + kPastLastEvent});
  }
  for (Game& g : games) {
    if (g.segments.empty()) g.segments.push_back({"", kNoInputSeconds});
    for (const Segment& s : g.segments) g.frames += static_cast<long long>(s.seconds * kFramesPerSecond + 0.5);
  }
  return games;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  engine::Log::AddSink([](engine::LogLevel level, const std::string&) {
    if (level == engine::LogLevel::Error) ++errorLines;
  });
  // As the app runs headless: a display that makes no GL context while nothing asks for a picture.
  std::string error;
  engine::DisplaySettings settings;
  settings.headless = true;
  if (!engine::Display::Open(settings, error)) {
    std::fprintf(stderr, "game_frames: no headless display: %s\n", error.c_str());
    return 1;
  }
  const std::vector<Game> games = FindGames(error);
  if (games.empty()) {
    std::fprintf(stderr, "game_frames: no game to measure%s%s\n", error.empty() ? "" : ": ", error.c_str());
    return 1;
  }
  for (const Game& g : games)
    benchmark::RegisterBenchmark(("game_frame/" + g.scene).c_str(),
                                 [g](benchmark::State& state) { PlayGame(state, g); })
        ->Iterations(g.frames)
        ->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::Display::Close();
  return 0;
}
