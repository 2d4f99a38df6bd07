// The ball intake on a plain member: balls fall into a real trigger, fly into the target while shrinking, and
// each one is taken once.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/scene_fixture.h"
#include "engine/tween/tween.h"
#include "games/action/common/ball_intake.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Adds nothing to its base; the separate type is what lets GetComponent find this member's marker.
class TestMarker final : public action::BallIntakeMarker {};

/// A member that counts its reactions.
class CountingIntake final : public action::BallIntake {
 public:
  CountingIntake() : action::BallIntake(0.25f) {}
  int reactions = 0;

 protected:
  // Must look for the same type that AddMarker adds. Otherwise a ball already marked would look
  // new, get a second marker and play the sound again.
  action::BallIntakeMarker* MarkerOf(GameObject& ball) const override { return ball.GetComponent<TestMarker>(); }
  action::BallIntakeMarker* AddMarker(GameObject& ball) const override { return ball.AddComponent<TestMarker>(); }
  void OnBallCollected() override { ++reactions; }
};

class BallIntakeRule : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Two overlapping trigger boxes on one kinematic body: a ball pulled down through them enters twice.
    GameObject* collector = Create("Collector");
    auto* body = collector->AddComponent<engine::Rigidbody>();
    // Kinematic, so the collector hangs in place while both of its boxes report to the intake on
    // the same object.
    body->isKinematic = true;
    body->useGravity = false;
    auto* upper = collector->AddComponent<engine::BoxCollider>();
    upper->isTrigger = true;
    upper->size = {4, 1, 4};
    auto* lower = collector->AddComponent<engine::BoxCollider>();
    lower->isTrigger = true;
    // This box spans y -1.7 to -0.7 and the upper one -0.5 to 0.5. Both lie on the way to the
    // target at y -3, so a ball cannot reach it without crossing the two.
    lower->center = {0, -1.2f, 0};
    lower->size = {4, 1, 4};
    target = Create("Target");
    target->transform().set_position({0, -3, 0});
    // A generated tone needs no sound file, and at 0.05 s it is over quickly, so a later isPlaying
    // can only mean that it was started again.
    clip = engine::AssetDatabase::Add("tests/collect.wav", engine::AudioClip::Tone("collect", 880, 0.05f));
    source = collector->AddComponent<engine::AudioSource>();
    // Keeps the source silent until an intake plays it, which the isPlaying checks rely on.
    source->playOnAwake = false;
    intake = collector->AddComponent<CountingIntake>();
    intake->target = &target->transform();
    intake->audioSource = source;
    intake->collectSound = static_cast<engine::AudioClip*>(clip);
  }

  // Without a body the ball does not fall, so `at` must already lie inside a trigger for it to be
  // noticed.
  GameObject* MakeBall(Vector3 at, const char* tag = "Bullet", bool withBody = true) {
    GameObject* ball = Create("Ball");
    ball->set_tag(tag);
    ball->transform().set_position(at);
    ball->transform().set_localScale({0.5f, 0.5f, 0.5f});
    ball->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Sphere;
    ball->AddComponent<engine::MeshRenderer>();
    ball->AddComponent<engine::SphereCollider>();
    if (withBody) ball->AddComponent<engine::Rigidbody>();
    return ball;
  }

  GameObject* target = nullptr;
  engine::Asset* clip = nullptr;
  engine::AudioSource* source = nullptr;
  CountingIntake* intake = nullptr;
};

