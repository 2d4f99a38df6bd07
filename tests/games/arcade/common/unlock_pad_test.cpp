// The unlock pad rule on a test carrier: pieces paid 0.05 s apart up to the price, the label and fill, the purchase
// sound once per visit, one unlock, and two payment sequences at once sharing one stack.
#include "games/arcade/common/unlock_pad.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/games/arcade/common/arcade_test_support.h"
#include "tests/games/arcade/common/test_rows.h"

namespace arcade_test {
namespace {

/// A pad of either kind whose payer is set by the test; it counts its unlocks.
class TestPad final : public arcade::UnlockPad {
 public:
  Ref<TestCarrier> payer;
  // True leaves a piece in the payer's moneyStack while it flies to the pad; false takes it out of
  // the list as soon as it is picked.
  bool keepUntilLanded = true;
  int unlocks = 0;
  void UnlockFacility() override { ++unlocks; }

 protected:
  arcade::CarryStackPlayer* Payer() const override { return payer.get(); }
  // Left empty so that the payer assigned by MakePad stays in place.
  void FindPayer() override {}
  bool KeepsPieceUntilLanded() const override { return keepUntilLanded; }
};

class UnlockPadTest : public ArcadeTest {
 protected:
  void SetUp() override {
    ArcadeTest::SetUp();
    MainCamera();
    carrier = Carrier(rows::DownColumn());
    purchase_ = engine::AudioClip::Tone("purchase", 500, 0.05f);
    // Comes last because the pad takes both the carrier and the purchase clip.
    MakePad(true);
  }
  /// A fresh pad started on the carrier.
  void MakePad(bool keepUntilLanded) {
    // A pad made earlier stays in the scene, but the helpers below only drive the one that the pad
    // member points to now.
    GameObject* g = Create("Pad");
    g->transform().set_position({0, 0, 5});
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    pad = g->AddComponent<TestPad>();
    pad->payer = carrier;
    pad->keepUntilLanded = keepUntilLanded;
    pad->audioSource = g->AddComponent<engine::AudioSource>();
    pad->purchaseSound = purchase_.get();
    pad->unlockText = Create("Label", &g->transform())->AddComponent<engine::Text>();
    pad->unlockProgressBar = Create("Fill", &g->transform())->AddComponent<engine::Image>();
    GameObject* target = Create("Target", &g->transform());
    target->transform().set_localPosition({0, 0.2f, 0});
    pad->unlockTargetPosition = &target->transform();
    StepFrames(1);
  }
  void Carry(int pieces) {
    for (int i = 0; i < pieces; ++i) carrier->StackMoney(Body("Money" + std::to_string(i), "Money", {0, 0, 0}));
  }
  // Calls the handler directly, without physics, so a test can leave and enter again within one
  // frame and the carrier never has to move.
  void Enter() { pad->OnTriggerEnter(*carrier->GetComponent<engine::Collider>()); }
  void Leave() { pad->OnTriggerExit(*carrier->GetComponent<engine::Collider>()); }
  std::string Label() const { return pad->unlockText->text; }

  TestCarrier* carrier = nullptr;
  TestPad* pad = nullptr;
  std::unique_ptr<engine::AudioClip> purchase_;
};

// The price is 10, so four pieces leave 6 on the label and fill 4 / 10 of the bar. Both ways of
// handling a piece must show the same countdown.
TEST_F(UnlockPadTest, FourPiecesOnATenPadCountDownAndStayLocked) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "piece kept until it lands" : "piece out at once");
    MakePad(keep);
    Carry(4);
    Enter();
    std::vector<std::string> labels;
    for (int i = 0; i < 20; ++i) {
      StepFrames(1);
      // Sampled every frame but kept only when it changes, so a skipped or repeated count would
      // show in the list.
      if (labels.empty() || labels.back() != Label()) labels.push_back(Label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"10", "9", "8", "7", "6"}));
    EXPECT_FLOAT_EQ(pad->unlockProgressBar->fillAmount, 0.4f);
    EXPECT_EQ(pad->unlocks, 0);
    EXPECT_TRUE(carrier->moneyStack.empty());
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Money").size(), 0u);  // paid pieces are gone
  }
}

