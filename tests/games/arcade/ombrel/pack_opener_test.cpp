// The rarity draw, the pack table's hand-off and opening chain, and the card layout on the spots.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "tests/games/arcade/ombrel/ombrel_rig.h"

namespace ombrel_test {
namespace {

class PackOpenerTest : public OmbrelTest {
 protected:
  void SetUp() override {
    OmbrelTest::SetUp();
    Build();
    StepFrames(1);
  }
  /// A pack already on the table's pile.
  GameObject* PileUp() {
    GameObject* pack = Body("Pack" + std::to_string(carried_++), "CardPack", {}, 0.3f);
    pack->transform().SetParent(opener->cardPackStackPoint.get(), false);
    opener->cardPackStack.push_back(pack);
    return pack;
  }
  int CardsOn(const Transform& spot) const { return spot.childCount(); }
};

TEST_F(PackOpenerTest, TheDrawIsMostlyCommonAndFallsBackToLegendsOrNothing) {
  engine::Random::InitState(7);
  int common = 0;
  const auto drawn = rarity->DrawCards(2000);
  ASSERT_EQ(drawn.size(), 2000u);
  for (const auto& c : drawn) common += c->CompareTag("Common") ? 1 : 0;
  EXPECT_NEAR(common / 2000.0, 0.8, 0.03);

  rarity->commonCards.clear();
  const auto legends = rarity->DrawCards(50);
  ASSERT_EQ(legends.size(), 50u);
  for (const auto& c : legends) EXPECT_TRUE(c->CompareTag("Legend"));

  rarity->legendCards.clear();
  EXPECT_TRUE(rarity->DrawCards(5).empty());
  // A pack that yields nothing is still opened and hidden, not destroyed.
  GameObject* pack = PileUp();
  opener->StartRoutine(opener->MoveCardPackToOpenPosition(pack));
  StepSeconds(2);
  EXPECT_FALSE(pack->activeSelf());
  EXPECT_FALSE(pack->IsPendingDestroy());
  EXPECT_TRUE(opener->cardPackStack.empty());
  EXPECT_EQ(CardsOn(*opener->commonSpot) + CardsOn(*opener->legendSpot), 0);
  EXPECT_FALSE(opener->isOpening);
}

TEST_F(PackOpenerTest, APackOpensOneAndAHalfSecondsAfterItsMoveBegins) {
  GameObject* pack = PileUp();
  const float start = Now();
  opener->StartRoutine(opener->MoveCardPackToOpenPosition(pack));
  EXPECT_TRUE(opener->isOpening);
  StepSeconds(0.32);
  EXPECT_TRUE(Near(pack->transform().position(), opener->openPosition->position(), 1e-3f));
  const auto plays = engine::AudioLog::PlaysOf("open");
  ASSERT_TRUE(plays.empty());  // arrived, not yet opened
  StepSeconds(1.5);
  ASSERT_EQ(engine::AudioLog::PlaysOf("open").size(), 1u);
  // The wait runs alongside the 0.3 s move, so the opening is 1.5 s after the move began, not after the arrival.
  EXPECT_NEAR(engine::AudioLog::PlaysOf("open")[0].time - start, opener->openTime, 0.02f);
  EXPECT_FALSE(pack->activeSelf());  // hidden 0.3 s after the opening
  EXPECT_EQ(CardsOn(*opener->commonSpot) + CardsOn(*opener->legendSpot), opener->drawCards);
}

TEST_F(PackOpenerTest, ThreePacksOpenFirstThenLastThenTheOneLeft) {
  std::vector<GameObject*> carried = Carry("CardPack", 3);  // bottom first
  StepSeconds(0.3);
  WalkInto(kOpener);
  std::vector<GameObject*> order;
  StepUntil([&] {
    for (GameObject* p : carried)
      if (!p->activeSelf() && std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
    return order.size() == 3;
  }, 10);
  // The pile takes the keeper's top pack first, so its first entry is carried[2] and its last carried[0].
  EXPECT_EQ(order, (std::vector<GameObject*>{carried[2], carried[0], carried[1]}));
  EXPECT_EQ(CardsOn(*opener->commonSpot) + CardsOn(*opener->legendSpot), 6);
}

TEST_F(PackOpenerTest, OnlyThePacksLeaveTopFirstAndTheCardsAreReLaid) {
  GameObject* c0 = Carry("Common", 1)[0];
  GameObject* p0 = Carry("CardPack", 1)[0];
  GameObject* c1 = Carry("Legend", 1)[0];
  std::vector<GameObject*> packs = Carry("CardPack", 2);
  StepSeconds(1.2);  // past the first second, so the set sound starts a fresh streak
  WalkInto(kOpener);
  StepFrames(2);
  WalkAway();  // leaving at once does not stop the walk
  ASSERT_EQ(opener->cardPackStack.size(), 1u);
  EXPECT_EQ(opener->cardPackStack[0].get(), packs[1]);
  StepSeconds(0.2);
  ASSERT_EQ(opener->cardPackStack.size(), 3u);
  EXPECT_EQ(opener->cardPackStack[1].get(), packs[0]);
  EXPECT_EQ(opener->cardPackStack[2].get(), p0);
  EXPECT_EQ(Pitches("set"), (std::vector<float>{1.5f, 1.4f, 1.3f}));
  for (int i = 0; i < 3; ++i) {
    GameObject* p = opener->cardPackStack[i].get();
    EXPECT_EQ(p->transform().parent(), opener->cardPackStackPoint.get());
    EXPECT_LT(engine::Quaternion::Angle(p->transform().localRotation(), engine::Quaternion::Euler(0, 0, 180)), 0.1f);
  }
  StepSeconds(0.3);
  ASSERT_EQ(keeper->cardStack.size(), 2u);
  EXPECT_EQ(keeper->cardStack[0].get(), c0);
  EXPECT_EQ(keeper->cardStack[1].get(), c1);
  EXPECT_TRUE(Near(c1->transform().localPosition(), {0, 0, opener->verticalDecreasePlayer}));
  EXPECT_TRUE(keeper->playerAnimator->GetBool("isHolding"));
}

TEST_F(PackOpenerTest, CardsFillTheGridInLayersAndAFreedSlotFirst) {
  Transform& spot = *opener->commonSpot;
  GameObject* common = rarity->commonCards[0].get();
  for (int i = 0; i < 7; ++i) opener->StartRoutine(opener->PlaceCardOnSpot(common, &spot, &opener->commonCardsOnSpot));
  ASSERT_EQ(opener->commonCardsOnSpot.size(), 7u);
  GameObject* first = opener->commonCardsOnSpot[0].get();
  EXPECT_FALSE(first->GetComponent<engine::Collider>()->enabled());  // not pickable in flight
  StepSeconds(0.35);
  EXPECT_TRUE(first->GetComponent<engine::Collider>()->enabled());
  const Vector3 expected[] = {{0, 0, 0}, {1.4f, 0, 0}, {2.8f, 0, 0}, {0, 0, -2}, {1.4f, 0, -2}, {2.8f, 0, -2},
                              {0, 0.2f, 0}};
  for (int k = 0; k < 7; ++k) {
    Transform& t = opener->commonCardsOnSpot[k]->transform();
    EXPECT_TRUE(Near(t.position(), spot.position() + expected[k], 1e-3f)) << k << " " << t.position().ToString();
    EXPECT_TRUE(Near(t.localScale(), Vector3::one() * 0.16f, 1e-4f)) << k;
    EXPECT_EQ(t.parent(), &spot);
  }
  // The keeper takes the second card; the next card goes back into slot 1.
  GameObject* second = opener->commonCardsOnSpot[1].get();
  keeper->StackItem(second);
  opener->StartRoutine(opener->PlaceCardOnSpot(common, &spot, &opener->commonCardsOnSpot));
  StepSeconds(0.35);
  ASSERT_EQ(opener->commonCardsOnSpot.size(), 7u);
  EXPECT_NE(opener->commonCardsOnSpot[1].get(), second);
  EXPECT_TRUE(Near(opener->commonCardsOnSpot[1]->transform().position(), spot.position() + Vector3{1.4f, 0, 0}, 1e-3f));
}

}  // namespace
}  // namespace ombrel_test
