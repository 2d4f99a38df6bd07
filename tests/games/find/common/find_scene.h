// The shipped scene of a find game, loaded fresh for each test and played by its replay files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/testing/scene_lookup.h"
#include "tests/support/replay_scene.h"

namespace find_test {

class FindScene : public test_support::ReplayScene {
 protected:
  explicit FindScene(std::string scene) : ReplayScene(std::move(scene)) {}
};

}  // namespace find_test
