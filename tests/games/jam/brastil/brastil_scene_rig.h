// The shipped Brastil scene as a test rig: its boxes, spots, enemies and manager by name, and a finger that drags a
// box into the drop zone.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "tests/games/jam/common/jam_scene.h"
#include "games/jam/brastil/brastil_manager.h"
#include "games/jam/brastil/bullet_drag_physics.h"
#include "games/jam/brastil/bullet_spot.h"

namespace brastil::testing {

class BrastilScene : public jam::testing::JamScene {
 protected:
  std::string SceneName() const override { return "Brastil"; }
  void SetUp() override {
    JamScene::SetUp();
    manager = Find("BrastilManager").GetComponent<BrastilManager>();
  }

  BulletDragPhysics* Box(const std::string& name) { return Find("Boxes/" + name).GetComponent<BulletDragPhysics>(); }
  BulletSpot* Spot(int i) { return Find("Spots/Spot" + std::to_string(i)).GetComponent<BulletSpot>(); }
  BrastilEnemy* Enemy(int i) { return manager->enemies[i].get(); }

  /// Runs the fast opening (3 s of real time).
  void PlayOpening() {
    ASSERT_TRUE(StepUntil([] { return engine::Time::unscaledTime() >= 3.05f; }, 4));
    ASSERT_EQ(engine::Time::timeScale(), 1.f);
  }
  /// Drags the box from where it lies up its side of the table, clear of the spots, and across onto the drop zone
  /// in `frames` frames (plus press and release); the box, at most 50 units a second, keeps up with the default.
  void DragIntoZone(BulletDragPhysics* box, int frames = 24) {
    using engine::testing::Pointer;
    const engine::Vector3 from = box->transform().position();
    const engine::Vector3 beside(from.x, from.y, kZone.z);
    Pointer::PressWorld(from);
    const int up = frames / 2;
    for (int i = 1; i <= up; ++i) Pointer::MoveToWorld(engine::Vector3::Lerp(from, beside, float(i) / up));
    for (int i = 1; i <= frames - up; ++i)
      Pointer::MoveToWorld(engine::Vector3::Lerp(beside, kZone, float(i) / (frames - up)));
    Pointer::Release();
  }
  /// Keeps only the first `n` enemies in the game; the rest are removed from the scene before it starts.
  void KeepEnemies(std::size_t n) {
    for (std::size_t i = n; i < manager->enemies.size(); ++i) engine::Destroy(manager->enemies[i].get());
    manager->enemies.resize(n);
  }

  static constexpr engine::Vector3 kZone{0, 0.36f, -1.5f};
  BrastilManager* manager = nullptr;
};

}  // namespace brastil::testing
