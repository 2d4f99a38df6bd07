// The ragdoll swap on a plain member: which contacts count as an "Obstacle" hit, and the swap's timing and throw on
// real bodies.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/common/ragdoll_swap.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kOwnTagLog = "障害物に衝突！";
constexpr const char* kChildTagLog = "子オブジェクト (Obstacle) に衝突！";
constexpr const char* kKnockBackLog = "Ragdoll にノックバック適用";

/// A member that counts its hits and throws its ragdoll straight up.
class ProbeSwap final : public action::RagdollSwap {
 public:
  int hits = 0;
  engine::Ref<GameObject> skin;
  void Awake() override { SetUpCharacter(); }

 protected:
  void ObstacleHit(const engine::Collision&) override {
    ++hits;
    StartSwap({.resetVelocity = true, .direction = Vector3::up(), .spinRange = {1, 1, 1}});
  }
  void HideModels() override { skin->SetActive(false); }
};

class ObstacleRule : public engine::testing::SceneFixture {
 protected:
  /// A box character 1 above the origin with a skin and an inactive one-body ragdoll.
  ProbeSwap* MakeCharacter() {
    GameObject* hero = Create("Hero");
    hero->transform().set_position({0, 1.2f, 0});
    hero->AddComponent<engine::Rigidbody>();
    auto* collider = hero->AddComponent<engine::BoxCollider>();
    collider->isTrigger = true;  // the set-up makes it solid
    GameObject* skin = Create("Skin", &hero->transform());
    GameObject* ragdoll = Create("Ragdoll", &hero->transform());
    ragdoll->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* body = ragdoll->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    ragdoll->SetActive(false);
    auto* swap = hero->AddComponent<ProbeSwap>();
    swap->skin = skin;
    swap->ragdollObject = ragdoll;
    return swap;
  }

  /// A 4 × 1 × 4 slab under the origin; `parentTag` on the slab's object, `childTag` on a collider child of it.
  /// With a child collider the slab is a kinematic body, so the child's contacts report to the slab's object.
  void MakeObstacle(const std::string& parentTag, const std::string& childTag) {
    GameObject* slab = Create("Slab");
    slab->set_tag(parentTag);
    slab->transform().set_position({0, -0.5f, 0});
    if (childTag.empty()) {
      slab->AddComponent<engine::BoxCollider>()->size = {4, 1, 4};
      return;
    }
    auto* body = slab->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    GameObject* spike = Create("Spike", &slab->transform());
    spike->set_tag(childTag);
    spike->AddComponent<engine::BoxCollider>()->size = {4, 1, 4};
  }
};

struct HitCase {
  const char* name;
  const char* parentTag;
  const char* childTag;
  int hits;
  int ownLogs;
  int childLogs;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class ObstacleTags : public ObstacleRule, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ObstacleTags, GiveOneReactionPerContact) {
  const HitCase& c = GetParam();
  ProbeSwap* hero = MakeCharacter();
  MakeObstacle(c.parentTag, c.childTag);
  StepSeconds(1.5);
  EXPECT_EQ(hero->hits, c.hits);
  EXPECT_EQ(log.Count(kOwnTagLog), c.ownLogs);
  EXPECT_EQ(log.Count(kChildTagLog), c.childLogs);
  EXPECT_EQ(log.Count(kKnockBackLog), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Tags, ObstacleTags,
                         ::testing::Values(HitCase{"OwnTag", "Obstacle", "", 1, 1, 0},
                                           HitCase{"ChildColliderTag", "Untagged", "Obstacle", 1, 0, 1},
                                           HitCase{"BothTagged", "Obstacle", "Obstacle", 1, 1, 0},
                                           HitCase{"Untagged", "Untagged", "", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleRule, TheSwapShowsTheRagdoll0point1SecondsAfterTheHitAndThrowsItInItsFirstStep) {
  ProbeSwap* hero = MakeCharacter();
  MakeObstacle("Obstacle", "");
  auto* live = hero->GetComponent<engine::Collider>();
  EXPECT_FALSE(live->isTrigger) << "the set-up makes the live collider solid";
  ASSERT_TRUE(StepUntil([&] { return hero->hits > 0; }, 2));
  EXPECT_TRUE(log.Contains("Ragdoll化開始"));
  EXPECT_FALSE(live->enabled());
  EXPECT_TRUE(hero->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(hero->skin->activeSelf());
  EXPECT_FALSE(hero->ragdollObject->activeSelf());

  StepSeconds(0.08);
  EXPECT_TRUE(hero->skin->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return hero->ragdollObject->activeSelf(); }, 0.05));
  EXPECT_FALSE(hero->skin->activeSelf());
  auto* body = hero->ragdollObject->GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->isKinematic);
  const float before = engine::Time::fixedTime();
  ASSERT_TRUE(StepUntil([&] { return engine::Time::fixedTime() > before; }, 0.1));
  // Δv = J / m with the ragdoll's unit mass: the full knock-back in its first step.
  EXPECT_NEAR(body->velocity().y, hero->knockBackForce, 0.05f);
  EXPECT_GT(body->angularVelocity().magnitude(), 0.1f) << "the spin applies too";
}

TEST_F(ObstacleRule, AJoinedRagdollShowsWhereTheCharacterHasMovedAndKeepsItsPose) {
  ProbeSwap* hero = MakeCharacter();
  // A second part hangs 0.6 beside the first, joined to it while the ragdoll waits inactive.
  GameObject* arm = Create("Arm", &hero->ragdollObject->transform());
  arm->transform().set_localPosition({0.6f, 0, 0});
  arm->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  arm->AddComponent<engine::Rigidbody>()->isKinematic = true;
  arm->AddComponent<engine::CharacterJoint>()->connectedBody = hero->ragdollObject->GetComponent<engine::Rigidbody>();
  hero->GetComponent<engine::Rigidbody>()->useGravity = false;
  StepFrames(2);
  hero->transform().set_position({8, 3, 0});  // the character has run on before it is hit
  MakeObstacle("Obstacle", "");
  Find("Slab").transform().set_position({8, 2, 0});
  ASSERT_TRUE(StepUntil([&] { return hero->ragdollObject->activeSelf(); }, 2));
  StepSeconds(0.3);
  const Vector3 torso = hero->ragdollObject->transform().position();
  const Vector3 hand = arm->transform().position();
  EXPECT_NEAR(torso.x, 8, 0.5f) << "the ragdoll starts where the character is, not where it was built";
  EXPECT_NEAR((hand - torso).magnitude(), 0.6f, 0.1f) << "the joint rests at the pose the ragdoll had when shown";
}

}  // namespace
