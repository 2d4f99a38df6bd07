// Test support: a fresh engine per test, scenes built in code or loaded from files, the virtual clock stepped by
// frames or seconds, and the log captured.
//
// The fixture's bodies are inline here so that the engine library itself never links GoogleTest (the app links
// the same library); the engine-side work lives in engine_reset.h and scene_lookup.h.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/testing/engine_reset.h"
#include "engine/testing/scene_lookup.h"

namespace engine {
/// Vectors in test failure messages as the log writes them.
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << v.ToString(); }
}  // namespace engine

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

inline void SceneFixture::SetUp() {
  ResetEngineState();
  std::string error;
  if (!LoadBuildListForTests(error)) ADD_FAILURE() << "build list: " << error;
  log.Clear();
}

inline void SceneFixture::TearDown() { ResetEngineState(); }

inline void SceneFixture::LoadScene(const std::string& nameOrPath) {
  std::string error;
  if (!SceneManager::LoadSceneNow(nameOrPath, error))
    ADD_FAILURE() << "loading scene '" << nameOrPath << "': " << error;
}

inline GameObject& SceneFixture::Find(const std::string& nameOrPath) {
  if (GameObject* g = FindSceneObject(nameOrPath)) return *g;
  ADD_FAILURE() << "no object '" << nameOrPath << "' in the scene";
  // There is no object to hand back; end the test here (GoogleTest reports the exception too).
  throw std::runtime_error("no object '" + nameOrPath + "' in the scene");
}

}  // namespace engine::testing
