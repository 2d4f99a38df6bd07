// The core tests: the engine's one scene fixture (a fresh engine per test; these build their objects in code), and a
// recorder of hook calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/testing/scene_fixture.h"

namespace core_test {

using CoreTest = engine::testing::SceneFixture;

/// Records hook calls into a shared journal as "name:Hook".
class Recorder : public engine::Component {
 public:
  static std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
  }
  std::string label = "r";
  void Awake() override { journal().push_back(label + ":Awake"); }
  void OnEnable() override { journal().push_back(label + ":OnEnable"); }
  void Start() override { journal().push_back(label + ":Start"); }
  void Update() override { journal().push_back(label + ":Update"); }
  void FixedUpdate() override { journal().push_back(label + ":FixedUpdate"); }
  void LateUpdate() override { journal().push_back(label + ":LateUpdate"); }
  void OnDisable() override { journal().push_back(label + ":OnDisable"); }
  void OnDestroy() override { journal().push_back(label + ":OnDestroy"); }
};

}  // namespace core_test
