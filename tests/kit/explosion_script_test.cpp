// ExplosionScript: the trigger's timing in physics steps, the throw, and the removal after its stop time.
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "kit/explosion_script.h"
#include "prop_test_support.h"

namespace prop_test {
namespace {

using namespace kit;

// Sets off explosions near test bodies and checks when the trigger is live, how the bodies are
// thrown and when the blast is removed. SetUp builds a template with a trigger of radius 3 and a
// power of 10, and Spawn clones it, so a test can change the clone's timing before it calls
// Explode. Targets note the physics step of each trigger callback, which is compared with the step
// counter read just before the explosion.
class Explosions : public PropFixture {
 protected:
  void SetUp() override {
    PropFixture::SetUp();
    blastTemplate = Template("Blast");
    auto* trigger = blastTemplate->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 3;
    auto* script = blastTemplate->AddComponent<ExplosionScript>();
    script->_futtobiPower = 10;
    script->_effect = blastTemplate->AddComponent<ParticleSystem>();
    script->_sfx = blastTemplate->AddComponent<AudioSource>();
    script->_sfx->clip = Clip("boom");
    script->_collider = trigger;
  }
  ExplosionScript* Spawn(Vector3 at = Vector3::zero()) {
    // Cloning by the script component returns the clone's own script, ready for its fields to be
    // set.
    return Instantiate(*blastTemplate->GetComponent<ExplosionScript>(), at, Quaternion::identity());
  }
  /// A body in the blast that notes the step of every trigger callback it gets.
  TriggerSteps* Target(Vector3 at) {
    GameObject* go = Box("Target", at, true, {0.5f, 0.5f, 0.5f});
    return go->AddComponent<TriggerSteps>();
  }

  GameObject* blastTemplate = nullptr;
};

TEST_F(Explosions, CreatedIdleWithItsTriggerOff) {
  ExplosionScript* blast = Spawn();
  // The template's collider is never switched off in SetUp, so a clone that starts with it off has
  // done so itself.
  EXPECT_FALSE(blast->_collider->enabled());
  EXPECT_FALSE(blast->_effect->isPlaying());
  EXPECT_FALSE(blast->_sfx->isPlaying());
}

TEST_F(Explosions, WithTheDefaultsTheTriggerIsOnDuringTheSixthStepAndTheBlastGoesAfterTwoSeconds) {
  TriggerSteps* target = Target({2, 0, 0});
  ExplosionScript* blast = Spawn();
  Ref<GameObject> blastObject = &blast->gameObject();
  // The counter is read before Explode, so the recorded steps can be given relative to the
  // explosion.
  const int before = StepCounter::steps;
  blast->Explode();
  EXPECT_TRUE(blast->_effect->isPlaying());
  EXPECT_EQ(AudioLog::Count("boom"), 1);
  // At 0.02 seconds a step, the sixth step is due at 0.12 seconds; by 0.3 the trigger has long
  // gone off again.
  StepSeconds(0.3);
  ASSERT_EQ(target->triggerSteps.size(), 1u);
  EXPECT_EQ(target->triggerSteps[0], before + 6);
  EXPECT_FALSE(blast->_collider->enabled());
  // Thrown away from the centre with a velocity change of 10.
  EXPECT_NEAR(target->GetComponent<Rigidbody>()->velocity().x, 10, 1e-3f);
  // This brings the total to 1.95 seconds, just short of the removal; the 0.1 after it reaches
  // 2.05, just past it.
  StepSeconds(2.0 - 0.3 - 0.05);
  EXPECT_TRUE(blastObject);
  StepSeconds(0.1);
  EXPECT_FALSE(blastObject);
}

TEST_F(Explosions, NegativeDelaySwitchesTheTriggerOnAtOnce) {
  TriggerSteps* target = Target({0, 2, 0});
  ExplosionScript* blast = Spawn();
  blast->_startDelaySeconds = -1;
  const int before = StepCounter::steps;
  blast->Explode();
  // The trigger is already on when Explode returns, before any physics step, so the callback comes
  // in the very next one.
  EXPECT_TRUE(blast->_collider->enabled());
  StepSeconds(0.1);
  ASSERT_EQ(target->triggerSteps.size(), 1u);
  EXPECT_EQ(target->triggerSteps[0], before + 1);
  EXPECT_NEAR(target->GetComponent<Rigidbody>()->velocity().y, 10, 1e-3f);
}

TEST_F(Explosions, ZeroDurationSwitchesOnAndOffInOneStepAndThrowsNothing) {
  TriggerSteps* target = Target({2, 0, 0});
  ExplosionScript* blast = Spawn();
  // With no steps between on and off, the physics never sees the trigger enabled, so there is
  // neither a callback nor a throw.
  blast->_durationFrameCount = 0;
  blast->Explode();
  StepSeconds(0.5);
  EXPECT_TRUE(target->triggerSteps.empty());
  EXPECT_EQ(target->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

TEST_F(Explosions, EveryColliderOfABodyThrowsItAndStaticCollidersAreIgnored) {
  GameObject* cart = Box("Cart", {0, 0, 2}, true, {0.4f, 0.4f, 0.4f});
  // The wheel has a collider but no body of its own, so its hit counts for the cart above it.
  GameObject* wheel = Create("Wheel", &cart->transform());
  wheel->transform().set_localPosition({0, 0, 0.5f});
  wheel->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
  // The rock is within the radius too, so the trigger meets a collider that has no body to throw.
  Box("Rock", {0, 0, -2}, false);  // no body anywhere above it
  ExplosionScript* blast = Spawn();
  blast->_startDelaySeconds = 0;
  blast->Explode();
  StepSeconds(0.2);
  // Two colliders in the blast: two velocity changes of 10 along +z (both lie straight ahead of the centre).
  EXPECT_NEAR(cart->GetComponent<Rigidbody>()->velocity().z, 20, 1e-2f);
  EXPECT_FALSE(log.Contains("error"));
}

TEST_F(Explosions, ABodyAtTheCentreIsNotThrown) {
  TriggerSteps* target = Target({0, 0, 0});
  ExplosionScript* blast = Spawn();
  blast->Explode();
  StepSeconds(0.3);
  // The callback still arrives, so the blast did reach the body. It stays at rest because a body
  // at the centre has no direction away from it.
  EXPECT_EQ(target->triggerSteps.size(), 1u);
  EXPECT_EQ(target->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

}  // namespace
}  // namespace prop_test