TEST_F(BallIntakeRule, ABallThatEntersTwiceWhileFlyingInIsTakenOnce) {
  // A Ref tests false once its object is destroyed, so the removal can be checked at the end; a
  // raw pointer would dangle.
  Ref<GameObject> ball = MakeBall({0, 3, 0});
  ASSERT_TRUE(StepUntil([&] { return ball->GetComponent<TestMarker>() != nullptr; }, 2.0));
  // Physics must let go of the ball, or gravity would work against the flight to the target.
  EXPECT_TRUE(ball->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(ball->GetComponent<TestMarker>()->isBeingCollected);
  EXPECT_TRUE(source->isPlaying()) << "the first intake of a ball plays the collect sound";

  // Half a second of flight to the target and of shrinking to nothing; the ball crosses the second box meanwhile.
  StepSeconds(0.3);
  // Below -0.8 the ball's centre has passed the top of the lower box, so the second entry has
  // taken place before the reactions are counted.
  EXPECT_LT(ball->transform().position().y, -0.8f);
  StepSeconds(0.25);
  EXPECT_EQ(intake->reactions, 1);
  EXPECT_EQ(ball->GetComponents<TestMarker>().size(), 1u);
  EXPECT_EQ(ball->transform().position(), Vector3(0, -3, 0));
  EXPECT_EQ(ball->transform().localScale(), Vector3::zero());
  EXPECT_FALSE(ball->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(ball->GetComponent<TestMarker>()->isBeingCollected);

  // Brings the time since the first entry to about 1.65 s, past the 0.5 s flight and the one
  // second of waiting.
  StepSeconds(1.1);
  EXPECT_FALSE(ball) << "a taken ball is removed one second after its intake";
  EXPECT_EQ(intake->reactions, 1);
}

TEST_F(BallIntakeRule, AnInterruptedIntakeCanBeTakenAgainWithoutTheSound) {
  Ref<GameObject> ball = MakeBall({0, 3, 0});
  ASSERT_TRUE(StepUntil([&] { return ball->GetComponent<TestMarker>() != nullptr; }, 2.0));
  // Ends the flight early by killing the tweens that belong to the ball; the marker must then be
  // released although the target was never reached.
  engine::Tweens::Kill(ball.get());
  StepFrames(1);
  EXPECT_FALSE(ball->GetComponent<TestMarker>()->isBeingCollected);
  // Lets the 0.05 s tone run out, so that the silence checked after the second intake means
  // something.
  StepSeconds(0.2);
  ASSERT_FALSE(source->isPlaying());

  // Out of the trigger and back in (a kinematic ball moved by its transform still reports).
  ball->transform().set_position({0, 20, 0});
  // Gives physics time to report the exit; without it the return might not count as a new entry.
  StepFrames(3);
  ball->transform().set_position({0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return ball->GetComponent<TestMarker>()->isBeingCollected; }, 0.5));
  EXPECT_FALSE(source->isPlaying()) << "the sound marks only a ball's first intake";
  StepSeconds(0.6);
  // The interrupted intake gave no reaction, so only the completed one counts, and the first
  // marker was reused.
  EXPECT_EQ(intake->reactions, 1);
  EXPECT_EQ(ball->GetComponents<TestMarker>().size(), 1u);
}

TEST_F(BallIntakeRule, OnlyBulletsWithABodyAreCollected) {
  Ref<GameObject> stone = MakeBall({0, 3, 0}, "Untagged");
  // Starts inside the upper box because it cannot fall, and 1 unit aside so that the falling stone
  // misses it.
  Ref<GameObject> loose = MakeBall({1, 0, 0}, "Bullet", /*withBody=*/false);
  StepSeconds(1.5);
  EXPECT_EQ(stone->GetComponent<TestMarker>(), nullptr);
  EXPECT_FALSE(stone->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_LT(stone->transform().position().y, -3.f) << "an untagged ball falls straight through";

  ASSERT_NE(loose->GetComponent<TestMarker>(), nullptr);
  EXPECT_TRUE(loose->GetComponent<TestMarker>()->isBeingCollected) << "marked, yet it cannot be pulled in";
  EXPECT_EQ(loose->transform().position(), Vector3(1, 0, 0));
  EXPECT_EQ(intake->reactions, 0);
  StepSeconds(3.0);
  EXPECT_TRUE(loose);
}

TEST_F(BallIntakeRule, AfterThePlayerDiesRunningIntakesFinishAndNewBallsAreIgnored) {
  Ref<GameObject> first = MakeBall({0, 3, 0});
  ASSERT_TRUE(StepUntil([&] { return first->GetComponent<TestMarker>() != nullptr; }, 2.0));
  intake->SetPlayerDead();
  // At x 1.5 it still falls through the boxes, which reach from -2 to 2, so it is ignored because
  // of the player's death and not for missing them.
  Ref<GameObject> second = MakeBall({1.5f, 2, 0});
  StepSeconds(1.0);
  EXPECT_EQ(intake->reactions, 1) << "the intake already running still completes";
  EXPECT_EQ(second->GetComponent<TestMarker>(), nullptr);
  EXPECT_FALSE(second->GetComponent<engine::Rigidbody>()->isKinematic);
}

}  // namespace
