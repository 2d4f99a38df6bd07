// The Tinvolt crate: durability, the break into coins in the crate's vertical plane, and the crate removing itself.
#include "games/action/tinvolt/destroyable_object.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/testing/scene_fixture.h"

namespace tinvolt_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class CrateTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    GameObject* g = Create("Crate");
    g->transform().set_position({3, 2, 7.5f});
    crate = g->AddComponent<tinvolt::DestroyableObject>();
    GameObject* coin = engine::World::Get().CreateObject("Coin", nullptr, /*isTemplate=*/true);
    coin->set_tag("Coin");
    crate->objectPrefab = coin;
    StepFrames(1);
  }
  static std::vector<GameObject*> Coins() { return GameObject::FindGameObjectsWithTag("Coin"); }
  tinvolt::DestroyableObject* crate = nullptr;
};

TEST_F(CrateTest, ABulletOfTwoBreaksADurabilitySixCrateAtTheThirdHit) {
  engine::Ref<GameObject> object = &crate->gameObject();
  EXPECT_EQ(crate->durability, 6);
  crate->TakeDamage(2);
  crate->TakeDamage(2);  // no cooldown: every hit counts
  EXPECT_EQ(crate->durability, 2);
  EXPECT_TRUE(Coins().empty());
  crate->TakeDamage(2);
  const auto coins = Coins();
  ASSERT_EQ(coins.size(), 5u);
  for (GameObject* c : coins) {
    const Vector3 p = c->transform().position();
    EXPECT_EQ(p.z, 7.5f);  // the crate's depth
    EXPECT_LE(Vector3::Distance(p, {3, 2, 7.5f}), 2.001f);
  }
  crate->TakeDamage(2);  // the same step: it is broken already
  EXPECT_EQ(Coins().size(), 5u);
  StepFrames(1);
  EXPECT_FALSE(object);  // the crate removed itself
}

TEST_F(CrateTest, EachHitPopsTheScaleAndReturnsToIt) {
  crate->TakeDamage(1);
  StepSeconds(0.1);
  EXPECT_NEAR(crate->transform().localScale().x, 1.2f, 0.02f);
  StepSeconds(0.15);
  EXPECT_EQ(crate->transform().localScale(), Vector3::one());
}

}  // namespace
}  // namespace tinvolt_test
