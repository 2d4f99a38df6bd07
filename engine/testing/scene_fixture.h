// Test support: a fresh engine per test, scenes built in code or loaded from files, the virtual clock stepped by
// frames or seconds, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine::testing {

class SceneFixture : public ::testing::Test {
 protected:
  /// Resets the world and the class-wide engine state, loads the build list, seeds the RNG with 1.
  void SetUp() override;
  void TearDown() override;

  /// Loads a scene by name, build index or path at once; fails the test with the loader's message on error.
  void LoadScene(const std::string& nameOrPath);
  GameObject* Create(const std::string& name, Transform* parent = nullptr) { return GameObject::Create(name, parent); }
  /// Object by name or path in the current scene; fails the test when absent.
  GameObject& Find(const std::string& nameOrPath);

  void StepFrames(int n = 1) { FrameLoop::RunFrames(n); }
  /// Steps frames until `seconds` of real clock time have passed.
  void StepSeconds(double seconds) { FrameLoop::RunSeconds(seconds); }
  bool StepUntil(const std::function<bool()>& pred, double maxSeconds) { return FrameLoop::RunUntil(pred, maxSeconds); }

  LogCapture log;
};

}  // namespace engine::testing
