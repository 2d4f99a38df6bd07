// One iteration = one frame of 1,000 objects, each with a per-frame component and a routine waiting on a timer.
#include <benchmark/benchmark.h>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  int ticks = 0;
  void Update() override { angle += 90.f * engine::Time::deltaTime(); }
  engine::Routine Tick() {
    while (true) {
      co_await engine::Seconds(0.25f);
      ++ticks;
    }
  }
};

void BM_FrameLoop(benchmark::State& state) {
  engine::World::Reset();
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 1000; ++i) {
    auto* s = engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    s->StartRoutine(s->Tick());
    spinners.push_back(s);
  }
  engine::FrameLoop::RunFrames(2);
  for (auto _ : state) engine::FrameLoop::Frame();
  benchmark::DoNotOptimize(spinners[0]->angle);
  state.counters["objects"] = 1000;
  engine::World::Reset();
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
