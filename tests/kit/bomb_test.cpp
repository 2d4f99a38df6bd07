// Bomb: a "Player" hit sets an explosion off at the bomb's place and removes the bomb.
#include <gtest/gtest.h>

#include "kit/bomb.h"
#include "prop_test_support.h"

namespace prop_test {
namespace {

using namespace kit;

// Drops a tagged ball on a bomb, or calls Explode by name, and looks for a clone of the blast
// template. SetUp builds that template first, since the bomb's prefab field points at the script
// on it. Tests recognise an explosion by the clone's name and the bomb's removal by a Ref that
// turns false.
class Bombs : public PropFixture {
 protected:
  void SetUp() override {
    PropFixture::SetUp();
    GameObject* blastTemplate = Template("Blast");
    auto* trigger = blastTemplate->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 2;
    auto* script = blastTemplate->AddComponent<ExplosionScript>();
    script->_effect = blastTemplate->AddComponent<ParticleSystem>();
    script->_sfx = blastTemplate->AddComponent<AudioSource>();
    script->_collider = trigger;
    bombObject = Box("Bomb", {3, 0, 0}, false);
    // The bomb is turned so that a blast copying its rotation would differ from the identity
    // expected below.
    bombObject->transform().set_rotation(Quaternion::Euler(0, 45, 0));
    bomb = bombObject->AddComponent<Bomb>();
    bomb->_explosionPrefab = script;
  }
  void Throw(const std::string& tag) {
    // The ball starts two units above the bomb and flies straight down at 6 units per second, so
    // the hit falls well within the waits.
    GameObject* ball = Box("Ball", {3, 2, 0}, true, {0.5f, 0.5f, 0.5f});
    ball->set_tag(tag);
    ball->GetComponent<Rigidbody>()->set_velocity({0, -6, 0});
  }

  GameObject* bombObject = nullptr;
  Bomb* bomb = nullptr;
};

TEST_F(Bombs, PlayerHitMakesAnExplosionHereWithNoRotationAndTheBombGoes) {
  Ref<GameObject> alive = bombObject;
  Throw("Player");
  ASSERT_TRUE(StepUntil([&] { return !Named("Blast(Clone)").empty(); }, 1));
  auto blasts = Named("Blast(Clone)");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->transform().position(), Vector3(3, 0, 0));
  EXPECT_EQ(blasts[0]->transform().rotation(), Quaternion::identity());
  EXPECT_TRUE(blasts[0]->GetComponent<ExplosionScript>()->_effect->isPlaying());  // Explode was called
  EXPECT_FALSE(alive);
}

TEST_F(Bombs, OtherTagsDoNotSetItOff) {
  // The tag differs from the accepted one only in its capital letter, so the match is
  // case-sensitive.
  Throw("player");
  StepSeconds(0.5);
  EXPECT_TRUE(Named("Blast(Clone)").empty());
  EXPECT_FALSE(bombObject->IsPendingDestroy());
}

TEST_F(Bombs, ContentMayCallExplodeByName) {
  Ref<GameObject> alive = bombObject;
  bomb->SendMessage("Explode");
  // The clone exists as soon as the call returns, while the bomb itself is gone only after the
  // next frame.
  EXPECT_EQ(Named("Blast(Clone)").size(), 1u);
  StepFrames(1);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace prop_test
