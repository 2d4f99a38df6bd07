// The duck game's rules on small rigs built in code: the chick's glide and throw, the goal, the car, shark and plain
// obstacle the duck knocks away, and the catch below the level.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/duck/chicks.h"
#include "games/action/duck/duck_dangers.h"
#include "games/action/duck/fall_catcher.h"
#include "kit/player_controller.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Small scenes are built in code, stepped for a set time or until a condition holds, and judged by
// public fields, the log and the clock. The helpers add the chick and danger components after the
// parts they work with, and each test then sets what differs before the first frame. Slow motion
// and the game-over screen are timed in unscaled seconds, the fade in scaled ones, because a hit
// drops the time scale to 0.1. The sliding obstacle is shared state: it moves only while
// StepSliding runs.
class DuckRig : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    test_support::MakeFloor(200);
  }

  /// A gliding chick at `from` with a trigger sphere and the shipped animator.
  duck::Chicks* MakeChick(const char* name, Vector3 from, Vector3 to) {
    GameObject* go = Create(name);
    go->transform().set_position(from);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    // The glide runs with a trigger, so the sphere reports overlaps without being pushed. No
    // Rigidbody is added here, yet the tests read `chick->rb`: the component has to provide it.
    sphere->isTrigger = true;
    sphere->radius = 0.5f;
    go->AddComponent<engine::Animator>()->controller =
        engine::AssetDatabase::Load<engine::AnimatorController>("templates/duck/chick_animator.json");
    auto* chick = go->AddComponent<duck::Chicks>();
    // Only the target is set; `duration` keeps its default, which the first test shows to be 30 s.
    // A test that wants another pace sets it before stepping.
    chick->targetPosition = to;
    return chick;
  }
  /// A kinematic "Obstacle" box that slides along x at `speed` from `at`.
  GameObject* MakeSlidingObstacle(Vector3 at, float speed) {
    GameObject* go = Create("Log");
    go->set_tag("Obstacle");
    go->transform().set_position(at);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // One slider is remembered at a time: a second call replaces the first, which then stands
    // still.
    slide = speed;
    slider = go;
    return go;
  }
  /// The duck: a dynamic sphere tagged "Player" with the kit controller and the shipped animator.
  kit::PlayerController* MakeDuck(Vector3 at) {
    GameObject* go = Create("Duck");
    go->set_tag("Player");
    go->transform().set_position(at);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // With its rotation frozen the sphere cannot roll, so a velocity set by a test carries it
    // along without turning it.
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    auto* animator = go->AddComponent<engine::Animator>();
    animator->controller = engine::AssetDatabase::Load<engine::AnimatorController>("templates/duck/duck_animator.json");
    auto* controller = go->AddComponent<kit::PlayerController>();
    controller->rb = body;
    controller->playerAnimator = animator;
    return controller;
  }
  /// A kinematic danger box at `at` with a fading material.
  template <class T>
  T* MakeDanger(const char* name, Vector3 at) {
    GameObject* go = Create(name);
    go->set_tag("Obstacle");
    go->transform().set_position(at);
    go->AddComponent<engine::BoxCollider>();
    // Kinematic until the component throws it, so gravity and the approaching duck leave it in
    // place before the hit.
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    go->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Cube;
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {engine::AssetDatabase::Load<engine::Material>("templates/duck/materials/car.json")};
    // T goes on last, so the collider, body and renderer are already there however early it looks
    // for them.
    return go->AddComponent<T>();
  }
  /// Steps while moving the sliding obstacle, until `pred` or `seconds`.
  bool StepSliding(const std::function<bool()>& pred, double seconds) {
    // The move sits inside the predicate, so it happens each time StepUntil asks, before `pred` is
    // judged. It uses the scaled frame time, so the obstacle slows down with the game. Without a
    // slider this is a plain StepUntil.
    return StepUntil(
        [&] {
          if (slider)
            slider->transform().set_position(slider->transform().position() +
                                             Vector3(slide * engine::Time::deltaTime(), 0, 0));
          return pred();
        },
        seconds);
  }
  float Alpha(GameObject& go) { return go.GetComponent<engine::MeshRenderer>()->material()->color().a; }

  GameObject* slider = nullptr;
  float slide = 0;
};

