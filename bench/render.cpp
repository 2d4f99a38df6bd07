// One iteration = one headless frame at 1280 x 720: 500 lit primitives (each with its own material colour, turning
// a little every frame) under one light, and a screen-space canvas of bars, icons and labels on top.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/engine_reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// Appends the transform of each of the 500 primitives to `spinning`. The pointers belong to the
// created objects, so the caller may use them only while the scene exists.
void BuildScene(std::vector<Transform*>& spinning) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->set_tag("MainCamera");
  camGo->AddComponent<Camera>();
  camGo->transform().set_position({0, 18, -30});
  camGo->transform().LookAt(Vector3(0, 0, 2));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().set_eulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                 PrimitiveType::Cylinder};
  for (int i = 0; i < 500; ++i) {
    GameObject* go = CreatePrimitive(kinds[i % 4]);
    // 25 columns by 20 rows, 1.6 apart: x runs from -19.2 to 19.2 and z from -12 to 18.4. Object
    // 30 is column 5 of row 1, at x = -11.2, z = -10.4.
    go->transform().set_position({static_cast<float>(i % 25) * 1.6f - 19.2f, 0.5f,
                                  static_cast<float>(i / 25) * 1.6f - 12.f});
    go->transform().set_localScale({0.8f, 0.8f, 0.8f});
    // Each channel lies between 0.3 and 1. The cycles 7, 5 and 3 share no factor, so a colour
    // comes back only after 105 objects. Object 8 gets red 0.417, green 0.825 and blue 1.
    go->GetComponent<MeshRenderer>()->material()->set_color(
        Color(0.3f + 0.7f * static_cast<float>(i % 7) / 6, 0.3f + 0.7f * static_cast<float>(i % 5) / 4,
              0.3f + 0.7f * static_cast<float>(i % 3) / 2));
    spinning.push_back(&go->transform());
  }

  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  for (int i = 0; i < 12; ++i) {
    GameObject* item = GameObject::Create("Item", &canvasGo->transform());
    auto* rt = item->AddComponent<RectTransform>();
    // Centres run from -560 to 540 in steps of 100, leaving 20 between the 80-wide icons.
    rt->anchoredPosition = {-560.f + 100.f * static_cast<float>(i), 300};
    rt->sizeDelta = {80, 80};
    auto* image = item->AddComponent<Image>();
    image->color = Color(1, 0.8f, 0.2f, 0.9f);
    image->imageType = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    // From 1/12 up to a full circle, so the icons all differ in how far they are filled.
    image->SetFillAmount(static_cast<float>(i + 1) / 12);
  }
  for (int i = 0; i < 4; ++i) {
    GameObject* label = GameObject::Create("Label", &canvasGo->transform());
    auto* rt = label->AddComponent<RectTransform>();
    rt->anchoredPosition = {0, -200.f - 40.f * static_cast<float>(i)};
    rt->sizeDelta = {600, 40};
    auto* text = label->AddComponent<Text>();
    text->text = "Stage " + std::to_string(i + 1) + "  Coins 12345  Level 7";
    text->fontSize = 28;
    text->alignment = TextAnchor::MiddleCenter;
  }
}

void BM_RenderFrame(benchmark::State& state) {
  testing::ResetEngineState();
  std::string error;
  DisplaySettings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.drawEveryFrame = true;
  // Nothing is built yet at this point, so a failed open can return without any clean-up.
  if (!Display::Open(settings, error)) {
    state.SkipWithError(("no headless display: " + error).c_str());
    return;
  }
  std::vector<Transform*> spinning;
  BuildScene(spinning);
  // Run before timing starts, so that the work of the first frames stays out of the result.
  FrameLoop::RunFrames(3);
  for (auto _ : state) {
    // The turning is inside the timed loop, so its cost counts as part of the frame.
    for (Transform* t : spinning) t->Rotate(Vector3(0, 1, 0), 2);
    FrameLoop::Frame();
  }
  // Must match the number of primitives that BuildScene creates.
  state.counters["objects"] = 500;
  Display::Close();
  testing::ResetEngineState();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
