// A shipped jam scene under test: loaded silent, with its end screens' Retry button and its replay files at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/replay_scene.h"

namespace jam::testing {

class JamScene : public test_support::ReplayScene {
 protected:
  /// The scene the test opens (a build-list name).
  virtual std::string SceneName() const = 0;
  /// Resets the engine and loads the scene with sound off.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene(SceneName());
  }
  /// Taps the end screen's Retry button (centred, 510 reference pixels below the middle); the scene loads anew.
  void TapRetry() {
    engine::testing::Pointer::Tap({360, 130});
    StepFrames(2);
  }
  /// The box around everything drawn at the object `path` and below it.
  engine::Bounds DrawnBounds(const std::string& path) {
    std::vector<engine::Renderer*> renderers = Find(path).GetComponentsInChildren<engine::Renderer>();
    engine::Bounds box = renderers.empty() ? engine::Bounds() : renderers.front()->bounds();
    for (const engine::Renderer* r : renderers) box.Encapsulate(r->bounds());
    return box;
  }
  /// Whether every corner of `box` lies in front of the main camera and on the screen, at least `topPixels` below
  /// its top edge (where a title sits) and `bottomPixels` above its bottom edge.
  static bool InView(const engine::Bounds& box, float topPixels = 0, float bottomPixels = 0) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vector3 e = box.extents;
      const engine::Vector3 p =
          box.center + engine::Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z);
      const engine::Vector3 s = camera->WorldToScreenPoint(p);
      if (s.z <= 0 || s.x < 0 || s.x > engine::Screen::width() || s.y < bottomPixels ||
          s.y > engine::Screen::height() - topPixels)
        return false;
    }
    return true;
  }
};

}  // namespace jam::testing