// At 30 units in 30 s the chick does 1 unit a second, hence z = 15 at half time. The extra 0.1 s
// carries it past the end, where the collider turns solid but the body stays kinematic, so nothing
// can push it off its target.
TEST_F(DuckRig, AChickGlides30UnitsIn30SecondsAndThenRestsAsASolidBody) {
  duck::Chicks* chick = MakeChick("Chick", {0, 0, 0}, {0, 0, 30});
  StepSeconds(15);
  EXPECT_NEAR(chick->transform().position().z, 15, 0.05f);
  EXPECT_TRUE(chick->col->isTrigger);
  EXPECT_TRUE(chick->rb->isKinematic);
  StepSeconds(15.1);
  EXPECT_EQ(chick->transform().position(), Vector3(0, 0, 30));
  EXPECT_FALSE(chick->col->isTrigger);
  EXPECT_TRUE(chick->rb->isKinematic);
  EXPECT_TRUE(chick->animator->GetCurrentAnimatorStateInfo(0).IsName("Swim"));
}

TEST_F(DuckRig, AnObstacleThrowsTheChickAndTheGameOverScreenFollows2point5RealSecondsLater) {
  duck::Chicks* chick = MakeChick("Chick", {0, 0, 0}, {0, 0, 30});
  GameObject* screen = Create("GameOverCanvas");
  chick->gameOverCanvas = screen;
  StepFrames(1);
  // The test never hides the screen; the chick has done so by the end of the first frame.
  EXPECT_FALSE(screen->activeSelf());
  StepSeconds(9.9);
  // At 20 units a second the 3 units between the centres take at most 0.15 s. The chick glides at
  // most 0.15 further meanwhile, so the hit comes near z = 10; the 0.2 lead in z allows for that
  // glide.
  MakeSlidingObstacle({-3, 0, chick->transform().position().z + 0.2f}, 20);
  ASSERT_TRUE(StepSliding([&] { return log.Contains("Obstacle hit"); }, 1));
  const float hitAt = engine::Time::unscaledTime();
  const float stoppedAt = chick->transform().position().z;
  EXPECT_NEAR(stoppedAt, 10, 0.3f);
  EXPECT_FALSE(chick->rb->isKinematic);
  EXPECT_EQ(engine::Time::timeScale(), 0.1f);
  // Outside StepSliding the obstacle would stand still at the point of contact, so it is removed
  // to keep it out of the throw.
  slider->SetActive(false);

  // 1.5 real seconds at a tenth of the pace are only about 0.15 s of game time, yet the chick must
  // already have risen 0.3. The obstacle came from −x, so away from it is +x. The screen follows
  // one real second after normal speed returns.
  StepUntil([&] { return engine::Time::timeScale() == 1.f; }, 3);
  EXPECT_NEAR(engine::Time::unscaledTime() - hitAt, 1.5f, 0.05f);
  EXPECT_GT(chick->transform().position().y, 0.3f) << "thrown upward";
  EXPECT_GT(chick->transform().position().x, 0.f) << "away from the obstacle";
  EXPECT_FALSE(screen->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return screen->activeSelf(); }, 2));
  EXPECT_NEAR(engine::Time::unscaledTime() - hitAt, 2.5f, 0.05f);
}

