// FractureBreak: kinematic until broken, the fracture shown where it is, and the impact push.
#include <gtest/gtest.h>

#include "kit/fracture_break.h"
#include "prop_test_support.h"

namespace prop_test {
namespace {

using namespace kit;

// Checks that a breakable prop hangs still until it is broken and then gives way to its prepared
// pieces. The fixture puts a vase with a body under a holder and an inactive set of two shards
// under the vase. Tests call Break by hand and then Impact with a hand-made collision, in that
// order, so the shards are already active when the push arrives. Frames run before velocities are
// read.
class FractureBreaks : public PropFixture {
 protected:
  void SetUp() override {
    PropFixture::SetUp();
    holder = Create("Holder");
    holder->transform().set_position({5, 0, 0});
    prop = Box("Vase", {5, 2, 0}, true);
    // With gravity on, staying at y = 2 for half a second proves that the body was made kinematic.
    prop->GetComponent<Rigidbody>()->useGravity = true;
    prop->transform().SetParent(&holder->transform());
    fracture = Create("Fracture", &prop->transform());
    fracture->transform().set_localPosition({0, 0, 0});
    for (int i = 0; i < 2; ++i) {
      // The shards sit at x = 4.7 and 5.3; at 0.4 wide they leave a gap of 0.2, so no overlap
      // pushes them apart.
      GameObject* piece = Box("Shard" + std::to_string(i), {5.f + i * 0.6f - 0.3f, 2, 0}, true, {0.4f, 0.4f, 0.4f});
      piece->transform().SetParent(&fracture->transform());
    }
    fracture->SetActive(false);
    effect = Template("Dust");
    // The body has to exist by now: the first test finds it taken and kinematic without running a
    // frame.
    fb = prop->AddComponent<FractureBreak>();
    fb->fracture = fracture;
    fb->collisionEffect = effect;
    fb->audioSource = holder->AddComponent<AudioSource>();
    fb->deathSound = Clip("shatter");
  }

  GameObject* holder = nullptr;
  GameObject* prop = nullptr;
  GameObject* fracture = nullptr;
  GameObject* effect = nullptr;
  FractureBreak* fb = nullptr;
};

TEST_F(FractureBreaks, TakesItsOwnBodyAndHoldsItStill) {
  EXPECT_EQ(fb->selfRigidbody.get(), prop->GetComponent<Rigidbody>());
  EXPECT_TRUE(fb->selfRigidbody->isKinematic);
  StepSeconds(0.5);
  EXPECT_EQ(prop->transform().position(), Vector3(5, 2, 0));
}

TEST_F(FractureBreaks, WithoutABodyItLogsAndStaysAsItIs) {
  GameObject* bare = Box("Bare", {0, 0, 0}, false);
  auto* f = bare->AddComponent<FractureBreak>();
  EXPECT_FALSE(f->selfRigidbody);
  EXPECT_EQ(log.Count("FractureBreak on Bare has no Rigidbody; it is left as it is"), 1);
}

TEST_F(FractureBreaks, BrokenPiecesStayWhereTheyWereWhenTheParentMovesOn) {
  fb->Break();
  EXPECT_TRUE(fracture->activeSelf());
  // The fracture must leave the hierarchy, or switching the prop off would hide it and the
  // holder's move would carry it along.
  EXPECT_EQ(fracture->transform().parent(), nullptr);
  EXPECT_FALSE(prop->activeSelf());
  EXPECT_EQ(AudioLog::Count("shatter"), 1);
  const Vector3 where = fracture->transform().position();
  holder->transform().set_position({-20, 7, 3});
  EXPECT_EQ(fracture->transform().position(), where);
  // Physics must not pull the shards back either; shard 0 began at 5 - 0.3 = 4.7.
  StepFrames(1);
  EXPECT_NEAR(fracture->transform().GetChild(0)->position().x, 4.7f, 0.05f);
}

TEST_F(FractureBreaks, ImpactPlacesTheEffectAndThrowsEveryPiece) {
  fb->Break();
  Collision hit;
  hit.contacts.push_back({Vector3(5, 2.5f, 0), Vector3(0, 1, 0), nullptr, nullptr, 0});
  fb->Impact(hit);
  auto dust = Named("Dust(Clone)");
  ASSERT_EQ(dust.size(), 1u);
  EXPECT_EQ(dust[0]->transform().position(), Vector3(5, 2.5f, 0));
  EXPECT_EQ(dust[0]->transform().rotation(), Quaternion::identity());
  StepFrames(2);
  for (Transform* shard : fracture->transform().children()) {
    Vector3 v = shard->gameObject().GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.y, (2000 - 1) * 1000, 2000);  // impulse over a 1 kg piece
    EXPECT_NEAR(v.x, 0, 1);
  }
}

TEST_F(FractureBreaks, ImpactWithoutContactPointsSkipsThePush) {
  fb->Break();
  // A collision without contacts offers no point for the effect or the push, so both are skipped.
  fb->Impact(Collision{});
  EXPECT_TRUE(Named("Dust(Clone)").empty());
  StepFrames(2);
  for (Transform* shard : fracture->transform().children())
    EXPECT_EQ(shard->gameObject().GetComponent<Rigidbody>()->velocity().y, 0);
  EXPECT_FALSE(log.Contains("outside"));
}

}  // namespace
}  // namespace prop_test