TEST_F(UnlockPadTest, TwentyFiveCarriedPayExactlyTheTenOfThePrice) {
  Carry(25);
  Enter();
  StepSeconds(2);
  // currentUnlockValue counts what has been paid, while the label shows what is still owed.
  EXPECT_EQ(pad->currentUnlockValue, 10);
  EXPECT_EQ(pad->unlocks, 1);
  EXPECT_EQ(carrier->moneyStack.size(), 15u);
  EXPECT_EQ(Label(), "0");
  EXPECT_FLOAT_EQ(pad->unlockProgressBar->fillAmount, 1.f);
  Leave();
  Enter();  // a paid pad takes nothing more
  StepSeconds(1);
  EXPECT_EQ(carrier->moneyStack.size(), 15u);
  EXPECT_EQ(pad->unlocks, 1);
}

// The label still reads the full price and no sound is logged, so a visit without money must not
// start paying or count as a purchase.
TEST_F(UnlockPadTest, AnEmptyHandedVisitChangesNothingAndIsSilent) {
  Enter();
  StepSeconds(1);
  Leave();
  EXPECT_EQ(pad->currentUnlockValue, 0);
  EXPECT_EQ(Label(), "10");
  EXPECT_EQ(engine::AudioLog::Count("purchase"), 0);
}

// The log is never cleared, so the second visit raises the count from 1 to 2. The paid value also
// carries over between visits: 3 + 2 = 5.
TEST_F(UnlockPadTest, ThePurchaseSoundPlaysOncePerVisit) {
  Carry(3);
  Enter();
  StepSeconds(0.5);
  EXPECT_EQ(engine::AudioLog::Count("purchase"), 1);
  Leave();
  Carry(2);
  Enter();
  StepSeconds(0.5);
  EXPECT_EQ(engine::AudioLog::Count("purchase"), 2);
  EXPECT_EQ(pad->currentUnlockValue, 5);
}

TEST_F(UnlockPadTest, APieceOutAtOnceLeavesTheRestInPlaceAndASingleOneIsSilent) {
  MakePad(false);
  Carry(1);
  StepSeconds(0.5);
  Enter();
  // Checked before any frame has run, so the piece must leave the list inside the enter call
  // itself.
  EXPECT_TRUE(carrier->moneyStack.empty());  // out of the list when picked
  StepSeconds(0.5);
  EXPECT_EQ(pad->currentUnlockValue, 1);
  EXPECT_EQ(engine::AudioLog::Count("purchase"), 0);
  Leave();
  Carry(3);
  StepSeconds(0.5);
  Enter();
  StepSeconds(0.07);
  // Pieces go at 0 s and 0.05 s, so after 0.07 s two of the three are out and the sound has
  // played.
  EXPECT_EQ(carrier->moneyStack.size(), 1u);
  EXPECT_EQ(engine::AudioLog::Count("purchase"), 1);
  StepSeconds(0.5);
  EXPECT_TRUE(carrier->moneyStack.empty());
  EXPECT_FALSE(log.Contains("Removed Money"));  // never re-laid through the carrier
}

// The second sequence starts while the first still has pieces to pay. Each must count what the
// other has under way, or together they could take more than the price of 10; of 13 pieces exactly
// 3 have to remain.
TEST_F(UnlockPadTest, TwoSequencesAtOnceShareTheStackWithoutOverpaying) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "piece kept until it lands" : "piece out at once");
    MakePad(keep);
    // The first round leaves 3 pieces behind. Without this the second would start with 16 and end
    // with 6.
    carrier->moneyStack.clear();
    Carry(13);
    Enter();
    StepFrames(1);
    Leave();
    Enter();  // a quick exit and re-entry: two sequences
    StepSeconds(2);
    EXPECT_EQ(pad->currentUnlockValue, 10);
    EXPECT_EQ(pad->unlocks, 1);
    EXPECT_EQ(carrier->moneyStack.size(), 3u);
    // Zero at the end means that every piece sent off was also counted as landed.
    EXPECT_EQ(pad->inFlight(), 0);
    // Two sequences shrink one list, so an index kept across a wait could point past its end.
    EXPECT_FALSE(log.Contains("Invalid index"));
  }
}

}  // namespace
}  // namespace arcade_test