TEST_F(DuckRig, AThrownChickSinksThroughTheFloorAndRestsOnTheCatchBelowWithItsScreenStillToCome) {
  GameObject* catcher = Create("FallCatcher");
  catcher->transform().set_position({0, -4, 0});
  auto* catchBox = catcher->AddComponent<engine::BoxCollider>();
  catchBox->isTrigger = true;
  // The box is 1 high around y = −4, so its top is at −3.5. A sphere of radius 0.5 first touches
  // it with its centre at −3; the range checked below, −4.1 to −2.9, leaves room for sinking in a
  // little before it stops.
  catchBox->size = {100, 1, 100};
  catcher->AddComponent<duck::FallCatcher>();
  duck::Chicks* chick = MakeChick("Chick", {0, 0, 0}, {0, 0, 30});
  GameObject* screen = Create("GameOverCanvas");
  chick->gameOverCanvas = screen;
  StepSeconds(1);
  MakeSlidingObstacle({-3, 0, chick->transform().position().z + 0.2f}, 20);
  ASSERT_TRUE(StepSliding([&] { return log.Contains("Obstacle hit"); }, 1));
  slider->SetActive(false);
  ASSERT_TRUE(StepUntil([&] { return screen->activeSelf(); }, 4)) << "catching destroys nothing";
  // Ten more seconds would take a chick that was still falling far below the catch, so the height
  // check proves that it really stopped.
  StepSeconds(10);
  EXPECT_TRUE(chick->col->isTrigger) << "the thrown chick keeps its trigger";
  EXPECT_TRUE(chick->rb->isKinematic);
  EXPECT_NEAR(chick->transform().position().y, -3.5f, 0.6f) << "it rests at the catch, not falling for ever";
  EXPECT_EQ(chick->rb->velocity(), Vector3::zero());
}

TEST_F(DuckRig, OnlyTheWatchedChickClearsTheGoal) {
  duck::Chicks* watched = MakeChick("Watched", {0, 0, 0}, {0, 0, 6});
  duck::Chicks* other = MakeChick("Other", {3, 0, 0}, {3, 0, 6});
  // 6 units in 6 s is 1 unit a second, so the goal is reached after about 3 s. With the default 30
  // s it would take 15 s and miss the 5 s limit below.
  watched->duration = other->duration = 6;
  GameObject* goal = Create("Goal");
  goal->transform().set_position({1.5f, 0, 4});
  auto* box = goal->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // The goal spans x from −1.5 to 4.5, across both glide lines, and z from 3.5 to 4.5. Both chicks
  // touch it at about the same time, with centres at z = 3.0 (3.5 less the radius 0.5), so only
  // the check on `targetObject` can keep the log count at 1.
  box->size = {6, 1, 1};
  auto makeCamera = [&](const char* name, int priority) {
    auto* cam = Create(name)->AddComponent<engine::VirtualCamera>();
    cam->Priority = priority;
    return cam;
  };
  GameObject* main = Create("Main Camera");
  main->set_tag("MainCamera");
  main->AddComponent<engine::Camera>();
  engine::VirtualCamera* play = makeCamera("PlayCamera", 10);
  engine::VirtualCamera* clearView = makeCamera("ClearCamera", 5);
  clearView->set_enabled(false);
  GameObject* clear = Create("ClearCanvas");
  GameObject* confetti = Create("Confetti");
  auto* trigger = goal->AddComponent<duck::GoalTrigger>();
  trigger->targetObject = &watched->gameObject();
  trigger->clearCanvas = clear;
  trigger->confettiEffect = confetti;
  trigger->playCamera = play;
  trigger->clearCamera = clearView;
  StepFrames(1);
  EXPECT_FALSE(clear->activeSelf());
  EXPECT_FALSE(confetti->activeSelf());

  ASSERT_TRUE(StepUntil([&] { return clear->activeSelf(); }, 5));
  EXPECT_EQ(log.Count("Goal reached!"), 1) << "the other chick's entry is ignored";
  EXPECT_NEAR(watched->transform().position().z, 3.0f, 0.1f) << "its sphere touches the goal";
  EXPECT_FALSE(play->enabled());
  EXPECT_TRUE(clearView->enabled());
  // The cameras are switched on and off at once, but their priorities change within the next 1.05
  // s. The confetti comes later still, between 1.05 and 2.05 s after the clear.
  StepSeconds(1.05);
  EXPECT_EQ(clearView->Priority, 10);
  EXPECT_EQ(play->Priority, 0);
  EXPECT_FALSE(confetti->activeSelf());
  StepSeconds(1);
  EXPECT_TRUE(confetti->activeSelf());
}

