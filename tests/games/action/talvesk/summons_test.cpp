// How the lane is fed: the ball launcher, the castle collector, the summon triggers and the enemy timetable.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "games/action/talvesk/ball_spawner.h"
#include "games/action/talvesk/enemy_activator.h"
#include "games/action/talvesk/player_ball_collector.h"
#include "games/action/talvesk/player_ball_summon.h"
#include "tests/games/action/talvesk/talvesk_test_support.h"

namespace talvesk_test {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::testing::FindSceneObjects;

// Covers the ways fighters and balls enter the lane: a ball falling into a trigger becomes
// warriors, a timetable wakes enemies, and a launcher sends balls at intervals. The shared fixture
// builds a warrior template and a base to walk to, and drops balls that fall into the triggers
// under gravity. Results are read by finding the clones in the scene by name, and by stepping time
// to either side of each expected moment. The two derived fixtures add a wired collector and a
// wired launcher.
class Summons : public LaneFixture {
 protected:
  void SetUp() override {
    LaneFixture::SetUp();
    warriorTemplate = MakeTemplate("Warrior");
    warriorTemplate->set_tag("Player");
    AddCharacterParts(*warriorTemplate);
    // A speed of 3 marks the template: a collector's warrior keeps it, while a summon trigger's
    // warrior gets 0.01.
    warriorTemplate->AddComponent<talvesk::PlayerBallController>()->moveSpeed = 3;
    enemyBase = Create("EnemyBase");
    enemyBase->transform().set_position(Lane(20));
  }

  /// A static trigger box 3 x 1 x 3 at the origin.
  GameObject* MakeTrigger(const char* name) {
    GameObject* go = Create(name);
    auto* box = go->AddComponent<engine::BoxCollider>();
    // As a trigger the box reports the ball and lets it fall through instead of stopping it.
    box->isTrigger = true;
    box->size = {3, 1, 3};
    return go;
  }

  // The ball has a radius of 0.25 and the trigger's top is at 0.5, so from a height of 2 it falls
  // 1.25 and enters after about half a second.
  GameObject* DropBall(Vector3 at = {0, 2, 0}) {
    GameObject* ball = Create("Ball");
    ball->set_tag("Bullet");
    ball->transform().set_position(at);
    ball->transform().set_localScale({0.5f, 0.5f, 0.5f});
    ball->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Sphere;
    ball->AddComponent<engine::MeshRenderer>();
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>();
    return ball;
  }

  static std::vector<talvesk::PlayerBallController*> Warriors() {
    std::vector<talvesk::PlayerBallController*> out;
    // Spawned copies carry the suffix "(Clone)", so the template itself is not counted.
    for (GameObject* g : FindSceneObjects("Warrior(Clone)"))
      out.push_back(g->GetComponent<talvesk::PlayerBallController>());
    return out;
  }

  GameObject* warriorTemplate = nullptr;
  GameObject* enemyBase = nullptr;
};

class Collector : public Summons {
 protected:
  void SetUp() override {
    Summons::SetUp();
    GameObject* go = MakeTrigger("Collector");
    GameObject* target = Create("Target", &go->transform());
    target->transform().set_localPosition({0, -1, 0});
    summonPoint = Create("SummonPoint");
    summonPoint->transform().set_position(Lane(-5, 1));
    castleModel = Create("CastleModel");
    // The unequal scale shows whether the pulse multiplies the model's own scale and restores it
    // on every axis.
    castleModel->transform().set_localScale({2, 4, 2});
    collector = go->AddComponent<talvesk::PlayerBallCollector>();
    collector->target = &target->transform();
    collector->summonPosition = &summonPoint->transform();
    collector->playerPrefab = warriorTemplate;
    collector->targetBase = &enemyBase->transform();
    collector->playerCastle = &castleModel->transform();
  }

  /// Drops a ball and steps until the collector has taken it; answers the time it did.
  float TakeOneBall() {
    // The Ref turns false if the ball is destroyed, so the condition below can test it before
    // using it.
    Ref<GameObject> ball = DropBall();
    // The PlayerBallState component on the ball is the sign that the collector has taken it. A
    // fatal ASSERT cannot be used here, because it returns without a value and this method answers
    // a float.
    EXPECT_TRUE(StepUntil([&] { return ball && ball->GetComponent<talvesk::PlayerBallState>(); }, 2.0));
    return engine::Time::time();
  }

