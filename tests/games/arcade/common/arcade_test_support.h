// Small scenes for the carry-and-serve tests: a floor on the navigation mesh, a main camera looking down the yard
// along +z, a player of any member with its animator, body, collider, agent and stack points, and loose bodies.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_walkable.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/testing/builders.h"
#include "engine/testing/scene_fixture.h"
#include "games/arcade/common/obstacle_hit_scatter.h"
#include "tests/games/arcade/common/test_rows.h"

namespace arcade_test {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

/// A player whose member row is chosen at run time, so one class stands for every member of the table.
class TestCarrier final : public arcade::ObstacleHitScatter {
 public:
  const arcade::CarryStackSettings* rules = &rows::DownColumn();
  Ref<Transform> itemPoint;
  std::vector<Ref<GameObject>> items;

  std::vector<Ref<GameObject>>& ItemStack() override { return items; }
  Transform* ItemStackPoint() const override { return itemPoint.get(); }
  const arcade::CarryStackSettings& Settings() const override { return *rules; }
};

inline bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return Vector3::Distance(a, b) <= tolerance; }

class ArcadeTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    controller_ = std::make_unique<engine::AnimatorController>();
    controller_->AddState("Idle").AddState("Walk");
    controller_->AddLayer("Upper", 0).AddState("Hold", 1, true, 1);
    controller_->AddParameter("isHolding", engine::AnimatorParameterType::Bool);
    pickSound_ = engine::AudioClip::Tone("pick", 440, 0.05f);
    moneySound_ = engine::AudioClip::Tone("coin", 880, 0.05f);
    setSound_ = engine::AudioClip::Tone("set", 660, 0.05f);
  }

  /// The main camera high behind the yard, looking down along +z (screen right is world +x, up is +z).
  engine::Camera* MainCamera() {
    return engine::testing::MakeMainCamera({0, 20, -14}, engine::Quaternion::Euler(55, 0, 0));
  }

  /// A static floor whose top is at y = 0, walkable for agents.
  GameObject* Floor(float width = 40, float depth = 40) { return engine::testing::MakeFloor(width, depth); }

  /// A body of `tag` at `at`: a box with a rigid body that does not fall.
  GameObject* Body(const std::string& name, const std::string& tag, Vector3 at, float size = 0.4f) {
    return engine::testing::MakeBox(
        name, at, {.size = Vector3::one() * size, .body = engine::testing::BoxBody::Dynamic, .tag = tag});
  }

  /// Fills the family fields every player shares and gives it a body, collider, animator, sound and stack points.
  template <class P>
  P* Player(Vector3 at, bool withAgent = true) {
    GameObject* g = Create("Player");
    g->set_tag("Player");
    g->transform().set_position(at);
    auto* capsule = g->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->center = {0, 1, 0};
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->constraints = engine::RigidbodyConstraints::FreezeAll;
    if (withAgent) g->AddComponent<engine::NavMeshAgent>();
    auto* animator = g->AddComponent<engine::Animator>();
    animator->controller = controller_.get();
    auto* source = g->AddComponent<engine::AudioSource>();
    GameObject* items = Create("PattyStackPoint", &g->transform());
    items->transform().set_localPosition({0, 1.5f, 0.6f});
    GameObject* money = Create("MoneyStackPoint", &g->transform());
    money->transform().set_localPosition({0, 1.5f, -0.6f});
    P* player = g->AddComponent<P>();
    player->rb = body;
    player->playerAnimator = animator;
    player->audioSource = source;
    player->moneyStackPoint = &money->transform();
    player->pattyCollectSound = pickSound_.get();
    player->moneyCollectSound = moneySound_.get();
    return player;
  }

  /// A started player of the member `rules` (its first frame has run, so its start no longer resets the pose).
  TestCarrier* Carrier(const arcade::CarryStackSettings& rules, Vector3 at = {}, bool withAgent = false) {
    TestCarrier* c = Player<TestCarrier>(at, withAgent);
    c->rules = &rules;
    c->itemPoint = c->transform().Find("PattyStackPoint");
    StepFrames(1);
    return c;
  }

  /// A contact with `other` as the physics would report it (no contact points).
  static engine::Collision ContactWith(GameObject& other) {
    engine::Collision c;
    c.gameObject = &other;
    c.transform = &other.transform();
    c.collider = other.GetComponent<engine::Collider>();
    return c;
  }

  /// Pitches of the plays of `clip`, in order.
  static std::vector<float> Pitches(const std::string& clip) {
    std::vector<float> out;
    for (const auto& p : engine::AudioLog::PlaysOf(clip)) out.push_back(p.pitch);
    return out;
  }

  std::unique_ptr<engine::AnimatorController> controller_;
  std::unique_ptr<engine::AudioClip> pickSound_, moneySound_, setSound_;
};

}  // namespace arcade_test
