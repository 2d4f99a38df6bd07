// Vehicle hits and slow motion: the thrown goods, the knock-back, the collider pause and the restored game speed.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "games/arcade/common/hold_pose.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace arcade_test {
namespace {

using arcade::CarryStackSettings;
using engine::Time;

class ObstacleHitTest : public ArcadeTest {
 protected:
  /// A hit-reacting player carrying `count` items of `tag`, its own collider paused by hits, a hit effect and
  /// sound; its body moves freely (no gravity) so the knock-back shows.
  TestCarrier* Loaded(const CarryStackSettings& rules, const std::string& tag, int count) {
    TestCarrier* p = Carrier(rules);
    p->GetComponent<engine::Rigidbody>()->constraints = engine::RigidbodyConstraints::FreezeRotation;
    p->playerCollider = p->GetComponent<engine::CapsuleCollider>();
    effect_ = engine::World::Get().CreateObject("Spark", nullptr, true);
    p->hitEffectPrefab = effect_;
    hitSound_ = engine::AudioClip::Tone("hit", 220, 0.1f);
    p->hitSound = hitSound_.get();
    for (int i = 0; i < count; ++i) {
      GameObject* item = Body(tag + std::to_string(i), tag, {0, 8, 0}, 0.15f);
      p->StackItem(item);
      items_.push_back(item);
    }
    StepSeconds(0.4);
    return p;
  }
  /// A kinematic car tagged "Bus" touching the player's left side (the grid of goods grows to the right).
  GameObject* Car(TestCarrier& p) {
    GameObject* car = Body("Car", "Bus", p.transform().position() + Vector3{-0.95f, 1, 0}, 1);
    car->GetComponent<engine::Rigidbody>()->isKinematic = true;
    return car;
  }

  GameObject* effect_ = nullptr;
  std::unique_ptr<engine::AudioClip> hitSound_;
  std::vector<GameObject*> items_;
};

TEST_F(ObstacleHitTest, ACarThrowsTheCansOffKnocksThePlayerBackAndSlowsTheGame) {
  TestCarrier* player = Loaded(rows::LoadedGrid(), "Can", 5);
  Car(*player);
  StepFrames(2);  // the contact step, then the step that applies the impulses

  EXPECT_TRUE(player->items.empty());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  StepSeconds(0.2);
  for (GameObject* can : items_) {
    EXPECT_EQ(can->transform().parent(), nullptr);
    EXPECT_TRUE(Near(can->transform().localScale(), Vector3::one() * 1.881905f));
    auto* body = can->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(can->GetComponent<engine::Collider>()->enabled());
    const Vector3 v = body->velocity();
    EXPECT_GT(v.y, 0) << can->name();
    EXPECT_GE(v.magnitude(), 3 - 1e-3f) << can->name();
    EXPECT_LE(v.magnitude(), 4 + 1e-3f) << can->name();
  }
  EXPECT_GT(player->GetComponent<engine::Rigidbody>()->velocity().x, 1);
  // The loaded grid always looks loaded.
  EXPECT_TRUE(arcade::HoldPose::IsOn(player->playerAnimator.get()));
  EXPECT_EQ(player->playerAnimator->GetCurrentAnimatorStateInfo(0).name, "Idle");
  EXPECT_EQ(engine::AudioLog::Count("hit"), 1);
  EXPECT_EQ(engine::testing::FindSceneObjects("Spark(Clone)").size(), 1u);
  StepSeconds(0.35);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(ObstacleHitTest, PetsStayOnTheStackWhileTheRestOfTheHitHappens) {
  TestCarrier* player = Loaded(rows::UpColumn(), "Animal", 2);
  Car(*player);
  StepFrames(2);
  EXPECT_EQ(player->items.size(), 2u);
  EXPECT_EQ(items_[0]->transform().parent(), player->itemPoint.get());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_EQ(engine::AudioLog::Count("hit"), 1);
  EXPECT_EQ(engine::testing::FindSceneObjects("Spark(Clone)").size(), 1u);
}

TEST_F(ObstacleHitTest, TheKnifeThrowsSteeperAndShowsNoEffect) {
  TestCarrier* player = Loaded(rows::SteepFastBodyGrid(), "Can", 3);
  Car(*player);
  StepFrames(2);
  StepSeconds(0.2);
  for (GameObject* can : items_) {
    const Vector3 v = can->GetComponent<engine::Rigidbody>()->velocity();
    // normalise(x, 5, z) with |x|, |z| <= 2 keeps at least 5 / sqrt(33) of the speed upward.
    EXPECT_GE(v.y / v.magnitude(), 5 / std::sqrt(33.f) - 1e-3f) << can->name();
  }
  EXPECT_TRUE(engine::testing::FindSceneObjects("Spark(Clone)").empty());
}

TEST_F(ObstacleHitTest, ThePlayersColliderStaysOffForAboutARealSecond) {
  TestCarrier* player = Loaded(rows::LoadedGrid(), "Can", 1);
  Car(*player);
  StepFrames(2);
  ASSERT_FALSE(player->playerCollider->enabled());
  StepSeconds(0.9);
  EXPECT_FALSE(player->playerCollider->enabled());
  StepSeconds(0.1);
  EXPECT_TRUE(player->playerCollider->enabled());
}

TEST_F(ObstacleHitTest, BallAndKnifeStartAtTheirFasterSpeedAndReturnToIt) {
  TestCarrier* player = Loaded(rows::FastBodyGrid(), "Can", 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  Car(*player);
  StepFrames(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
}

}  // namespace
}  // namespace arcade_test