  GameObject* summonPoint = nullptr;
  GameObject* castleModel = nullptr;
  talvesk::PlayerBallCollector* collector = nullptr;
};

TEST_F(Collector, ABallGivesExactlyOneWarriorAboutASecondAfterItEntered) {
  const float taken = TakeOneBall();
  EXPECT_DOUBLE_EQ(collector->shootDelay, 0.1f);
  StepSeconds(0.7);  // 0.5 s intake, then 0.2 s into the castle pulse
  EXPECT_TRUE(collector->isShooting);
  EXPECT_NEAR(castleModel->transform().localScale().y, 4 * 1.1f, 0.05f);
  ASSERT_TRUE(StepUntil([&] { return !Warriors().empty(); }, 1.0));
  const float sent = engine::Time::time() - taken;
  EXPECT_GT(sent, 0.98f);
  EXPECT_LT(sent, 1.08f);
  auto warriors = Warriors();
  ASSERT_EQ(warriors.size(), 1u);
  // By the time the warrior appears the pulse is over and the model has its exact scale back.
  EXPECT_EQ(castleModel->transform().localScale(), Vector3(2, 4, 2));

  talvesk::PlayerBallController* w = warriors[0];
  EXPECT_EQ(w->targetBase.get(), &enemyBase->transform());
  EXPECT_FLOAT_EQ(w->moveSpeed, 3.f) << "a collector's warrior keeps its template's speed";
  // The warrior may already have walked a frame: 3 / 60 = 0.05 along x, hence the wider margin.
  // Its way to the base runs almost wholly along x, so z can be held tighter.
  EXPECT_NEAR(w->transform().position().x, -5.f, 0.06f);
  EXPECT_NEAR(w->transform().position().z, 1.f, 0.01f);
  EXPECT_FLOAT_EQ(w->transform().position().y, talvesk::BaseCharacter::kLaneHeight);
  // A turn of 90 degrees about y takes the forward direction from +z to +x, toward the enemy base.
  const Vector3 facing = w->transform().forward();
  EXPECT_NEAR(facing.x, 1.f, 1e-4f) << "turned (0, 90, 0)";

  StepSeconds(2.0);
  EXPECT_EQ(Warriors().size(), 1u);
}

TEST_F(Collector, APlayerDeadBeforeTheReactionSendsNoWarrior) {
  TakeOneBall();
  // At 0.6 s the intake of 0.5 s is done and the castle is already reacting. The death must
  // therefore be looked at when the warrior is due, not just when the ball enters.
  StepSeconds(0.6);
  collector->SetPlayerDead();
  StepSeconds(1.0);
  EXPECT_TRUE(Warriors().empty());
  EXPECT_TRUE(collector->isShooting) << "the castle still pulsed";
}

TEST_F(Collector, WithoutACastleModelNoWarriorIsSent) {
  collector->playerCastle = nullptr;
  TakeOneBall();
  // 1.5 s lies well past the 1.08 s allowed for a normal warrior, so an empty scene means none was
  // sent, not that it is late.
  StepSeconds(1.5);
  EXPECT_TRUE(Warriors().empty());
}

TEST_F(Summons, ASummonTriggerGivesTwoWarriorsPerBallAndSummonsAgainForEveryEntry) {
  GameObject* go = MakeTrigger("Summon");
  go->transform().set_position({4, 0, 0});
  auto* summon = go->AddComponent<talvesk::PlayerBallSummon>();
  summon->playerPrefab = warriorTemplate;
  summon->targetBase = &enemyBase->transform();
  // The Ref lets the test see later that the ball has been destroyed.
  Ref<GameObject> ball = DropBall({4, 2, 0});

  ASSERT_TRUE(StepUntil([&] { return !Warriors().empty(); }, 2.0));
  auto first = Warriors();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NEAR(first[0]->transform().position().x, 4.f, 1e-3f) << "the first appears at the ball";
  EXPECT_FLOAT_EQ(first[0]->moveSpeed, 0.01f);
  EXPECT_EQ(first[0]->targetBase.get(), &enemyBase->transform());
  EXPECT_FALSE(ball->GetComponent<engine::MeshRenderer>()->enabled());

  // The same ball, back above the trigger before it is gone, summons again.
  ball->transform().set_position({4, 1.2f, 0});
  // With its speed cleared the ball falls from rest, 0.45 down to the trigger, and enters again
  // after about 0.3 s.
  ball->GetComponent<engine::Rigidbody>()->set_velocity(Vector3::zero());
  // Counted from the first entry: its first warrior comes at 0 s, the second entry's first at
  // about 0.3 s, the first entry's second at 0.5 s and the second entry's second at about 0.8 s.
  // The checks at 0.45 s, 0.55 s and 1.15 s therefore find 2, 3 and 4. The last warrior still has
  // to come although the first entry's ball is due to vanish at 1 s.
  StepSeconds(0.45);
  EXPECT_EQ(Warriors().size(), 2u);
  StepSeconds(0.1);
  EXPECT_EQ(Warriors().size(), 3u) << "the second warrior of the first entry, 0.5 s later";
  StepSeconds(0.6);
  EXPECT_FALSE(ball) << "destroyed one second after its first entry";
  EXPECT_EQ(Warriors().size(), 4u);
  for (auto* w : Warriors()) EXPECT_FLOAT_EQ(w->moveSpeed, 0.01f);
}

TEST_F(Summons, ASummonTriggerOfADeadPlayerSummonsNothing) {
  GameObject* go = MakeTrigger("Summon");
  auto* summon = go->AddComponent<talvesk::PlayerBallSummon>();
  summon->playerPrefab = warriorTemplate;
  summon->SetPlayerDead();
  Ref<GameObject> ball = DropBall();
  // The fall takes about half a second, which leaves time for both the immediate warrior and the
  // one due 0.5 s after entry.
  StepSeconds(1.5);
  EXPECT_TRUE(Warriors().empty());
  EXPECT_TRUE(ball);
}

TEST_F(Summons, TheActivatorHoldsEachEnemyBackForItsDelay) {
  auto* early = MakeEnemy(Lane(10), enemyBase);
  auto* late = MakeEnemy(Lane(12), enemyBase);
  auto* activator = Create("Activator")->AddComponent<talvesk::EnemyActivator>();
  // The empty entry in the middle must be skipped without stopping the entries after it. The
  // delays all count from the start, not from the previous entry, so the last enemy wakes at 2 s.
  activator->enemyList = {{&early->gameObject(), 0.5f}, {nullptr, 1.f}, {&late->gameObject(), 2.f}};
  StepFrames(1);
  EXPECT_FALSE(early->gameObject().activeSelf());
  EXPECT_FALSE(late->gameObject().activeSelf());
  StepSeconds(0.6);
  EXPECT_TRUE(early->gameObject().activeSelf());
  EXPECT_FALSE(late->gameObject().activeSelf());
  EXPECT_EQ(late->transform().position(), Lane(12));
  StepSeconds(1.5);
  EXPECT_TRUE(late->gameObject().activeSelf());
  // At a speed of 2 the late enemy has had about 0.6 s to walk, roughly 1.2 units from 12, which
  // clears the bound of 12.5.
  StepSeconds(0.5);
  EXPECT_GT(late->transform().position().x, 12.5f) << "walks once it is active";
}

class Launcher : public Summons {
 protected:
  void SetUp() override {
    Summons::SetUp();
    ballTemplate = MakeTemplate("Ball");
    ballTemplate->set_tag("Bullet");
    ballTemplate->AddComponent<engine::SphereCollider>();
    // Without gravity the ball keeps the velocity of its launch, so the vertical part can be
    // checked against zero.
    ballTemplate->AddComponent<engine::Rigidbody>()->useGravity = false;
    spawnPoint = Create("SpawnPoint");
    spawnPoint->transform().SetPositionAndRotation({0, 5, 0}, Quaternion::Euler(0, 90, 0));
    spawner = Create("Launcher")->AddComponent<talvesk::BallSpawner>();
    spawner->ballPrefab = ballTemplate;
    spawner->spawnPoint = &spawnPoint->transform();
  }

