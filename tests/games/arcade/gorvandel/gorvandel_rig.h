// Small river scenes: the camera looking down along +z, a walkable floor, the river character with its stack
// points and trail, the boat with its rider spot and garbage spot, and a bin with its spots and money template.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "games/arcade/gorvandel/boat_controller.h"
#include "games/arcade/gorvandel/dust_box.h"
#include "games/arcade/gorvandel/river_player_controller.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace gorvandel_test {

using arcade_test::Near;
using engine::GameObject;
using engine::Vector3;
using gorvandel::BoatController;
using gorvandel::DustBox;
using gorvandel::RiverPlayerController;

class RiverTest : public arcade_test::ArcadeTest {
 protected:
  void SetUp() override {
    ArcadeTest::SetUp();
    MainCamera();
    Floor();
  }

  /// The character at `at`, started, with its trail.
  RiverPlayerController* River(Vector3 at = {}) {
    RiverPlayerController* p = Player<RiverPlayerController>(at);
    p->canStackPoint = p->transform().Find("PattyStackPoint");
    p->playerCollider = p->GetComponent<engine::Collider>();
    Create("Trail", &p->transform());
    StepFrames(1);
    return p;
  }

  /// The boat moored at `at`: a kinematic body with its trigger.
  BoatController* Boat(Vector3 at, GameObject* trail = nullptr) {
    GameObject* g = Create("Boat");
    g->set_tag("Boat");
    g->transform().set_position(at);
    auto* trigger = g->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {2, 1.5f, 4};
    g->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* boat = g->AddComponent<BoatController>();
    boat->playerSpot = &Create("PlayerSpot", &g->transform())->transform();
    boat->garbageCollectSpot = &Create("GarbageSpot", &g->transform())->transform();
    boat->boatCollider = trigger;
    boat->playerTrail = trail;
    StepFrames(1);
    return boat;
  }

  /// A bin at `at` whose pile lies at `pile`.
  DustBox* Bin(Vector3 at, Vector3 pile) {
    GameObject* g = Create("Bin");
    g->transform().set_position(at);
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* bin = g->AddComponent<DustBox>();
    bin->dumpSpot = &Create("DumpSpot", &g->transform())->transform();
    bin->appearSpot = &Create("AppearSpot", &g->transform())->transform();
    bin->lid = &Create("Lid", &g->transform())->transform();
    bin->moneySpawner = &Create("Spawner", &g->transform())->transform();
    GameObject* spot = Create("MoneySpot");
    spot->transform().set_position(pile);
    bin->moneySpot = &spot->transform();
    GameObject* money = engine::World::Get().CreateObject("Money", nullptr, /*isTemplate=*/true);
    money->set_tag("Money");
    bin->moneyPrefab = money;
    StepFrames(1);
    return bin;
  }

  /// A loose garbage item at `at`.
  GameObject* Garbage(Vector3 at, const std::string& name = "Garbage") { return Body(name, "Garbage", at); }

  static engine::Collider& ColliderOf(engine::Component& c) { return *c.GetComponent<engine::Collider>(); }
  static engine::Collider& ColliderOf(GameObject& g) { return *g.GetComponent<engine::Collider>(); }
};

}  // namespace gorvandel_test
