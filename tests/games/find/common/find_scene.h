// The shipped scene of a find game, loaded fresh for each test and played by its replay files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "engine/testing/scene_lookup.h"

namespace find_test {

class FindScene : public engine::testing::SceneFixture {
 protected:
  explicit FindScene(std::string scene) : scene_(std::move(scene)) {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene(scene_);
  }
  /// Plays a replay file (path under content/) from now on; fails the test when it does not load.
  void Play(const std::string& replay) {
    std::string error;
    ASSERT_TRUE(engine::Input::LoadReplayFile(std::string(VELTRA_SOURCE_DIR) + "/content/" + replay, error)) << error;
  }
  static bool Shown(const std::string& name) { return engine::testing::IsSceneObjectActive(name); }

 private:
  std::string scene_;
};

}  // namespace find_test
