// A fresh engine per test and a few helpers shared by the tween tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/testing/engine_reset.h"
#include "engine/tween/tween.h"

namespace motion_test {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::testing::ResetEngineState(); }
  void TearDown() override { engine::testing::ResetEngineState(); }

  engine::GameObject* Make(const std::string& name = "Cube") { return engine::GameObject::Create(name); }
  void Frames(int n = 1) { engine::FrameLoop::RunFrames(n); }
  /// Steps whole frames until `seconds` of real clock time have passed.
  void Seconds(double s) { engine::FrameLoop::RunSeconds(s); }

  engine::LogCapture log;
};

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace motion_test
