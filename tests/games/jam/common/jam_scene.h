// A shipped jam scene under test: loaded silent, with its end screens' Retry button and its replay files at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "engine/testing/scene_fixture.h"

namespace jam::testing {

class JamScene : public engine::testing::SceneFixture {
 protected:
  /// The scene the test opens (a build-list name).
  virtual std::string SceneName() const = 0;
  /// Resets the engine and loads the scene with sound off.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene(SceneName());
  }
  bool Shown(const std::string& name) { return engine::testing::IsSceneObjectActive(name); }
  /// Plays a replay file of content/ from now on; fails the test when it does not load.
  void Play(const std::string& replay) {
    std::string error;
    ASSERT_TRUE(engine::Input::LoadReplayFile(std::string(VELTRA_SOURCE_DIR) + "/content/" + replay, error)) << error;
  }
  /// Taps the end screen's Retry button (centred, 510 reference pixels below the middle); the scene loads anew.
  void TapRetry() {
    engine::testing::Pointer::Tap({360, 130});
    StepFrames(2);
  }
};

}  // namespace jam::testing