TEST_F(DuckRig, TheCarStartsOnceWhenThePlayerEntersItsZoneAndParksAtItsSpot) {
  kit::PlayerController* duck = MakeDuck({0, 0.5f, -6});
  GameObject* zone = Create("Zone");
  zone->transform().set_position({0, 0.5f, 0});
  auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
  zoneBox->isTrigger = true;
  // The zone reaches from z = −1.5 to 1.5. The duck waits at −6, so the first second shows that
  // the car does not start by itself.
  zoneBox->size = {3, 1, 3};
  GameObject* spot = Create("Spot");
  spot->transform().set_position({10, 0.5f, 20});
  auto* car = MakeDanger<duck::ObstacleActivator>("Car", {10, 0.5f, 10});
  car->triggerCollider = zoneBox;
  car->spot = &spot->transform();
  car->playerController = duck;
  StepSeconds(1);
  EXPECT_FALSE(car->isMoving) << "nobody has entered the zone";
  EXPECT_EQ(car->transform().position(), Vector3(10, 0.5f, 10));

  duck->rb->set_velocity({0, 0, 12});
  ASSERT_TRUE(StepUntil([&] { return car->isMoving; }, 1));
  EXPECT_FALSE(zone->activeSelf());
  StepSeconds(1);
  EXPECT_NEAR(car->transform().position().z, 15, 0.2f) << "5 units a second";
  duck->rb->set_velocity({0, 0, -12});  // back across the zone's place: it is off, the car started once
  // The 10 units to the spot take 2 s at 5 units a second. With the second already stepped this
  // makes 2.5 s, enough to arrive and clear `isMoving`.
  StepSeconds(1.5);
  EXPECT_EQ(log.Count("Player entered trigger zone"), 1);
  EXPECT_EQ(car->transform().position(), Vector3(10, 0.5f, 20));
  EXPECT_FALSE(car->isMoving);
}

TEST_F(DuckRig, TheSharkSetsOffAfterFiveSecondsAndReachesASpotTenUnitsAwayTwoSecondsLater) {
  GameObject* spot = Create("Spot");
  spot->transform().set_position({-10, 0.5f, 0});
  auto* shark = MakeDanger<duck::SharkActivator>("Shark", {0, 0.5f, 0});
  shark->spot = &spot->transform();
  // 4.95 s and then 0.1 s more bracket the five-second delay from both sides.
  StepSeconds(4.95);
  EXPECT_FALSE(shark->isMoving);
  StepSeconds(0.1);
  EXPECT_TRUE(shark->isMoving);
  // Ten units in two seconds put the shark about half way, near x = −5, after one second.
  StepSeconds(1);
  EXPECT_NEAR(shark->transform().position().x, -5, 0.2f);
  EXPECT_NEAR((shark->transform().forward() - Vector3(-1, 0, 0)).magnitude(), 0, 1e-3f) << "it faces the spot";
  StepSeconds(1.2);
  EXPECT_EQ(shark->transform().position(), Vector3(-10, 0.5f, 0));
  EXPECT_TRUE(shark->isMoving) << "the shark never clears it";
}

TEST_F(DuckRig, ACarHitJumpsTheDuckSlowsTheGameAndFadesTheCarOutFromFourSeconds) {
  kit::PlayerController* duck = MakeDuck({-3, 0.5f, 0});
  auto* car = MakeDanger<duck::ObstacleActivator>("Car", {0, 0.5f, 0});
  car->playerController = duck;
  StepFrames(2);
  duck->rb->set_velocity({8, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return car->isCollided; }, 2));
  // Both clocks are noted at the hit: the slow motion is measured in unscaled time, the fade in
  // scaled time.
  const float hitAt = engine::Time::unscaledTime();
  const float scaledAt = engine::Time::time();
  EXPECT_TRUE(duck->isSpinning) << "the duck does its attack jump";
  EXPECT_FALSE(car->rb->isKinematic);
  EXPECT_EQ(engine::Time::timeScale(), 0.1f);
  StepUntil([&] { return engine::Time::timeScale() == 1.f; }, 2);
  EXPECT_NEAR(engine::Time::unscaledTime() - hitAt, 0.75f, 0.05f);
  EXPECT_GT(car->transform().position().x, 0.3f) << "thrown away from the duck";

  GameObject& carObject = car->gameObject();
  // The car stays opaque until 4 s and then fades evenly over 2 s: at 5 s alpha is 1 − (5 − 4) / 2
  // = 0.5, and at 6 s it is removed.
  StepUntil([&] { return engine::Time::time() - scaledAt >= 3.9f; }, 10);
  EXPECT_FLOAT_EQ(Alpha(carObject), 1);
  StepUntil([&] { return engine::Time::time() - scaledAt >= 5.f; }, 10);
  EXPECT_NEAR(Alpha(carObject), 0.5f, 0.05f);
  // The Ref turns false once the object is destroyed. The plain pointer and reference to the car
  // must not be used after that.
  engine::Ref<GameObject> handle = &carObject;
  StepUntil([&] { return engine::Time::time() - scaledAt >= 6.1f; }, 10);
  EXPECT_FALSE(handle) << "gone at 6 s";
}

