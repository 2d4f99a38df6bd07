// The shipped Plasket scene as a test rig: its blocks, goals and manager by name, and a finger that drags a block
// into a goal.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "tests/games/jam/common/jam_scene.h"
#include "games/jam/plasket/block_drag_physics.h"
#include "games/jam/plasket/word_stage_manager.h"

namespace plasket::testing {

class PlasketScene : public jam::testing::JamScene {
 protected:
  std::string SceneName() const override { return "Plasket"; }
  void SetUp() override {
    JamScene::SetUp();
    manager = Find("WordStageManager").GetComponent<WordStageManager>();
  }

  BlockDragPhysics* Block(const std::string& name) { return Find("Blocks/" + name).GetComponent<BlockDragPhysics>(); }
  /// The slots of "CAT" (goal 0) or "ZOO" (goal 1).
  std::vector<LetterMapping>& Slots(int goal) { return manager->goalDatas[goal].letterMappings; }
  bool Open(int goal, int slot) { return !Slots(goal)[slot].closedLetterObject; }

  /// Drags the block out of its row straight ahead, then into the goal as close above its own column as the goal
  /// allows, at `speed` world units a second (the blocks' cap is 20), and releases it there.
  void DragInto(BlockDragPhysics* block, const std::string& word, float speed = 12) {
    using engine::testing::Pointer;
    const engine::Vector3 start = block->transform().position();
    const engine::Vector3 goal = Find("Goal" + word).transform().position();
    const engine::Vector3 ahead(start.x, start.y, 1);
    const engine::Vector3 end(std::clamp(start.x, goal.x - 1.5f, goal.x + 1.5f), start.y, goal.z);
    Pointer::PressWorld(start);
    for (const auto& [from, to] : {std::pair{start, ahead}, std::pair{ahead, end}}) {
      const int frames = std::max(1, static_cast<int>(std::ceil(engine::Vector3::Distance(from, to) / speed * 60)));
      for (int i = 1; i <= frames; ++i)
        Pointer::MoveToWorld(engine::Vector3::Lerp(from, to, static_cast<float>(i) / frames));
    }
    Pointer::Release();
  }

  WordStageManager* manager = nullptr;
};

}  // namespace plasket::testing
