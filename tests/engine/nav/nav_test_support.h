// Small scenes for the navigation tests: a floor whose top is at y = 0, box obstacles, agents.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_mesh_walkable.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"

namespace nav_test {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::Vector3;

class NavTest : public engine::testing::SceneFixture {
 protected:
  /// A floor of `width` x `depth` centred on `center`, its top at center.y.
  GameObject* Floor(float width, float depth, Vector3 center = {}) {
    return engine::testing::MakeFloor(width, depth, center, /*collider=*/false);
  }
  /// A carving box standing on the floor.
  GameObject* Obstacle(Vector3 center, Vector3 size, bool carve = true) {
    GameObject* g = Create("Obstacle");
    g->transform().set_position(center);
    auto* o = g->AddComponent<engine::NavMeshObstacle>();
    o->size = size;
    o->carve = carve;
    return g;
  }
  NavMeshAgent* Agent(Vector3 at, const std::string& name = "Agent") {
    GameObject* g = Create(name);
    g->transform().set_position(at);
    return g->AddComponent<NavMeshAgent>();
  }
  static bool Arrived(const NavMeshAgent& a) {
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance;
  }
  static float FlatDistance(Vector3 a, Vector3 b) {
    a.y = b.y = 0;
    return Vector3::Distance(a, b);
  }
};

}  // namespace nav_test
