// The bins: garbage thrown in one arc after another from the character (2 pieces each) or the boat (1 each), the
// pose refresh at the end, two dumps at once paying once per item, and a dump that stops at an item it cannot
// throw.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "games/arcade/common/hold_pose.h"
#include "tests/games/arcade/gorvandel/gorvandel_rig.h"

namespace gorvandel_test {
namespace {

class DustBoxTest : public RiverTest {
 protected:
  void SetUp() override {
    RiverTest::SetUp();
    bin = Bin({6, 0, 0}, {-6, 0, -6});
  }
  int Pile() const { return bin->moneySpot->childCount(); }
  /// Steps until `stack` is empty, noting the game time at which each item left it.
  std::vector<float> RemovalTimes(std::vector<engine::Ref<GameObject>>& stack, double maxSeconds) {
    std::vector<float> times;
    std::size_t left = stack.size();
    StepUntil(
        [&] {
          arcade::PruneDead(stack);
          if (stack.size() < left) {
            left = stack.size();
            times.push_back(engine::Time::time());
          }
          return stack.empty();
        },
        maxSeconds);
    return times;
  }
  static void ExpectGaps(const std::vector<float>& times, float gap) {
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], gap, 0.02f) << i;
  }

  DustBox* bin = nullptr;
};

TEST_F(DustBoxTest, TheCharactersFiveItemsPayTenAndResetThePose) {
  RiverPlayerController* river = River();
  for (int i = 0; i < 5; ++i) river->StackItem(Garbage({0, 0, 1}, "Garbage" + std::to_string(i + 1)));
  StepSeconds(0.5);
  bin->OnTriggerEnter(ColliderOf(*river));
  EXPECT_TRUE(log.Contains("Initial garbage count: 5"));
  EXPECT_TRUE(log.Contains("Processing garbage at index 4: Garbage5"));
  const std::vector<float> times = RemovalTimes(river->itemStack, 3);
  ASSERT_EQ(times.size(), 5u);
  ExpectGaps(times, 0.15f);
  StepSeconds(0.5);
  EXPECT_EQ(Pile(), 10);
  EXPECT_TRUE(log.Contains("Removed item at index 0. Remaining stack count: 0"));
  EXPECT_TRUE(log.Contains("Final garbage count: 0"));
  EXPECT_EQ(log.lines().back().text, "Stack is empty. Resetting animations.");
  EXPECT_FALSE(arcade::HoldPose::IsOn(river->playerAnimator.get()));
}

TEST_F(DustBoxTest, TheBoatsThreeItemsPayThree) {
  BoatController* boat = Boat({6, 0, 3});
  for (int i = 0; i < 3; ++i) boat->StackItem(Garbage({6, 0, 3}));
  StepSeconds(0.5);
  bin->OnTriggerEnter(ColliderOf(*boat));
  const std::vector<float> times = RemovalTimes(boat->itemStack, 3);
  ASSERT_EQ(times.size(), 3u);
  ExpectGaps(times, 0.1f);
  StepSeconds(0.5);
  EXPECT_EQ(Pile(), 3);
  EXPECT_FALSE(log.Contains("Resetting animations"));  // the boat has no pose
}

TEST_F(DustBoxTest, TwoDumpsAtOncePayOncePerItem) {
  RiverPlayerController* river = River();
  for (int i = 0; i < 4; ++i) river->StackItem(Garbage({0, 0, 1}));
  StepSeconds(0.5);
  bin->OnTriggerEnter(ColliderOf(*river));
  StepFrames(2);
  bin->OnTriggerExit(ColliderOf(*river));
  bin->OnTriggerEnter(ColliderOf(*river));  // a quick exit and re-entry
  StepSeconds(2);
  EXPECT_TRUE(river->itemStack.empty());
  EXPECT_EQ(Pile(), 8);
  EXPECT_FALSE(log.Contains("Invalid index"));
}

TEST_F(DustBoxTest, AnEmptyHandedVisitOpensAndClosesTheLidAndResetsThePose) {
  RiverPlayerController* river = River();
  bin->OnTriggerEnter(ColliderOf(*river));
  StepSeconds(0.3);
  EXPECT_TRUE(Near(bin->lid->localPosition(), {0, 1.504f, -0.448f}));
  bin->OnTriggerExit(ColliderOf(*river));
  StepSeconds(0.3);
  EXPECT_TRUE(Near(bin->lid->localPosition(), {0, 1.048f, 0.004f}));
  EXPECT_TRUE(log.Contains("Initial garbage count: 0"));
  EXPECT_TRUE(log.Contains("Stack is empty. Resetting animations."));
  EXPECT_EQ(Pile(), 0);
}

TEST_F(DustBoxTest, ADumpEndsAtATopItemItCannotThrow) {
  RiverPlayerController* river = River();
  river->StackItem(Garbage({0, 0, 1}));
  GameObject* chest = Body("Chest", "Treasure", {0, 0, 1});
  chest->transform().SetParent(river->canStackPoint.get(), true);  // on top, not garbage
  bin->OnTriggerEnter(ColliderOf(*river));
  StepSeconds(1);
  EXPECT_EQ(river->itemStack.size(), 2u);
  EXPECT_EQ(log.Count("Processing garbage at index 1: Chest"), 1);  // taken once, not again and again
  EXPECT_EQ(Pile(), 0);
}

}  // namespace
}  // namespace gorvandel_test
