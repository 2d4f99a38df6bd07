// The shipped Bus Puzzle scene as a test rig: the bus, its mover and the scene's named parts.
#pragma once

#include <string>

#include "games/jam/bus_puzzle/bus.h"
#include "games/jam/bus_puzzle/object_mover.h"
#include "games/jam/bus_puzzle/spot_manager_human.h"
#include "tests/games/jam/common/jam_scene.h"

namespace bus_puzzle::testing {

class BusPuzzleScene : public jam::testing::JamScene {
 protected:
  std::string SceneName() const override { return "BusPuzzle"; }
  void SetUp() override {
    JamScene::SetUp();
    bus = Find("Bus").GetComponent<Bus>();
    mover = Find("Bus").GetComponent<ObjectMover>();
  }
  engine::Transform* Spot(int row, int column) {
    return &Find("Spots/Spot" + std::to_string(row) + std::to_string(column)).transform();
  }
  bool Rider(int k) { return Shown("Bus/BusModel/Rider" + std::to_string(k)); }

  Bus* bus = nullptr;
  ObjectMover* mover = nullptr;
};

}  // namespace bus_puzzle::testing