  GameObject* ballTemplate = nullptr;
  GameObject* spawnPoint = nullptr;
  talvesk::BallSpawner* spawner = nullptr;
};

TEST_F(Launcher, LaunchesEveryTwoSecondsTurnedAndPushedAlongMinusX) {
  // A different frame rate is set first, so that the 60 read afterwards must come from the
  // launcher.
  engine::Application::set_targetFrameRate(30);
  StepFrames(1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  StepFrames(1);
  auto balls = FindSceneObjects("Ball(Clone)");
  ASSERT_EQ(balls.size(), 1u) << "the first launch comes at once (calls by name run from the next frame)";
  // The order of the product matters: the tilt of -10 degrees is applied about the spawn point's
  // own turned x axis, not the world's.
  const Quaternion expected = Quaternion::Euler(0, 90, 0) * Quaternion::AngleAxis(-10, Vector3::right());
  EXPECT_NEAR(Quaternion::Angle(balls[0]->transform().rotation(), expected), 0.f, 0.05f);
  StepFrames(2);
  // The push follows the world's -x and not the ball's facing. The spawn point faces +x, and a
  // push along the tilted ball would also give a vertical part of about 1.7.
  const Vector3 v = balls[0]->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, -10.f, 1e-3f);
  EXPECT_NEAR(v.y, 0.f, 1e-3f);

  StepSeconds(0.1);
  EXPECT_GT(spawner->transform().localScale().x, 1.1f) << "the launcher pulses";
  StepSeconds(0.3);
  EXPECT_EQ(spawner->transform().localScale(), Vector3::one());

  StepSeconds(1.45);  // about 1.95 s since the start
  EXPECT_EQ(FindSceneObjects("Ball(Clone)").size(), 1u);
  StepSeconds(0.15);
  EXPECT_EQ(FindSceneObjects("Ball(Clone)").size(), 2u);
  // The same narrow window is checked around the third launch, near 4 s, so an interval that
  // drifts or a pulse that delays the next launch would show.
  StepSeconds(1.85);
  EXPECT_EQ(FindSceneObjects("Ball(Clone)").size(), 2u);
  StepSeconds(0.15);
  EXPECT_EQ(FindSceneObjects("Ball(Clone)").size(), 3u);
}

TEST_F(Launcher, AMissingTemplateWarnsAtEveryLaunch) {
  spawner->ballPrefab = nullptr;
  // Launches fall due at about 0, 2 and 4 s, which gives three warnings in 4.1 s: a failed launch
  // must not stop the timetable.
  StepSeconds(4.1);
  EXPECT_EQ(log.Count(kit::IntervalLauncher::kMissingTemplate), 3);
  EXPECT_TRUE(FindSceneObjects("Ball(Clone)").empty());
}

}  // namespace
}  // namespace talvesk_test
