// One iteration = one frame of 50 agents crossing a 50 x 50 floor with box obstacles, in two crossing streams,
// with obstacle avoidance on. An agent that arrives turns back to the other side, so the crowd never settles.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_walkable.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::Vector3;

struct Walker {
  NavMeshAgent* agent;
  Vector3 a, b;
  bool toB = true;
};

std::vector<Walker> BuildCrossing() {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().set_position({0, -0.5f, 0});
  floor->transform().set_localScale({50, 1, 50});
  floor->AddComponent<engine::NavMeshWalkable>();
  // A 4 x 4 grid of pillars, plus two long counters.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      GameObject* o = GameObject::Create("Pillar");
      o->transform().set_position({-12.f + 8.f * i, 1, -12.f + 8.f * j});
      o->AddComponent<engine::NavMeshObstacle>()->size = {2, 2, 2};
    }
  for (float z : {-20.f, 20.f}) {
    GameObject* o = GameObject::Create("Counter");
    o->transform().set_position({0, 1, z});
    o->AddComponent<engine::NavMeshObstacle>()->size = {14, 2, 1};
  }
  std::vector<Walker> walkers;
  for (int i = 0; i < 50; ++i) {
    const float lane = -22.f + 44.f * static_cast<float>(i % 25) / 24.f;
    const bool eastbound = i < 25;
    Walker w;
    w.a = eastbound ? Vector3{-23, 0, lane} : Vector3{lane, 0, -23};
    w.b = eastbound ? Vector3{23, 0, -lane} : Vector3{-lane, 0, 23};
    GameObject* g = GameObject::Create("Agent");
    g->transform().set_position(w.a);
    w.agent = g->AddComponent<NavMeshAgent>();
    w.agent->SetDestination(w.b);
    walkers.push_back(w);
  }
  return walkers;
}

void BM_NavCrossing(benchmark::State& state) {
  engine::World::Reset();
  std::vector<Walker> walkers = BuildCrossing();
  engine::FrameLoop::RunFrames(2);  // bake and first paths
  int turns = 0;
  for (auto _ : state) {
    engine::FrameLoop::Frame();
    for (Walker& w : walkers) {
      NavMeshAgent& a = *w.agent;
      if (a.pathPending() || a.remainingDistance() > a.stoppingDistance) continue;
      w.toB = !w.toB;
      a.SetDestination(w.toB ? w.b : w.a);
      ++turns;
    }
  }
  state.counters["agents"] = static_cast<double>(walkers.size());
  state.counters["polygons"] = engine::NavMesh::PolygonCount();
  state.counters["turns"] = turns;
  engine::World::Reset();
}
BENCHMARK(BM_NavCrossing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
