// The money pile: 3 wide, 3 deep, layers of nine along the world axes, continuing from the objects already there.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "games/arcade/common/money_pile.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace arcade_test {
namespace {

using arcade::MoneyPile;

/// Runs a payment as its own routine.
class Payer final : public engine::Component {};

// Pays copies of a money template onto a turned spot. The payment is a routine run by a separate
// component, so tests must step time before they look at the spot's children.
class MoneyPileTest : public ArcadeTest {
 protected:
  void SetUp() override {
    ArcadeTest::SetUp();
    money_ = engine::World::Get().CreateObject("Money", nullptr, /*isTemplate=*/true);
    money_->set_tag("Money");
    money_->AddComponent<engine::BoxCollider>();
    // Kinematic, so that physics does not pull the pile out of the slots being measured.
    money_->AddComponent<engine::Rigidbody>()->isKinematic = true;
    spot_ = Create("MoneySpot");
    spot_->transform().set_position({-4, 0, 6});
    // The pile runs along the world axes whatever the spot's own turn.
    spot_->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
    payer_ = Create("Payer")->AddComponent<Payer>();
  }
  void Pay(int count) {
    payer_->StartRoutine(MoneyPile::Pay(money_, &spot_->transform(), {2, 1.5f, 2}, count,
                                        arcade::MoneyPayment{}));
  }
  // The difference of two world positions, so the spot's quarter turn does not enter into it. The
  // child must exist, which is why callers assert childCount first.
  Vector3 Offset(int child) const {
    return spot_->transform().GetChild(child)->position() - spot_->transform().position();
  }

  GameObject* money_ = nullptr;
  GameObject* spot_ = nullptr;
  Payer* payer_ = nullptr;
};

// Slot k lies at x = 1.8 * (k % 3), y = 0.4 * (k / 9), z = (k % 9) / 3 with whole-number division.
// For k = 26 that is column 2, layer 2, row 2: (3.6, 0.8, 2). Slot 27 simply opens a fourth layer.
TEST(MoneyPileSlots, ThreeWideThreeDeepInLayersOfNine) {
  const struct {
    int k;
    Vector3 offset;
  } cases[] = {{0, {0, 0, 0}},       {1, {1.8f, 0, 0}},   {2, {3.6f, 0, 0}},   {3, {0, 0, 1}},
               {8, {3.6f, 0, 2}},    {9, {0, 0.4f, 0}},   {10, {1.8f, 0.4f, 0}}, {26, {3.6f, 0.8f, 2}},
               {27, {0, 1.2f, 0}}};
  for (const auto& c : cases) EXPECT_TRUE(Near(MoneyPile::SlotOffset(c.k), c.offset)) << "slot " << c.k;
}

TEST_F(MoneyPileTest, AnEmptyPilePaidThreeFillsTheFirstRow) {
  Pay(3);
  StepFrames(1);
  // The first object appears without waiting out a gap.
  EXPECT_EQ(spot_->transform().childCount(), 1);
  StepSeconds(0.5);
  ASSERT_EQ(spot_->transform().childCount(), 3);
  EXPECT_TRUE(Near(Offset(0), {0, 0, 0}));
  EXPECT_TRUE(Near(Offset(1), {1.8f, 0, 0}));
  EXPECT_TRUE(Near(Offset(2), {3.6f, 0, 0}));
  EXPECT_TRUE(spot_->transform().GetChild(2)->gameObject().CompareTag("Money"));
}

TEST_F(MoneyPileTest, APaymentContinuesFromTheObjectsAlreadyUnderTheSpot) {
  // Bare children without the money tag or a position of their own: the pile goes by how many
  // there are. Eight leave slot 8 as the last of the bottom layer, and the next two start the
  // second.
  for (int i = 0; i < 8; ++i) Create("Old" + std::to_string(i), &spot_->transform());
  Pay(3);
  StepSeconds(0.5);
  ASSERT_EQ(spot_->transform().childCount(), 11);
  EXPECT_TRUE(Near(Offset(8), {3.6f, 0, 2}));
  EXPECT_TRUE(Near(Offset(9), {0, 0.4f, 0}));
  EXPECT_TRUE(Near(Offset(10), {1.8f, 0.4f, 0}));
}

TEST_F(MoneyPileTest, ObjectsAppearUnturnedOneGapApart) {
  Pay(3);
  StepFrames(1);
  ASSERT_EQ(spot_->transform().childCount(), 1);
  // The world rotation is checked: a copy that took over its parent's turn would be 90 degrees
  // off.
  EXPECT_LT(engine::Quaternion::Angle(spot_->transform().GetChild(0)->rotation(), engine::Quaternion::identity()),
            0.01f);
  StepSeconds(0.05);
  EXPECT_EQ(spot_->transform().childCount(), 2);
  StepSeconds(0.05);
  EXPECT_EQ(spot_->transform().childCount(), 3);
}

TEST_F(MoneyPileTest, ACountOfZeroOrAMissingTemplatePaysNothing) {
  Pay(0);
  StepSeconds(0.3);
  EXPECT_EQ(spot_->transform().childCount(), 0);
  // The count is 3 and the spot is valid, so only the null template can stop this payment.
  payer_->StartRoutine(MoneyPile::Pay(nullptr, &spot_->transform(), {}, 3, rows::kQuickPayment));
  StepSeconds(0.3);
  EXPECT_EQ(spot_->transform().childCount(), 0);
  EXPECT_TRUE(log.Contains("moneyPrefab or moneySpot is not set"));
}

}  // namespace
}  // namespace arcade_test
