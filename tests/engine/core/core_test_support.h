// A fresh engine for each core test, without content: objects are built in code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace core_test {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Reset(); }
  void TearDown() override { engine::World::Reset(); }
  engine::LogCapture log;
};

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
