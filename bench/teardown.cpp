// One iteration = one teardown of a scene built from templates, as the app's end does it (World::Reset): the
// template trees and one copy of each in the scene, every object with a prop component. Two shapes, at sizes ten
// times apart, so a teardown that grows faster than its objects shows as a time ratio above ten (items_per_second
// counts objects torn down; past some 10,000 objects they no longer fit the caches, and each costs more to reach):
//   tree/N   one template of N objects, each node with two children (as templates that hold two copies of the last)
//   chain/N  one template of N objects nested one inside the other (as templates that each hold the last one)
#include <benchmark/benchmark.h>

#include "engine/content/instantiate.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace bench_teardown {
/// A prop: fields only, copied with its object.
class Part : public engine::Component {
 public:
  float weight = 1;
  BOOST_DESCRIBE_CLASS(Part, (engine::Component), (weight), (), ())
};
}  // namespace bench_teardown
ENGINE_REGISTER_COMPONENT(bench_teardown::Part)

namespace {

using engine::GameObject;
using engine::World;

GameObject* MakeTemplateObject(GameObject* parent) {
  GameObject* g = World::Get().CreateObject("Part", parent ? &parent->transform() : nullptr, /*isTemplate=*/true);
  g->AddComponent<bench_teardown::Part>();
  return g;
}

// A balanced binary tree of n objects made depth first, as a template file that holds two copies of the last is.
GameObject* MakeSubtree(GameObject* parent, int n) {
  GameObject* node = MakeTemplateObject(parent);
  const int left = (n - 1) / 2;
  if (left > 0) MakeSubtree(node, left);
  if (n - 1 - left > 0) MakeSubtree(node, n - 1 - left);
  return node;
}
GameObject* MakeTree(int n) { return MakeSubtree(nullptr, n); }

GameObject* MakeChain(int n) {
  GameObject* root = MakeTemplateObject(nullptr);
  GameObject* last = root;
  for (int k = 1; k < n; ++k) last = MakeTemplateObject(last);
  return root;
}

void Teardown(benchmark::State& state, GameObject* (*make)(int)) {
  const int n = static_cast<int>(state.range(0));
  World::Reset();
  for (auto _ : state) {
    state.PauseTiming();
    engine::Instantiate(*make(n));
    state.ResumeTiming();
    World::Reset();
  }
  state.counters["objects"] = 2.0 * n;  // the template and its copy
  state.SetItemsProcessed(state.iterations() * 2 * n);
}

void BM_TeardownTree(benchmark::State& state) { Teardown(state, MakeTree); }
void BM_TeardownChain(benchmark::State& state) { Teardown(state, MakeChain); }

BENCHMARK(BM_TeardownTree)->Name("teardown/tree")->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeardownChain)->Name("teardown/chain")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
