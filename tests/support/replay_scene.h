// Test support for the scene tests of the games: a shipped scene loaded silently, played by a replay file from
// content/replays/, its end screens' Retry button, and its log as one story for a failure message; and the static floor
// many rule rigs stand on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/testing/scene_fixture.h"
#include "engine/testing/scene_lookup.h"

namespace test_support {

class ReplayScene : public engine::testing::SceneFixture {
 protected:
  /// A fixture that loads the shipped scene `scene` before each test (none when empty).
  explicit ReplayScene(std::string scene = "") : scene_(std::move(scene)) {}
  void SetUp() override {
    SceneFixture::SetUp();
    if (!scene_.empty()) Load(scene_);
  }
  /// Silences the sound and loads the shipped scene `scene` at once.
  void Load(const std::string& scene) {
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene(scene);
  }
  /// Plays a replay file (a path under content/) from now on; fails the test when it does not load.
  void Play(const std::string& replay) {
    std::string error;
    ASSERT_TRUE(engine::Input::LoadReplayFile(std::string(VELTRA_SOURCE_DIR) + "/content/" + replay, error)) << error;
  }
  /// Whether the object (a name or path) is active in the current scene.
  static bool Shown(const std::string& name) { return engine::testing::IsSceneObjectActive(name); }
  /// Taps the end screen's Retry button (centred, 430 reference pixels below the middle); the scene loads anew.
  void TapRetry() {
    engine::testing::Pointer::Tap({360, 210});
    StepFrames(2);
  }
  /// Every log line so far, one a line.
  std::string Story() const {
    std::string out;
    for (const auto& line : log.lines()) out += line.text + "\n";
    return out;
  }

 private:
  std::string scene_;
};

/// A static box floor whose top is at height 0, `size` wide and deep; tagged `tag` when given.
inline engine::GameObject* MakeFloor(float size, const std::string& tag = "") {
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  if (!tag.empty()) floor->set_tag(tag);
  floor->transform().set_position({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
  return floor;
}

}  // namespace test_support
