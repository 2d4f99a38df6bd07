// A shipped jam scene under test: loaded silent, with its end screens' Retry button and its replay files at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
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
};

}  // namespace jam::testing