TEST_F(DuckRig, ACarWithoutPlayerControllerStillReactsAndAGoneCarLeavesItsZone) {
  MakeDuck({-3, 0.5f, 0})->rb->set_velocity({8, 0, 0});
  GameObject* zone = Create("Zone");
  // The zone lies 30 units off the duck's path, so it is never entered and stays active; only the
  // car's own end can remove the listener.
  zone->transform().set_position({0, 0.5f, 30});
  auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
  zoneBox->isTrigger = true;
  auto* car = MakeDanger<duck::ObstacleActivator>("Car", {0, 0.5f, 0});
  car->triggerCollider = zoneBox;
  StepFrames(1);
  // The test adds no TriggerComponent: the car puts one on the zone and registers itself there.
  auto* listeners = zone->GetComponent<duck::TriggerComponent>();
  ASSERT_NE(listeners, nullptr);
  EXPECT_EQ(listeners->TriggerEntered.size(), 1u);
  ASSERT_TRUE(StepUntil([&] { return car->isCollided; }, 2));
  // Seven seconds outlast the removal at 6 s of game time, even if 0.75 of them pass in slow
  // motion.
  StepSeconds(7);
  EXPECT_EQ(listeners->TriggerEntered.size(), 0u);
}

TEST_F(DuckRig, APlainObstacleLogsEveryContactAndIsThrownWithOnlyASlightLift) {
  // In the air, clear of the floor, so only the throw moves the rock.
  kit::PlayerController* duck = MakeDuck({-3, 5, 0});
  duck->rb->useGravity = false;
  auto* rock = MakeDanger<duck::ObstaclesDuck>("Rock", {0, 5, 0});
  StepFrames(2);
  // The rig does not assign `rock->rb`, so gravity is turned off only after the first frames. The
  // rock is kinematic until then and has not fallen.
  rock->rb->useGravity = false;
  duck->rb->set_velocity({8, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return rock->isCollided; }, 2));
  EXPECT_TRUE(log.Contains("Collision Detected: Duck"));
  EXPECT_EQ(log.Count("Player collided with obstacle"), 1);
  EXPECT_FALSE(duck->isSpinning) << "a plain obstacle does not make the duck jump";
  const float before = engine::Time::fixedTime();
  // The throw shows in the velocity only after the next physics step, so one has to pass before it
  // is read.
  ASSERT_TRUE(StepUntil([&] { return engine::Time::fixedTime() > before; }, 0.5));
  // Δv = (away × 10 + up × 0.1) / 1 in the throw's step (the duck's own push adds along x).
  EXPECT_GT(rock->rb->velocity().x, 9.f);
  EXPECT_NEAR(rock->rb->velocity().y, 0.1f, 0.05f);
  // Eight seconds are well past the 6 s at which a car would have faded and gone.
  StepSeconds(8);
  EXPECT_TRUE(rock->gameObject().activeInHierarchy()) << "it stays in the scene";
  EXPECT_FLOAT_EQ(Alpha(rock->gameObject()), 1) << "and does not fade";
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
