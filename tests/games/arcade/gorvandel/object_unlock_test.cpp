// The river pad's unlock: the locked object goes, the unlocked one grows in with its collider off, and 0.5 s later
// its collider comes on, the pad hides and the next pad shows; an unlocked object without a collider still grows in.
#include "games/arcade/gorvandel/object_unlock.h"

#include <gtest/gtest.h>

#include "tests/games/arcade/gorvandel/gorvandel_rig.h"

namespace gorvandel_test {
namespace {

using gorvandel::ObjectUnlock;

class ObjectUnlockTest : public RiverTest {
 protected:
  // Makes a pad with a price of 2 and every object it switches. The barrier and rope start
  // visible; the pier, sign, effect and next pad start hidden, so each check after the unlock sees
  // a real change.
  ObjectUnlock* Pad(bool withCollider) {
    GameObject* g = Create("Pad");
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* pad = g->AddComponent<ObjectUnlock>();
    pad->maxUnlockValue = 2;
    pad->lockedObject = Create("Barrier");
    pad->unlockObject = Create("Pier");
    // An uneven scale, so growing back to a plain (1, 1, 1) would not pass for the original size.
    pad->unlockObject->transform().set_localScale({2, 1, 3});
    if (withCollider) pad->unlockObject->AddComponent<engine::BoxCollider>();
    pad->unlockObject->SetActive(false);
    pad->unlockObject2 = Create("Sign");
    pad->unlockObject2->SetActive(false);
    pad->lockObject1 = Create("Rope");
    pad->unlockEffectPrefab = Create("Effect", &g->transform());
    pad->unlockEffectPrefab->SetActive(false);
    pad->nextUnlockArea = Create("Pad2");
    pad->nextUnlockArea->SetActive(false);
    return pad;
  }
};

TEST_F(ObjectUnlockTest, TheUnlockedObjectGrowsInAndThePadHandsOver) {
  RiverPlayerController* river = River();
  ObjectUnlock* pad = Pad(true);
  // The pad finds the player and notes the pier's full scale in its first frame. Both are checked
  // before the trigger, because the growth ends at that noted scale.
  StepFrames(1);
  EXPECT_EQ(pad->playerController.get(), river);
  EXPECT_TRUE(Near(pad->originalScale, {2, 1, 3}));
  // One piece more than the price, to show that the pad stops taking money once it is paid: 3 - 2
  // leaves 1.
  for (int i = 0; i < 3; ++i) river->StackMoney(Body("Money", "Money", {0, 0, 0}));
  pad->OnTriggerEnter(ColliderOf(*river));
  // Long enough for both payments, but short of the 0.5 s handover. The objects have been swapped,
  // while the pier's collider is still off and the pad still active.
  StepSeconds(0.12);
  ASSERT_TRUE(pad->unlockObject->activeSelf());
  EXPECT_FALSE(pad->lockedObject->activeSelf());
  EXPECT_FALSE(pad->lockObject1->activeSelf());
  EXPECT_TRUE(pad->unlockObject2->activeSelf());
  EXPECT_TRUE(pad->unlockEffectPrefab->activeSelf());
  EXPECT_FALSE(pad->unlockObject->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(pad->gameObject().activeSelf());
  // At 0.62 s in all, the handover has run: the collider is on, the pad hidden and the next pad
  // visible.
  StepSeconds(0.5);
  EXPECT_TRUE(pad->unlockObject->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(Near(pad->unlockObject->transform().localScale(), {2, 1, 3}));
  EXPECT_FALSE(pad->gameObject().activeSelf());
  EXPECT_TRUE(pad->nextUnlockArea->activeSelf());
  EXPECT_EQ(river->moneyStack.size(), 1u);
  // Money leaves from the top of the stack: the first of three pieces is at index 2, and two
  // remain after it.
  EXPECT_TRUE(log.Contains("Removed Money at index 2. Remaining stack count: 2"));
}

TEST_F(ObjectUnlockTest, AnUnlockedObjectWithoutAColliderStillGrowsIn) {
  RiverPlayerController* river = River();
  ObjectUnlock* pad = Pad(false);
  StepFrames(1);
  for (int i = 0; i < 2; ++i) river->StackMoney(Body("Money", "Money", {0, 0, 0}));
  pad->OnTriggerEnter(ColliderOf(*river));
  // Covers the two payments, the growth and the 0.5 s handover, which must still reach the next
  // pad when there is no collider to switch.
  StepSeconds(1);
  EXPECT_TRUE(pad->unlockObject->activeSelf());
  EXPECT_TRUE(Near(pad->unlockObject->transform().localScale(), {2, 1, 3}));
  EXPECT_TRUE(pad->nextUnlockArea->activeSelf());
  EXPECT_TRUE(log.Contains("Pier has no collider; it is shown without one"));
}

}  // namespace
}  // namespace gorvandel_test
