/*
 * Checks how a particle system emits, stops, dies out and moves by stepping a scene and reading
 * particle counts and play state. The systems come from Make, which leaves them stopped unless
 * asked otherwise, so a test can change settings before Play or Emit. Expected counts are rate
 * times stepped seconds plus bursts, with a tolerance of one for frame boundaries.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/testing/scene_fixture.h"

namespace engine {
namespace {

class Particles : public testing::SceneFixture {
 protected:
  // A component added to an active object may start playing at once, so the object is switched off
  // until playOnAwake has its value.
  ParticleSystem* Make(bool playOnAwake = false) {
    GameObject* go = Create("Effect");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(Particles, EmitsAtItsRatePlusABurstAtEachCycleStart) {
  ParticleSystem* ps = Make();
  ps->emission.rateOverTime = 20;
  ps->emission.burstCount = 5;
  ps->duration = 1;
  ps->startLifetime = 10;
  EXPECT_FALSE(ps->isPlaying());
  StepFrames(10);
  EXPECT_EQ(ps->particleCount(), 0);  // nothing until played
  ps->Play();
  StepSeconds(0.5);
  EXPECT_NEAR(ps->particleCount(), 5 + 10, 1);
  StepSeconds(0.6);  // into the second cycle: a second burst
  // Bursts at 0 s and 1 s give 10, and 1.1 s at 20 per second gives 22. None die, as they live 10
  // s.
  EXPECT_NEAR(ps->particleCount(), 5 + 5 + 22, 1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
}

TEST_F(Particles, AOneShotSystemStopsPlayingWhenItsLastParticleDies) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->startLifetime = 1;
  ps->emission.rateOverTime = 40;
  ps->Play();
  StepSeconds(0.6);
  // Emission ended at 0.5 s with 40 * 0.5 = 20 particles, but the system counts as playing while
  // they live.
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  int count = ps->particleCount();
  EXPECT_NEAR(count, 20, 1);
  StepSeconds(0.2);
  EXPECT_EQ(ps->particleCount(), count);  // emission is over
  EXPECT_TRUE(StepUntil([&] { return !ps->IsAlive(); }, 2));
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_NEAR(Time::time(), 1.5f, 0.05f);  // the last one was born at 0.5 s and lived 1 s
}

TEST_F(Particles, StopLetsParticlesLiveOnUnlessCleared) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 1;
  ps->Play();
  StepSeconds(0.5);
  ASSERT_GT(ps->particleCount(), 0);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  int n = ps->particleCount();
  StepFrames(1);
  // Particles may die in this frame but none may be born, so the count can only stay or fall.
  EXPECT_LE(ps->particleCount(), n);
  StepSeconds(1.1);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  StepSeconds(0.3);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, PlayOnAwakeDeactivationChildrenAndTheCap) {
  ParticleSystem* ps = Make(true);
  EXPECT_TRUE(ps->isPlaying());
  ps->maxParticles = 3;
  ps->emission.rateOverTime = 1000;
  StepFrames(5);
  EXPECT_EQ(ps->particleCount(), 3);
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());

  // A disabled renderer hides the effect but does not stop it.
  ps->set_enabled(false);
  StepFrames(1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 3);

  GameObject* child = Create("Child", &ps->transform());
  auto* inner = child->AddComponent<ParticleSystem>();
  EXPECT_TRUE(inner->isPlaying());  // its own play on awake
  ps->Stop();
  EXPECT_FALSE(inner->isPlaying());
  ps->Play(false);
  EXPECT_FALSE(inner->isPlaying());
  // Emit works on a stopped system too. The calls with false below then act on the parent alone,
  // leaving these two alive.
  inner->Emit(2);
  ps->Clear(false);
  ps->Stop(false);
  EXPECT_FALSE(ps->IsAlive(false));
  EXPECT_TRUE(ps->IsAlive());  // the child still has particles
}

TEST_F(Particles, ParticlesFlyAlongTheObjectsForwardAndFallWithGravity) {
  ParticleSystem* ps = Make();
  ps->transform().set_eulerAngles({0, 90, 0});  // forward is +x
  ps->simulationSpace = ParticleSystemSimulationSpace::World;
  ps->shapeAngle = 0;
  ps->shapeRadius = 0;
  ps->startSpeed = 2;
  ps->gravityModifier = 1;
  ps->emission.rateOverTime = 0;
  ps->Emit(1);
  StepSeconds(1);
  const auto& p = ps->particles().at(0);
  // One second at speed 2 gives x = 2; the fall is about 4.9, with slack for stepping frame by
  // frame.
  EXPECT_NEAR(p.position.x, 2, 0.05f);
  EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.2f);
  EXPECT_NEAR(p.position.z, 0, 1e-3f);
}

}  // namespace
}  // namespace engine
