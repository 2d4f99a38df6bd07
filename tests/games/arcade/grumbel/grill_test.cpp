// The grill: the hand-off onto its pile, the spots filled 0.2 s apart, the cook, the cooked pile and its
// hand-over to the player in the cooked-patty area.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/games/arcade/grumbel/grumbel_rig.h"

namespace grumbel_test {
namespace {

class GrillTest : public GrumbelTest {
 protected:
  bool SpotBusy(int i) const { return grill->grillSpots[i]->childCount() > 0; }
  GameObject* OnSpot(int i) const {
    return SpotBusy(i) ? &grill->grillSpots[i]->GetChild(0)->gameObject() : nullptr;
  }
  /// Hands `count` raw patties to the grill and steps until the first spot takes one; answers the patties.
  std::vector<GameObject*> HandOver(int count) {
    std::vector<GameObject*> raw = Carry("Patty", count);
    StepSeconds(0.4);
    WalkInto(kGrill);
    EXPECT_TRUE(StepUntil([&] { return SpotBusy(0); }, 1));
    return raw;
  }
};

TEST_F(GrillTest, FourPattiesOnThreeSpotsCookTwoTenthsApartAndTheFourthWaitsForTheFirstFreeSpot) {
  Build();
  StepFrames(2);
  const std::vector<GameObject*> raw = HandOver(4);
  const float filled = engine::Time::time();
  // The walk took the player's top patty first, so the pile's top is the player's bottom patty.
  EXPECT_EQ(OnSpot(0), raw[0]);
  EXPECT_FALSE(SpotBusy(1));
  StepSeconds(0.2);
  EXPECT_EQ(OnSpot(1), raw[1]);
  StepSeconds(0.2);
  EXPECT_EQ(OnSpot(2), raw[2]);
  ASSERT_EQ(grill->pattyGrillStack.size(), 1u);
  EXPECT_EQ(grill->pattyGrillStack[0].get(), raw[3]);
  EXPECT_TRUE(grill->grillIndicators[0]->activeSelf());
  EXPECT_TRUE(grill->grillEffect[2]->activeSelf());

  StepUntil([&] { return !raw[0]->activeSelf(); }, 3);
  EXPECT_NEAR(engine::Time::time() - filled, 2.5f, 0.05f);
  EXPECT_FALSE(grill->grillIndicators[0]->activeSelf());
  EXPECT_FLOAT_EQ(grill->grillProgressBars[0]->fillAmount, 1.f);
  EXPECT_TRUE(SpotBusy(0));

  StepUntil([&] { return OnSpot(0) == raw[3]; }, 2);
  EXPECT_NEAR(engine::Time::time() - filled, 3.3f, 0.06f);
  EXPECT_TRUE(grill->pattyGrillStack.empty());
  // Each cooked patty joins the cooked pile 0.5 s after its cook ends, before its spot frees: the first two by now.
  ASSERT_EQ(grill->pattyCookedStack.size(), 2u);
  EXPECT_TRUE(grill->pattyCookedStack[0]->CompareTag("CookedPatty"));
  // The cooked-out raw patty is left inactive at the scene root.
  EXPECT_EQ(raw[0]->transform().parent(), nullptr);
  EXPECT_FALSE(raw[0]->activeSelf());

  StepSeconds(4);
  ASSERT_EQ(grill->pattyCookedStack.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(grill->pattyCookedStack[i]->transform().localPosition(), {0, 0.002f * i, 0}));
}

TEST_F(GrillTest, AShortDisplayArrayIsReportedOnceAndTheSpotStillCooks) {
  Build({.grillSpots = 3, .displayEntries = 2});
  StepFrames(2);
  Carry("Patty", 3);
  StepSeconds(0.4);
  WalkInto(kGrill);
  StepSeconds(3);
  WalkAway();
  Carry("Patty", 3);
  StepSeconds(1);
  WalkInto(kGrill);
  StepSeconds(5);
  EXPECT_EQ(grill->pattyCookedStack.size(), 6u);
  for (const char* field : {"grillEffect", "grillIndicators", "grillProgressBars"})
    EXPECT_EQ(log.Count("Grill: " + std::string(field) + " has no entry for grill spot 2 (2 entries for 3 spots)"), 1)
        << field;
}

TEST_F(GrillTest, TheCookedAreaHandsThePileOverWithOneSoundPerVisit) {
  Build();
  StepFrames(2);
  HandOver(2);
  StepSeconds(4.5);
  ASSERT_EQ(grill->pattyCookedStack.size(), 2u);
  const std::vector<Ref<GameObject>> cooked = grill->pattyCookedStack;
  WalkAway();
  std::vector<GameObject*> carried = Carry("Patty", 1);
  StepSeconds(0.3);

  WalkInto(kCookedArea);
  StepSeconds(0.5);
  EXPECT_TRUE(grill->pattyCookedStack.empty());
  ASSERT_EQ(player->pattyStack.size(), 3u);
  EXPECT_EQ(player->pattyStack[0].get(), carried[0]);
  EXPECT_EQ(player->pattyStack[1].get(), cooked[0].get());
  EXPECT_EQ(player->pattyStack[2].get(), cooked[1].get());
  EXPECT_TRUE(Near(cooked[1]->transform().localPosition(), {0, -0.004f, 0}));
  EXPECT_LT(engine::Quaternion::Angle(cooked[1]->transform().localRotation(), engine::Quaternion::Euler(0, 0, 180)),
            0.01f);
  EXPECT_EQ(engine::AudioLog::Count("collect"), 1);
  EXPECT_EQ(engine::AudioLog::Count("pick"), 0);  // no pick-up streak for handed-over patties

  // More cooked patties handed over within the same visit come silently.
  grill->pattyCookedStack.push_back(Body("Extra1", "CookedPatty", {-6, 1, 8}, 0.3f));
  grill->CollectCookedPatty();
  EXPECT_EQ(player->pattyStack.size(), 4u);
  EXPECT_EQ(engine::AudioLog::Count("collect"), 1);
  // Leaving re-arms the sound; walking in on an empty pile hands nothing over and plays nothing.
  WalkAway();
  StepSeconds(0.2);
  EXPECT_FALSE(grill->hasPlayedCollectSound);
  WalkInto(kCookedArea);
  StepSeconds(0.2);
  EXPECT_EQ(engine::AudioLog::Count("collect"), 1);
  EXPECT_EQ(player->pattyStack.size(), 4u);
  WalkAway();
  StepSeconds(0.2);
  grill->pattyCookedStack.push_back(Body("Extra2", "CookedPatty", {-6, 1, 8}, 0.3f));
  WalkInto(kCookedArea);
  StepSeconds(0.2);
  EXPECT_EQ(engine::AudioLog::Count("collect"), 2);
  EXPECT_EQ(player->pattyStack.size(), 5u);
}

}  // namespace
}  // namespace grumbel_test
