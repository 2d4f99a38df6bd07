// The knife pad: paid, it hides at once, shows its effect and the next pad and raises the knife a level; at the
// last level the knife stays as it is and "Max level reached!" is logged.
#include "games/arcade/knife/knife_object_unlock.h"

#include <gtest/gtest.h>

#include "tests/games/arcade/knife/knife_rig.h"

namespace knife_test {
namespace {

using knife::KnifeObjectUnlock;

class KnifePadTest : public KnifeTest {
 protected:
  KnifeObjectUnlock* Pad(int price) {
    GameObject* g = Create("KnifePad");
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* pad = g->AddComponent<KnifeObjectUnlock>();
    pad->maxUnlockValue = price;
    pad->unlockEffectPrefab = Create("Effect");  // beside the pad: the pad switches itself off first
    pad->unlockEffectPrefab->SetActive(false);
    pad->nextUnlockArea = Create("NextPad");
    pad->nextUnlockArea->SetActive(false);
    pad->audioSource = Create("PadSound")->AddComponent<engine::AudioSource>();
    pad->unlockSound = sliceSound_.get();
    return pad;
  }
  void PayWith(KnifePlayerController* knife, KnifeObjectUnlock* pad, int pieces) {
    knife->gameObject().set_tag("Player");
    StepFrames(1);
    for (int i = 0; i < pieces; ++i) knife->StackMoney(Body("Money", "Money", {0, 3, 0}));
    pad->OnTriggerEnter(*knife->GetComponent<engine::Collider>());
    StepSeconds(0.5);
  }
};

TEST_F(KnifePadTest, APaidPadRaisesTheKnifeALevel) {
  KnifePlayerController* knife = Knife({0, 0, 0}, 2);
  KnifeObjectUnlock* pad = Pad(3);
  PayWith(knife, pad, 4);
  EXPECT_EQ(pad->playerController.get(), knife);  // found by the scene search
  EXPECT_EQ(pad->currentUnlockValue, 3);
  EXPECT_FALSE(pad->gameObject().activeSelf());
  EXPECT_TRUE(pad->unlockEffectPrefab->activeSelf());
  EXPECT_TRUE(pad->nextUnlockArea->activeSelf());
  EXPECT_EQ(engine::AudioLog::Count("slice"), 1);
  EXPECT_EQ(knife->currentLevel, 1);
  EXPECT_TRUE(knife->knifeLevels[1].knifePrefab->activeSelf());
  EXPECT_EQ(knife->moneyStack.size(), 1u);
}

TEST_F(KnifePadTest, AtTheLastLevelThePadStillHidesAndTheKnifeStays) {
  KnifePlayerController* knife = Knife({0, 0, 0}, 1);
  KnifeObjectUnlock* pad = Pad(2);
  PayWith(knife, pad, 2);
  EXPECT_FALSE(pad->gameObject().activeSelf());
  EXPECT_TRUE(pad->nextUnlockArea->activeSelf());
  EXPECT_EQ(knife->currentLevel, 0);
  EXPECT_TRUE(knife->knifeLevels[0].knifePrefab->activeSelf());
  EXPECT_TRUE(log.Contains("Max level reached!"));
}

}  // namespace
}  // namespace knife_test
