// Frame cost of the Grumbel scene, headless (no renderer): the shipped scene with its queue lengthened to 20
// buyers and 30 raw patties spread over the yard, played by its replay so the player walks, hands off, cooks and
// sells while it is measured. One iteration is one frame of the frame loop (input, physics, updates, routines,
// navigation, tweens, animation).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_file.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/testing/engine_reset.h"
#include "engine/testing/scene_lookup.h"
#include "games/arcade/grumbel/customer_manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kBuyers = 20;
constexpr int kPatties = 30;

bool SetUpStand(std::string& error) {
  engine::testing::ResetEngineState();
  engine::AudioSystem::set_output(engine::AudioOutput::Silent);
  if (!engine::testing::LoadBuildListForTests(error)) return false;
  if (!engine::SceneManager::LoadSceneNow("Grumbel", error)) return false;

  auto* queue = engine::FindObjectOfType<grumbel::CustomerManager>();
  if (!queue) {
    error = "no CustomerManager in the Grumbel scene";
    return false;
  }
  // More queue places before the first frame, so the queue's start fills every one: two files down the right side.
  for (int i = static_cast<int>(queue->customerSpots.size()); i < kBuyers; ++i) {
    GameObject* spot = GameObject::Create("ExtraSpot" + std::to_string(i), &queue->transform());
    const int row = i - 5;
    spot->transform().set_position({row % 2 ? 4.4f : 5.6f, 0, 1.7f - 1.4f * static_cast<float>(row / 2)});
    queue->customerSpots.push_back(&spot->transform());
  }
  GameObject* patty = engine::LoadTemplate("templates/grumbel/raw_patty.json", error);
  if (!patty) return false;
  for (int i = 0; i < kPatties; ++i)
    engine::Instantiate(*patty, {engine::Random::Range(-5.5f, 4.f), 0.3f, engine::Random::Range(-9.f, -1.f)},
                        engine::Quaternion::identity());
  if (!engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/grumbel_play.json", error))
    return false;
  engine::FrameLoop::RunSeconds(3);  // the queue fills, the first patties are launched and picked up
  return true;
}

void BM_GrumbelFrame(benchmark::State& state) {
  std::string error;
  if (!SetUpStand(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) engine::FrameLoop::Frame();
  auto* queue = engine::FindObjectOfType<grumbel::CustomerManager>();
  state.counters["buyers"] = queue ? static_cast<double>(queue->activeCustomers.size()) : 0;
  state.counters["rawPattyObjects"] = static_cast<double>(engine::testing::FindSceneObjects("RawPatty(Clone)").size());
  engine::testing::ResetEngineState();
}

// 3000 frames: 50 s of the replay, through hand-offs, cooking and sales.
BENCHMARK(BM_GrumbelFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
