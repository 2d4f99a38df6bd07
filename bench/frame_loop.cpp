// One iteration = one frame of 1,000 objects, each with a per-frame component and a routine waiting on a timer;
// and one frame of 1,000 props whose components never tick (they should cost the frame loop nothing).
#include <benchmark/benchmark.h>

#include "engine/content/registry.h"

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

namespace bench_frame_loop {
/// A prop: fields only, no per-frame hook (registered, so the world knows it never ticks).
class Prop : public engine::Component {
 public:
  float weight = 1;
  BOOST_DESCRIBE_CLASS(Prop, (engine::Component), (weight), (), ())
};
}  // namespace bench_frame_loop
ENGINE_REGISTER_COMPONENT(bench_frame_loop::Prop)

namespace {

void BM_FrameLoopStillProps(benchmark::State& state) {
  engine::World::Reset();
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Prop")->AddComponent<bench_frame_loop::Prop>();
  engine::FrameLoop::RunFrames(2);
  for (auto _ : state) engine::FrameLoop::Frame();
  state.counters["objects"] = 1000;
  engine::World::Reset();
}
BENCHMARK(BM_FrameLoopStillProps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
