// 10,000 running move tweens; one iteration is one frame.
//   BM_TweenFrame: a whole frame of the loop (the tween phase plus the rest of an otherwise idle frame).
//   BM_TweenPhase: the tween phase alone (every tween advanced and its transform written).
#include <benchmark/benchmark.h>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/testing/engine_reset.h"
#include "engine/tween/tween.h"
#include "engine/tween/detail/tween_state.h"

namespace {

constexpr int kTweens = 10000;

void MakeTweens() {
  engine::testing::ResetEngineState();
  for (int i = 0; i < kTweens; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Mover");
    go->transform().set_position({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
    engine::Tweens::Move(go->transform(), {static_cast<float>(i % 100), 5, static_cast<float>(i / 100)}, 2.f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
  }
  engine::FrameLoop::RunFrames(2);  // every tween started
}

void BM_TweenFrame(benchmark::State& state) {
  MakeTweens();
  for (auto _ : state) engine::FrameLoop::Frame();
  state.counters["tweens"] = engine::Tweens::ActiveCount();
  engine::testing::ResetEngineState();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMillisecond);

void BM_TweenPhase(benchmark::State& state) {
  MakeTweens();
  auto& manager = engine::tween_internal::Manager::Get();
  for (auto _ : state) manager.Update(1.f / 60.f, 1.f / 60.f);
  state.counters["tweens"] = engine::Tweens::ActiveCount();
  engine::testing::ResetEngineState();
}
BENCHMARK(BM_TweenPhase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
