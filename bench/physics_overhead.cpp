// What the engine's physics layer costs over Bullet itself: 1,000 boxes falling onto a ground for 600 steps, once as
// engine objects (game objects, colliders, bodies, transform sync, contact dispatch) and once as the same Bullet
// world built by hand. The Google Benchmark cases time single steps; the comparison after them times whole runs of
// 600 steps in the same process and ends with "ratio: X" (engine / raw).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/raw_box_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kSide = 10;  // 10 x 10 x 10 boxes
constexpr int kSteps = 600;
constexpr float kStep = 0.02f;

engine::Vector3 BoxPosition(int i) {
  int x = i % kSide, z = (i / kSide) % kSide, y = i / (kSide * kSide);
  return {(x - kSide / 2) * 1.6f + 0.1f * (y % 3), 1 + y * 1.6f, (z - kSide / 2) * 1.6f + 0.07f * (y % 2)};
}

/// The scene as engine objects.
struct EngineScene {
  EngineScene() {
    engine::World::Reset();
    auto* ground = engine::GameObject::Create("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    for (int i = 0; i < kSide * kSide * kSide; ++i) {
      auto* box = engine::GameObject::Create("Box");
      box->transform().set_position(BoxPosition(i));
      box->AddComponent<engine::BoxCollider>();
      box->AddComponent<engine::Rigidbody>();
    }
  }
  ~EngineScene() { engine::World::Reset(); }
  void Step() { engine::Physics::Simulate(kStep); }
};

/// The same world straight on Bullet, set up as the engine sets up its own.
struct RawScene {
  engine::physics_detail::RawBoxWorld world{Positions(), {0, -0.5f, 0}, {50, 0.5f, 50}};
  static std::vector<engine::Vector3> Positions() {
    std::vector<engine::Vector3> out;
    for (int i = 0; i < kSide * kSide * kSide; ++i) out.push_back(BoxPosition(i));
    return out;
  }
  void Step() { world.Step(kStep); }
};

template <class Scene>
void StepBenchmark(benchmark::State& state) {
  auto scene = std::make_unique<Scene>();
  int steps = 0;
  for (auto _ : state) {
    if (steps == kSteps) {
      state.PauseTiming();
      scene.reset();
      scene = std::make_unique<Scene>();
      steps = 0;
      state.ResumeTiming();
    }
    scene->Step();
    ++steps;
  }
}

void BM_EngineStep(benchmark::State& state) { StepBenchmark<EngineScene>(state); }
void BM_RawBulletStep(benchmark::State& state) { StepBenchmark<RawScene>(state); }
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

template <class Scene>
double RunSeconds() {
  Scene scene;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) scene.Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Alternate the two runs and keep each one's best, so that a noisy moment does not decide the ratio.
  double engineBest = 1e9, rawBest = 1e9;
  for (int round = 0; round < 5; ++round) {
    rawBest = std::min(rawBest, RunSeconds<RawScene>());
    engineBest = std::min(engineBest, RunSeconds<EngineScene>());
  }
  std::printf("1000 boxes, %d steps of %.2f s\n", kSteps, kStep);
  std::printf("engine: %.3f s\n", engineBest);
  std::printf("raw bullet: %.3f s\n", rawBest);
  std::printf("ratio: %.3f\n", engineBest / rawBest);
  return 0;
}
