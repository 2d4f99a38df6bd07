// Small BALL scenes: the camera and floor of the arcade tests, the ball with followers, and blocks.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/physics/contacts.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "games/arcade/ball/ball_controller.h"
#include "games/arcade/ball/ball_destroyable_object.h"
#include "games/arcade/ball/ball_player_controller.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace ball_test {

using ball::BallController;
using ball::BallDestroyableObject;
using ball::BallPlayerController;
using engine::GameObject;
using engine::Vector3;

class BallTest : public arcade_test::ArcadeTest {
 protected:
  /// The ball (diameter 2.75, resting on the floor at `at`) and `followers` follower balls behind it, started.
  BallPlayerController* Ball(Vector3 at, int followers = 0, bool gravity = true) {
    GameObject* g = Create("Ball");
    g->transform().set_position(at + Vector3{0, 1.375f, 0});
    g->AddComponent<engine::SphereCollider>();
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->useGravity = gravity;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    if (!gravity) body->constraints = body->constraints | engine::RigidbodyConstraints::FreezePositionY;
    auto* player = g->AddComponent<BallPlayerController>();
    player->rb = body;
    player->canStackPoint = &Create("CanStackPoint", &g->transform())->transform();
    for (int k = 0; k < followers; ++k) {
      GameObject* f = Create("Follower" + std::to_string(k + 1));
      f->transform().set_position(at + Vector3{0, 1.375f, -3.f * (k + 1)});
      f->AddComponent<engine::SphereCollider>();
      auto* fb = f->AddComponent<engine::Rigidbody>();
      fb->useGravity = false;
      auto* c = f->AddComponent<BallController>();
      c->playerController = player;
      c->ballIndex = k;
      player->ballPrefabs.push_back(f);
    }
    StepFrames(1);
    return player;
  }

  /// A block of `hitPoint` at `at` with its label, a prepared broken child with a body, and `pieces` pieces.
  BallDestroyableObject* Block(Vector3 at, int pieces = 5, int hitPoint = 10) {
    GameObject* g = Create("Block");
    g->set_tag("Destroy");
    g->transform().set_position(at);
    g->AddComponent<engine::BoxCollider>()->size = {3, 2, 3};
    g->AddComponent<engine::MeshRenderer>();
    Create("Label", &g->transform())->AddComponent<engine::TextMesh>();
    GameObject* broken = Create("Broken", &g->transform());
    broken->AddComponent<engine::Rigidbody>();
    broken->AddComponent<engine::BoxCollider>();
    broken->SetActive(false);
    auto* block = g->AddComponent<BallDestroyableObject>();
    block->hitPoint = hitPoint;
    block->fractureObject = &broken->transform();
    block->objectAmount = pieces;
    block->objectPrefab = Template("Piece", "Can");
    StepFrames(1);
    return block;
  }

  /// A template object of `tag` (outside the scene).
  static GameObject* Template(const std::string& name, const std::string& tag) {
    GameObject* t = engine::World::Get().CreateObject(name, nullptr, /*isTemplate=*/true);
    t->set_tag(tag);
    return t;
  }
};

}  // namespace ball_test
