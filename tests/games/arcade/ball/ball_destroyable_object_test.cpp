// The BALL block: hit cooldown, the hit-point label, the break into its pre-broken version and pieces, and the
// break happening once.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/games/arcade/ball/ball_rig.h"

namespace ball_test {
namespace {

class BlockTest : public BallTest {
 protected:
  void SetUp() override {
    BallTest::SetUp();
    MainCamera();
    Floor();
  }
  static int Pieces() { return static_cast<int>(GameObject::FindGameObjectsWithTag("Can").size()); }
  static std::string Label(BallDestroyableObject* b) { return b->hitPointText->text; }
};

TEST_F(BlockTest, HitsInsideTheCooldownCountOnce) {
  struct Case {
    double apart;
    int left;
  };
  for (Case c : {Case{0.05, 9}, Case{0.1, 8}}) {
    SCOPED_TRACE(c.apart);
    BallDestroyableObject* block = Block({0, 0, 0});
    block->TakeDamage(1);
    StepSeconds(c.apart);
    block->TakeDamage(1);
    EXPECT_EQ(block->hitPoint, c.left);
    engine::Destroy(&block->gameObject());
    StepFrames(1);
  }
}

TEST_F(BlockTest, TheLabelCountsDownAndTheTenthHitBreaksTheBlock) {
  BallDestroyableObject* block = Block({2, 0, 3});
  EXPECT_EQ(Label(block), "10");
  for (int i = 0; i < 9; ++i) {
    block->TakeDamage(1);
    StepSeconds(0.1);
  }
  EXPECT_EQ(Label(block), "1");
  EXPECT_FALSE(block->fractureObject->gameObject().activeSelf());
  EXPECT_EQ(Pieces(), 0);

  block->TakeDamage(1);
  EXPECT_EQ(Label(block), "");
  EXPECT_TRUE(block->fractureObject->gameObject().activeSelf());
  EXPECT_FALSE(block->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(block->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(block->fractureObject->gameObject().GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(block->gameObject().activeSelf());  // the block stays, hidden
  ASSERT_EQ(Pieces(), 5);
  for (GameObject* piece : GameObject::FindGameObjectsWithTag("Can"))
    EXPECT_LE(Vector3::Distance(piece->transform().position(), {2, 0, 3}), 7.001f);
  StepSeconds(5.1);
  EXPECT_FALSE(block->fractureObject->gameObject().activeSelf());  // the pre-broken copy shows for 5 s
}

TEST_F(BlockTest, OverkillBreaksAtOnceAndAHitAfterTheBreakDoesNothing) {
  BallDestroyableObject* block = Block({0, 0, 0});
  block->TakeDamage(25);
  EXPECT_TRUE(block->IsBroken());
  EXPECT_EQ(Label(block), "");  // never a negative number
  EXPECT_EQ(Pieces(), 5);
  // A second hit past the cooldown, as two contacts in one step would give: no second scatter.
  StepSeconds(0.2);
  block->TakeDamage(1);
  EXPECT_EQ(block->hitPoint, -15);
  EXPECT_EQ(Pieces(), 5);
}

TEST_F(BlockTest, NoPiecesWithAnAmountOfZeroAndNoLabelStillCounts) {
  BallDestroyableObject* block = Block({0, 0, 0}, 0);
  block->TakeDamage(10);
  EXPECT_TRUE(block->fractureObject->gameObject().activeSelf());
  EXPECT_EQ(Pieces(), 0);

  GameObject* bare = Create("Bare");
  auto* unlabelled = bare->AddComponent<BallDestroyableObject>();
  StepFrames(1);
  EXPECT_TRUE(log.Contains("no TextMesh label"));
  unlabelled->TakeDamage(3);
  EXPECT_EQ(unlabelled->hitPoint, 7);
}

}  // namespace
}  // namespace ball_test
