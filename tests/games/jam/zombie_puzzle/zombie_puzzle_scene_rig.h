// The shipped ZombiePuzzle scene as a test rig: its managers, blocks and zombies by name.
#pragma once

#include <string>

#include "games/jam/zombie_puzzle/bullet.h"
#include "games/jam/zombie_puzzle/spot_manager.h"
#include "games/jam/zombie_puzzle/zombie.h"
#include "tests/games/jam/common/jam_scene.h"

namespace zombie_puzzle::testing {

// Gives the ZombiePuzzle tests the scene's parts as typed pointers, found by their path in the
// hierarchy. The base SetUp runs before the two managers are looked up and kept for the test;
// blocks, zombies and spots are looked up anew at each call, so they are also right after a scene
// restart.
class ZombiePuzzleScene : public jam::testing::JamScene {
 protected:
  std::string SceneName() const override { return "ZombiePuzzle"; }
  void SetUp() override {
    JamScene::SetUp();
    zombies = Find("ZombieManager").GetComponent<ZombieManager>();
    cannons = Find("CannonManager").GetComponent<CannonManager>();
  }
  Zombie* ZombieAt(int k) { return Find("Zombies/Zombie" + std::to_string(k)).GetComponent<Zombie>(); }
  GimickMover* Block(const std::string& name) { return Find("Gimick/Blocks/" + name).GetComponent<GimickMover>(); }
  engine::Transform* Spot(int row, int column) {
    // Row and column are joined as digits, so Spot(0, 1) looks up "Gimick/Spots/Spot01".
    return &Find("Gimick/Spots/Spot" + std::to_string(row) + std::to_string(column)).transform();
  }
  static BulletManager& Bullets() { return *BulletManager::Instance; }

  ZombieManager* zombies = nullptr;
  CannonManager* cannons = nullptr;
};

}  // namespace zombie_puzzle::testing
