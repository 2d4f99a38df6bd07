// The shipped scene of a find game, loaded fresh for each test and played by its replay files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/support/replay_scene.h"
#include "engine/testing/scene_lookup.h"

namespace find_test {

class FindScene : public test_support::ReplayScene {
 protected:
  explicit FindScene(std::string scene) : scene_(std::move(scene)) {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene(scene_);
  }

 private:
  std::string scene_;
};

}  // namespace find_test
