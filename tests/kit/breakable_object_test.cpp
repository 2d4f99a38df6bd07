// BreakableObject: a "Player" contact swaps the prop for one pushed-apart broken copy.
#include <gtest/gtest.h>

#include "kit/breakable_object.h"
#include "prop_test_support.h"

namespace prop_test {
namespace {

using namespace kit;

// Sends tagged bodies into a crate and checks the broken copy that takes its place. SetUp wires
// the crate to a two-piece template and a named sound, so a break can be counted by clones and by
// sound plays. Hitter launches a body downwards; tests that strike from below overwrite its
// velocity afterwards.
class BreakableObjects : public PropFixture {
 protected:
  void SetUp() override {
    PropFixture::SetUp();
    broken = PiecesTemplate("Broken", 2);
    prop = Box("Crate", {0, 0, 0}, false);
    // A scale and a turn other than the defaults make it visible whether the copy takes them over.
    prop->transform().set_localScale({2, 2, 2});
    prop->transform().set_rotation(Quaternion::Euler(0, 30, 0));
    breakable = prop->AddComponent<BreakableObject>();
    breakable->brokenPrefab = &broken->transform();
    breakable->audioSource = prop->AddComponent<AudioSource>();
    breakable->breakSound = Clip("crash");
  }
  /// A body of `tag` moving into the prop from above.
  GameObject* Hitter(const std::string& tag, Vector3 at = {0, 1.6f, 0}) {
    GameObject* hitter = Box("Hitter", at, true, {0.5f, 0.5f, 0.5f});
    hitter->set_tag(tag);
    hitter->GetComponent<Rigidbody>()->set_velocity({0, -5, 0});
    return hitter;
  }

  GameObject* broken = nullptr;
  GameObject* prop = nullptr;
  BreakableObject* breakable = nullptr;
};

TEST_F(BreakableObjects, PlayerContactMakesOneCopyAtTheSameScaleAndTheIntactPropGoes) {
  Hitter("Player");
  // The Ref is taken while the crate still exists, because the plain pointer must not be used once
  // the crate is removed.
  Ref<GameObject> intact = prop;
  ASSERT_TRUE(StepUntil([&] { return !Named("Broken(Clone)").empty(); }, 1));
  auto copies = Named("Broken(Clone)");
  ASSERT_EQ(copies.size(), 1u);
  GameObject* copy = copies[0];
  EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(copy->transform().position(), Vector3(0, 0, 0));
  EXPECT_NEAR(Quaternion::Angle(copy->transform().rotation(), Quaternion::Euler(0, 30, 0)), 0, 1e-3f);
  EXPECT_FALSE(intact);  // removed at the end of the very frame
  EXPECT_EQ(AudioLog::Count("crash"), 1);
  // Each piece flies away from the blast centre, 0.5 above the prop, at 150 × (1 − d / 5) newtons for a step.
  const Vector3 centre(0, 0.5f, 0);
  // The starting places are saved before any step moves the pieces, since the push direction
  // depends on them.
  std::vector<Vector3> from;
  for (Transform* piece : copy->transform().children()) from.push_back(piece->position());
  StepFrames(2);
  for (std::size_t i = 0; i < from.size(); ++i) {
    Vector3 v = copy->transform().GetChild(static_cast<int>(i))->gameObject().GetComponent<Rigidbody>()->velocity();
    Vector3 away = from[i] - centre;
    EXPECT_NEAR(Vector3::Angle(v, away), 0, 1);
    // Force times one step of 0.02 seconds gives the speed for a mass of 1: a piece 1 unit from
    // the centre gets 150 × 0.8 × 0.02 = 2.4 units per second.
    EXPECT_NEAR(v.magnitude(), 150 * (1 - away.magnitude() / 5) * 0.02f, 0.02f);
  }
}

TEST_F(BreakableObjects, TwoPlayersInTheSameStepStillBreakItOnce) {
  Hitter("Player", {0, 1.6f, 0});
  // The second body mirrors the first, at the same distance below and with the same speed upwards,
  // so both arrive together.
  GameObject* second = Hitter("Player", {0, -1.6f, 0});
  second->GetComponent<Rigidbody>()->set_velocity({0, 5, 0});
  StepSeconds(0.3);
  EXPECT_EQ(Named("Broken(Clone)").size(), 1u);
  EXPECT_EQ(AudioLog::Count("crash"), 1);
}

TEST_F(BreakableObjects, OtherBodiesLeaveItWhole) {
  Hitter("Enemy");
  // Hitter always sends a body down, so the one placed below has its velocity turned round to
  // reach the crate.
  Hitter("player", {0, -1.6f, 0})->GetComponent<Rigidbody>()->set_velocity({0, 5, 0});
  StepSeconds(0.5);
  EXPECT_TRUE(Named("Broken(Clone)").empty());
  EXPECT_FALSE(prop->IsPendingDestroy());
  // The sound is checked too, so a break that plays it without making a copy would not slip by.
  EXPECT_EQ(AudioLog::Count("crash"), 0);
}

}  // namespace
}  // namespace prop_test
