// The rules of Yorvane on small levels built in code: the bar, the merged object's flight, the items' lift, the
// boxes, the walker, the UFO and the death gimmick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/content/instantiate.h"
#include "engine/core/time.h"
#include "engine/testing/scene_lookup.h"
#include "tests/games/jam/yorvane/yorvane_level.h"

namespace yorvane::testing {
namespace {

using engine::Time;
using engine::testing::Pointer;

// ---- The bar ------------------------------------------------------------------------------------------------------

class BarRules : public YorvaneLevel {};

// Types alternate so that the two Type2 items sit in slots 1 and 3 and the three Type1 items in 0,
// 2 and 4. The match therefore has to work across gaps, and only the fifth landing can trigger it.
TEST_F(BarRules, ThreeOfATypeInSlots024MergeFreeTheirSlotsAndTheNextItemTakesSlot0) {
  Manager();
  StepFrames(1);
  std::vector<CollectObject*> reds;
  for (ItemType t : {ItemType::Type1, ItemType::Type2, ItemType::Type1, ItemType::Type2, ItemType::Type1}) {
    CollectObject* item = Item(t, {0, 0.4f, 0});
    if (t == ItemType::Type1) reds.push_back(item);
    StepFrames(1);  // its first frame records where it stood
    const int slot = Land(item);
    // Slots fill from the left without holes, so the newest index is one less than the count: the
    // first item gives 1 - 1 = 0, the second 2 - 1 = 1.
    EXPECT_EQ(slot, manager->GetCollectedItemCount() - 1) << "the lowest free slot";
  }
  for (int i : {0, 2, 4}) EXPECT_FALSE(manager->SpotOccupied(i)) << "slot " << i;
  for (int i : {1, 3}) EXPECT_TRUE(manager->SpotOccupied(i)) << "slot " << i;
  for (CollectObject* red : reds) {
    EXPECT_FALSE(red->gameObject().activeSelf()) << "hidden at once";
    EXPECT_EQ(red->reservedSpotIndex, -1);
  }
  // Type1 has no box: the items vanish with the log and nothing flies.
  EXPECT_TRUE(log.Contains("Type1が3個マッチしました！"));
  EXPECT_TRUE(log.Contains(
      "タイプType1のDestroyBoxが見つかりません。マッチしたアイテムは削除されますが、DestroyBoxへの攻撃は行われません。"));
  EXPECT_EQ(engine::testing::FindSceneObject("MergedObject_Type1"), nullptr);

  // A newcomer reserves slot 0 while the matched items still wait for their destruction.
  CollectObject* late = Item(ItemType::Type3, {0, 0.4f, 0});
  // The index starts at -1, so a reservation that wrote nothing back could not pass the check for
  // slot 0.
  std::int32_t slot = -1;
  bool ok = false;
  manager->ReserveSpot(late, late->itemType, slot, ok);
  EXPECT_EQ(slot, 0);
  // The test stores the index on the item itself, as the item has not gone through a beam contact
  // or a landing here.
  late->reservedSpotIndex = slot;
  // The delayed destruction of the matched items falls inside this wait. One of them used to own
  // slot 0, so clean-up by a remembered index would evict the newcomer.
  StepSeconds(0.6);
  EXPECT_FALSE(engine::testing::FindSceneObject("Item1")) << "matched items are destroyed 0.5 s later";
  EXPECT_TRUE(manager->SpotOccupied(0)) << "their destruction freed nothing";
}

// Five different types fill the bar without any match, so no slot comes free again and the sixth
// item must be refused.
TEST_F(BarRules, AFullBarPlaysItsSoundAndABeamedItemSqueezesBackWithTheReturnSound) {
  Manager();
  StepFrames(1);
  for (ItemType t : {ItemType::Type1, ItemType::Type2, ItemType::Type3, ItemType::Type4, ItemType::Type5}) {
    CollectObject* item = Item(t, {0, 0.4f, 0});
    StepFrames(1);
    Land(item);
  }
  EXPECT_TRUE(log.Contains("全てのスポットがアイテムで埋まりました！"));
  EXPECT_EQ(engine::AudioLog::Count("complete"), 1);

  StepSeconds(0.5);  // past the first contact's cooldown
  Ufo({6, 3, 0});
  CollectObject* item = Item(ItemType::Type6, {6, 0.4f, 0});
  // The squeeze lasts 0.4 s there and back, so 0.2 s samples it at its narrowest, 0.8. The later
  // 0.3 s brings the total to 0.5 s, past its end.
  StepSeconds(0.2);
  EXPECT_NEAR(item->transform().localScale().x, 0.8f, 0.05f) << "squeezed";
  EXPECT_EQ(engine::AudioLog::Count("return"), 1);
  EXPECT_FALSE(item->IsBeingCollected());
  StepSeconds(0.3);
  EXPECT_NEAR(item->transform().localScale().x, 1.f, 1e-3f) << "back after 0.4 s";
  EXPECT_EQ(item->transform().position(), Vector3(6, 0.4f, 0)) << "it stays where it stood";
  EXPECT_TRUE(log.Contains("利用可能なスポットがありません。アイテムを元の位置に戻します。"));
}

// ---- The merged object --------------------------------------------------------------------------------------------

class MergeFlight : public YorvaneLevel {
 protected:
  /// Three Type1 items land in slots 0..2 and merge toward `box`.
  void MatchReds() {
    // The third landing starts the merge. The manager must exist before the call, and so must the
    // box: with no box of the type the items vanish and no merged object is made.
    for (int i = 0; i < 3; ++i) {
      CollectObject* item = Item(ItemType::Type1, {0, 0.4f, 0});
      StepFrames(1);
      Land(item);
    }
  }
};

// Follows one flight from slots to box. The start is read from the object itself, so the expected
// path doesn't depend on the bar's layout beyond its x; the tolerances absorb the frame it has
// already flown.
TEST_F(MergeFlight, TheMergedObjectArcsToTheBoxInOneSecondAndDealsOneDamage) {
  Manager();
  manager->matchEffectPrefab = EffectTemplate();
  DestroyBox* box = Box(ItemType::Type1, {0, 0.5f, -6}, 3);
  StepFrames(1);
  MatchReds();
  GameObject* merged = engine::testing::FindSceneObject("MergedObject_Type1");
  ASSERT_NE(merged, nullptr);
  const Vector3 start = merged->transform().position();
  EXPECT_NEAR(start.x, -2, 0.01f) << "the centre of slots 0..2 (one frame flown)";
  const Vector3 end = box->transform().position();
  StepSeconds(0.5);
  // Halfway in time is halfway along the smoothstep and at the top of the arc.
  const Vector3 p = merged->transform().position();
  // A smoothstep at 0.5 gives 3 * 0.25 - 2 * 0.125 = 0.5, so the flat path is at its midpoint.
  // From x = -2 to x = 0 that is about -1, and the arc adds its full height of 3 to y.
  const Vector3 flat = start + (end - start) * 0.5f;
  EXPECT_NEAR(p.x, flat.x, 0.15f);
  EXPECT_NEAR(p.z, flat.z, 0.4f);
  EXPECT_NEAR(p.y, flat.y + 3, 0.1f);
  EXPECT_EQ(box->DamageCount(), 0);
  // Together with the first half second this makes 1.05 s, just past the end of the flight. The
  // damage arrives with the landing, not at the match, which is why the count was still 0 halfway.
  StepSeconds(0.55);
  EXPECT_EQ(box->DamageCount(), 1);
  EXPECT_EQ(engine::testing::FindSceneObject("MergedObject_Type1"), nullptr) << "destroyed at the end";
}

// The box is destroyed directly, without damage, 0.4 s into the 1 s flight, so the merged object
// loses its target while in the air.
TEST_F(MergeFlight, ABoxGoneMidFlightTakesTheMergedObjectWithItAndNoDamageIsDealt) {
  Manager();
  DestroyBox* box = Box(ItemType::Type1, {0, 0.5f, -6}, 3);
  StepFrames(1);
  MatchReds();
  StepSeconds(0.4);
  engine::Destroy(&box->gameObject());
  StepFrames(2);
  EXPECT_EQ(engine::testing::FindSceneObject("MergedObject_Type1"), nullptr);
  // Steps beyond the moment the flight would have landed, so that a hit delivered late would show
  // up in the log.
  StepSeconds(1);
  EXPECT_FALSE(log.Contains("ボックスがダメージを受けました"));
}

// The merged object must not behave like an item: a collider, a body or a CollectObject on it
// could touch the beam or be counted again. Only the renderers of the item may come along.
TEST_F(MergeFlight, TheCopyCarriesOnlyLooksAndASlotReservedMeanwhileSurvivesIt) {
  Manager();
  Box(ItemType::Type1, {0, 0.5f, -6}, 3);
  StepFrames(1);
  MatchReds();
  GameObject* merged = engine::testing::FindSceneObject("MergedObject_Type1");
  ASSERT_NE(merged, nullptr);
  EXPECT_FALSE(merged->transform().children().empty());
  EXPECT_TRUE(merged->GetComponentsInChildren<CollectObject>(true).empty());
  EXPECT_TRUE(merged->GetComponentsInChildren<engine::Collider>(true).empty());
  EXPECT_TRUE(merged->GetComponentsInChildren<engine::Rigidbody>(true).empty());
  EXPECT_FALSE(merged->GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << "the item's looks";

  CollectObject* newcomer = Item(ItemType::Type2, {0, 0.4f, 0});
  StepFrames(1);
  std::int32_t slot = -1;
  bool ok = false;
  // Slots 0..2 are free from the moment of the match, so the newcomer gets slot 0 while the merged
  // object is still flying.
  manager->ReserveSpot(newcomer, newcomer->itemType, slot, ok);
  newcomer->reservedSpotIndex = slot;
  ASSERT_EQ(slot, 0);
  // 1.2 s outlasts the 1 s flight. If the landing cleared slots 0..2 once more, the newcomer would
  // lose its place here.
  StepSeconds(1.2);
  EXPECT_EQ(engine::testing::FindSceneObject("MergedObject_Type1"), nullptr);
  EXPECT_TRUE(manager->SpotOccupied(0)) << "the newcomer keeps its slot";
}

// ---- Items --------------------------------------------------------------------------------------------------------

class ItemLift : public YorvaneLevel {};

// The bar is created without slots, so each accepted contact is refused with one return sound.
// Counting those sounds therefore counts the accepted contacts.
TEST_F(ItemLift, ASecondBeamContactWithinHalfASecondIsIgnored) {
  Manager(0);
  StepSeconds(0.5);
  UFOPlayerController* u = Ufo({6, 3, 0});
  // At x = 20 the item stands far from the beam at x = 6, so the contacts are only those the test
  // sends by calling OnTriggerEnter.
  CollectObject* item = Item(ItemType::Type1, {20, 0.4f, 0});
  item->debugMode = true;
  StepFrames(1);
  item->OnTriggerEnter(*u->LightCollider);
  EXPECT_EQ(engine::AudioLog::Count("return"), 1) << "no slot: it bounces back";
  StepSeconds(0.3);
  item->OnTriggerEnter(*u->LightCollider);
  EXPECT_TRUE(log.Contains(item->name() + ": トリガーコールダウン中です"));
  EXPECT_EQ(engine::AudioLog::Count("return"), 1);
  // 0.3 + 0.25 = 0.55 s after the accepted contact, but only 0.25 s after the ignored one. The
  // contact counts again, so an ignored one must not restart the cooldown.
  StepSeconds(0.25);
  item->OnTriggerEnter(*u->LightCollider);
  EXPECT_EQ(engine::AudioLog::Count("return"), 2) << "counted again once 0.5 s have passed";
}

// The UFO hovers right above the item, so the lift starts from a real contact during the first
// steps. The exit is then sent by hand at about 0.1 s of a rise that takes 0.5 s.
TEST_F(ItemLift, LeavingTheBeamBeforeThePickUpPointAbortsAndFreesTheSlot) {
  Manager();
  StepSeconds(0.5);
  UFOPlayerController* u = Ufo({0, 3, 0});
  CollectObject* item = Item(ItemType::Type1, {0, 0.4f, 0});
  StepSeconds(0.1);
  ASSERT_TRUE(item->IsBeingCollected());
  EXPECT_EQ(item->reservedSpotIndex, 0);
  EXPECT_TRUE(manager->SpotOccupied(0));
  EXPECT_GT(item->transform().position().y, 0.4f) << "rising";
  item->OnTriggerExit(*u->LightCollider);
  // No frame is stepped between the exit and these checks: the slot has to be free within the call
  // itself, so another item can take it while this one is still on its way back.
  EXPECT_FALSE(manager->SpotOccupied(0)) << "freed before it flies back";
  EXPECT_EQ(item->reservedSpotIndex, -1);
  EXPECT_TRUE(log.Contains("スポット 1 の予約をキャンセルしました"));
  const float raisedFrom = item->transform().position().y;
  StepSeconds(0.7);
  // The way back starts only after the longest member of the first group, the 0.8 s spin.
  EXPECT_NEAR(item->transform().position().y, raisedFrom + 1, 0.02f) << "still up, spinning";
  // Leaves time for the rest of the spin and the whole way back. The item must end at the position
  // recorded in its first frame, not at the height where it was aborted.
  StepSeconds(1.0);
  EXPECT_FALSE(item->IsBeingCollected());
  EXPECT_LT(Vector3::Distance(item->transform().position(), {0, 0.4f, 0}), 1e-4f) << "back where it stood";
  EXPECT_EQ(engine::AudioLog::Count("return"), 1);
}

// Covers both stages without an abort: the rise ends at 0.5 s, so 0.55 s falls just inside the
// arc, and 1.15 s in all is past the landing.
TEST_F(ItemLift, AnItemThatStaysInTheBeamRisesThenArcsIntoItsSlot) {
  Manager();
  StepSeconds(0.5);
  Ufo({0, 3, 0});
  CollectObject* item = Item(ItemType::Type1, {0, 0.4f, 0});
  StepSeconds(0.55);
  EXPECT_TRUE(item->ReachedGetSpot()) << "lifted to the pick-up point in 0.5 s, now arcing";
  EXPECT_TRUE(item->IsBeingCollected());
  StepSeconds(0.6);
  EXPECT_FALSE(item->IsBeingCollected());
  EXPECT_EQ(manager->SpotItem(0), item);
  // Compared exactly, so the landing has to set the slot's position itself rather than stop close
  // to it.
  EXPECT_EQ(item->transform().position(), manager->GetSpotPosition(0));
}

// ---- Boxes --------------------------------------------------------------------------------------------------------

class BoxHits : public YorvaneLevel {
 protected:
  /// The largest scale overshoot over the next 0.3 s.
  float PunchPeak(DestroyBox* box) {
    float peak = 0;
    for (int i = 0; i < 20; ++i) {
      StepFrames(1);
      peak = std::max(peak, box->transform().localScale().x - 1);
    }
    return peak;
  }
};

TEST_F(BoxHits, EachHitPunchesHarderAndTheLastBurstsTheBoxIn095Seconds) {
  Manager();
  DestroyBox* box = Box(ItemType::Type1, {0, 0.5f, 0}, 3, "RedBox");
  StepFrames(1);
  for (int hit = 1; hit <= 2; ++hit) {
    box->TakeDamage(1, ItemType::Type1);
    // With 3 hits to burst, the punch grows with the damage taken: 0.2 * 1 / 3 is about 0.067 for
    // the first hit and 0.2 * 2 / 3 about 0.133 for the second.
    EXPECT_NEAR(PunchPeak(box), 0.2f * hit / 3, 0.02f) << "hit " << hit;
    // Lets the punch die away, so that the next hit starts from the normal scale and its peak
    // isn't added to a leftover.
    StepSeconds(0.3);
  }
  box->TakeDamage(1, ItemType::Type1);
  EXPECT_TRUE(box->IsDestroyed());
  EXPECT_TRUE(log.Contains("ボックスがダメージを受けました: 3/3"));
  // The reference turns false once the box is destroyed, so it can be tested after the burst, when
  // the raw pointer must no longer be used.
  Ref<DestroyBox> ref(box);
  StepSeconds(0.9);
  EXPECT_TRUE(ref) << "still bursting";
  StepSeconds(0.1);
  EXPECT_FALSE(ref) << "gone after 0.95 s";
  EXPECT_TRUE(log.Contains("DestroyBox登録解除: タイプType1のボックスを解除しました。"));
  EXPECT_FALSE(manager->HasDestroyBoxOfType(ItemType::Type1));
}

TEST_F(BoxHits, AHitOfAnotherTypeChangesNothing) {
  Manager();
  DestroyBox* box = Box(ItemType::Type1, {0, 0.5f, 0}, 3);
  StepFrames(1);
  const engine::Color before = box->GetComponent<engine::MeshRenderer>()->material()->color();
  box->TakeDamage(1, ItemType::Type2);
  EXPECT_EQ(box->DamageCount(), 0);
  EXPECT_TRUE(log.Contains("アイテムタイプ不一致: ボックスタイプ Type1, 攻撃タイプ Type2"));
  // Exactly 0 is right here: with no punch the scale stays at 1 in each sampled frame, so there is
  // no rounding to allow for.
  EXPECT_EQ(PunchPeak(box), 0.f) << "no punch";
  EXPECT_EQ(box->GetComponent<engine::MeshRenderer>()->material()->color(), before) << "no flash";
}

TEST_F(BoxHits, AMatchEffectPopsToMaxScaleTimesTheSizeItWasGiven) {
  GameObject* effect = engine::Instantiate(*EffectTemplate());
  effect->transform().set_localScale({2, 2, 2});
  // Type7 lies beyond the five colours of the table, so the effect falls back to white instead of
  // reading past the end.
  effect->GetComponent<MatchEffect>()->PlayEffect(static_cast<int>(ItemType::Type7));
  EXPECT_EQ(effect->GetComponent<MatchEffect>()->startColor, engine::Color(1, 1, 1, 1)) << "five-colour table";
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    // The effect may remove itself while the loop runs. Looking it up by name first keeps the test
    // from reading the transform of a destroyed object.
    if (engine::testing::FindSceneObject("MatchEffect(Clone)"))
      peak = std::max(peak, effect->transform().localScale().x);
  }
  // The given size of 2 is multiplied, not replaced: a peak of 3 means a factor of 1.5, whereas
  // ignoring the size would peak at 1.5.
  EXPECT_NEAR(peak, 3, 0.05f);
}

// ---- The walker ---------------------------------------------------------------------------------------------------

class WalkerRules : public YorvaneLevel {};

// The box takes a single hit to burst, so one TakeDamage call moves the walker from waiting to
// walking.
TEST_F(WalkerRules, ItPanicsBeforeABoxUntilTheBoxHasBurstThenWalksOn) {
  Manager();
  DestroyBox* box = Box(ItemType::Type1, {2, 0.5f, 0}, 1);
  Walker({0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return walker->IsNearBox(); }, 2));
  const float stop = walker->transform().position().x;
  const double panicTime = walker->panicDuration + 0.05;
  // The box is centred at x = 2, so the walker has to halt short of x = 1.5, in front of it rather
  // than inside it.
  EXPECT_LT(stop, 1.5f);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(walker->transform().position().x, stop) << "it waits";
  // Bursting, the box has no colliders: once the panic timer runs out the walker goes, through where it stood;
  // the burst's end halts it for one more panic.
  box->TakeDamage(1, ItemType::Type1);
  ASSERT_TRUE(StepUntil([&] { return !walker->IsNearBox(); }, panicTime));
  // Long enough for the extra panic at the end of the burst plus the walk beyond the box.
  StepSeconds(3);
  EXPECT_GT(walker->transform().position().x, 2.5f) << "walked on past the box";
  EXPECT_TRUE(log.Contains(std::string(RescueCharacter::kPrefix) +
                           "DestroyBox破壊イベント受信: パニックタイマーを0.95秒にリセット"));
}

TEST_F(WalkerRules, ABurstFarAwayHaltsItFor095Seconds) {
  Manager();
  // At x = -30 the box is far out of the walker's sight, so any halt must come from the burst
  // event and not from detecting a box nearby.
  DestroyBox* far = Box(ItemType::Type1, {-30, 0.5f, 0}, 1);
  Walker({0, 0, 0});
  StepSeconds(0.5);
  far->TakeDamage(1, ItemType::Type1);
  ASSERT_TRUE(StepUntil([&] { return walker->IsNearBox(); }, 2));
  const float stop = walker->transform().position().x;
  // 0.9 s is still inside the 0.95 s halt; the 0.2 s that follow pass its end and leave some
  // frames to walk in.
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(walker->transform().position().x, stop);
  StepSeconds(0.2);
  EXPECT_FALSE(walker->IsNearBox());
  EXPECT_GT(walker->transform().position().x, stop);
}

TEST_F(WalkerRules, AnObstacleLosesAndTheGameOverCanvasFadesIn1SecondLater) {
  Walker({0, 0, 0});
  // The numbers after the position are the wait, the speed and the direction. A wait of 100 s and
  // a speed of 0 turn the gimmick into a fixed obstacle on the walker's path.
  Gimmick({1.4f, 0, 0}, 100, 0, 1);
  int overs = 0;
  StepFrames(1);
  // The handler is added after the first frame and counts its calls, so a loss reported again in
  // later frames would show as more than 1.
  walker->OnGameOver.Add([&] { ++overs; });
  ASSERT_TRUE(StepUntil([&] { return walker->IsGameOver(); }, 2));
  EXPECT_EQ(overs, 1);
  EXPECT_TRUE(walker->GetComponent<engine::Rigidbody>()->isKinematic);
  // Brackets the 1 s delay: at 0.95 s the canvas is still hidden, at 1.05 s it is active but
  // mostly transparent, and by 1.55 s the fade has finished.
  StepSeconds(0.95);
  EXPECT_FALSE(gameOverCanvas->activeSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(gameOverCanvas->activeSelf());
  EXPECT_LT(gameOverCanvas->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(gameOverCanvas->GetComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_FALSE(clearCanvas->activeSelf());
}

// Follows the win through its stages: pause, hop to the goal spot, vanishing, canvas. The end of
// the run is recognised by the walker's renderer being switched off.
TEST_F(WalkerRules, AGoalWithASpotWaits1SecondHopsThereVanishesAndShowsTheClearCanvas) {
  Walker({0, 0, 0});
  Goal({2, 0, 0}, true);
  ASSERT_TRUE(StepUntil([&] { return walker->IsGameClear(); }, 3));
  const Vector3 won = walker->transform().position();
  StepSeconds(0.95);
  EXPECT_LT(Vector3::Distance(walker->transform().position(), won), 0.01f) << "a 1 s pause";
  float top = won.y;
  const float runStart = Time::time();
  auto visible = [&] { return walker->GetComponentInChildren<engine::MeshRenderer>()->enabled(); };
  // The 3 s limit ends the loop even if the walker stays visible; the check on the run's length
  // then fails instead of the test hanging.
  while (visible() && Time::time() - runStart < 3) {
    StepFrames(1);
    top = std::max(top, walker->transform().position().y);
  }
  // The clock starts at 0.95 s of the 1 s pause, so the limit of 2.2 s covers the 0.05 s left
  // over, the run of at most 2 s and some frames.
  EXPECT_LE(Time::time() - runStart, 2.2f) << "the run lasts at most 2 s";
  EXPECT_GT(top, won.y + 0.05f) << "a hop";
  // The hop may add at most 0.5 to the goal spot's height; the extra 0.001 is for rounding.
  EXPECT_LE(top, walker->goalSpot->position().y + 0.5f + 1e-3f);
  EXPECT_NEAR(walker->transform().position().x, walker->goalSpot->position().x, 1e-4f) << "at the goal spot";
  EXPECT_FALSE(clearCanvas->activeSelf());
  StepSeconds(0.55);
  EXPECT_TRUE(clearCanvas->activeSelf());
}

// The steps run in the order of the real events: the walker ignores the bursting box, the box is
// destroyed, then its entry expires. The last log line still has to give the name of a box that no
// longer exists.
TEST_F(WalkerRules, AnExpiredIgnoreEntryOfABoxThatIsGoneLeavesTheList) {
  Manager();
  DestroyBox* box = Box(ItemType::Type1, {2, 0.5f, 0}, 1, "RedBox");
  box->maintainPhysicsCollider = true;  // the walker keeps seeing it while it bursts
  Walker({0, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return walker->IsNearBox(); }, 2));
  box->TakeDamage(1, ItemType::Type1);
  ASSERT_TRUE(StepUntil([&] { return walker->IgnoredCount() == 1; }, 1));
  ASSERT_TRUE(StepUntil([&] { return engine::testing::FindSceneObject("RedBox") == nullptr; }, 2));
  ASSERT_TRUE(StepUntil([&] { return walker->IgnoredCount() == 0; }, 2));
  EXPECT_TRUE(log.Contains("<color=cyan>[RescueCharacter]</color> 破壊されたボックスの無視時間が終了: RedBox"));
}

// Built by hand with only a capsule, since the fixture's own walker has the missing parts. A
// height of 1.8 centred at y = 0.9 puts its feet on y = 0.
TEST_F(WalkerRules, AWalkerWithoutBodyOrAnimatorStillWalksAndLoses) {
  GameObject* g = Create("BareWalker");
  g->transform().set_position({0, 0.9f, 0});
  auto* capsule = g->AddComponent<engine::CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  auto* bare = g->AddComponent<RescueCharacter>();
  Gimmick({2.5f, 0, 0}, 100, 0, 1);
  ASSERT_TRUE(StepUntil([&] { return bare->IsGameOver(); }, 2)) << "walked into the obstacle";
  int errors = 0;
  // Adds 1 for each line logged at error level, so a step that failed for want of a body would
  // raise the sum above 1.
  for (const auto& line : log.lines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1) << "only the missing animator's own line, no failed step";
  EXPECT_TRUE(log.Contains("Animatorコンポーネントが見つかりません。"));
}

// ---- The UFO ------------------------------------------------------------------------------------------------------

class UfoSteering : public YorvaneLevel {
 protected:
  // Drags sideways from the centre and leaves the finger down, so the caller still has to release
  // it.
  void Hold(float pixels, double seconds) {
    Pointer::Press(Centre());
    Pointer::MoveTo(Centre() + engine::Vector2(pixels, 0));
    StepSeconds(seconds);
  }
};

TEST_F(UfoSteering, PadDragsGiveTheirStrengthAndThrustUpToTheSpeedCap) {
  struct Case {
    float pixels, strength, thrust;
  };
  // Target offset and thrust both scale with the strength: 50 px gives 5 * 0.75 = 3.75 and 20 *
  // 0.75 = 15, while 300 px gives 5 * 1.5 = 7.5 and 20 * 1.5 = 30.
  for (const Case c : {Case{50, 0.75f, 15}, Case{300, 1.5f, 30}}) {
    // Sets the level up again for each case, so the second drag works on a new UFO without the
    // speed of the first.
    SetUp();
    Ufo({0, 3, 0});
    StepFrames(1);
    Hold(c.pixels, 1);
    EXPECT_NEAR(ufo->TargetPosition().x - ufo->HoverCenter().x, 5 * c.strength, 1e-3f) << c.pixels << " px";
    // Dividing by the length of the move direction leaves the thrust factor alone, whatever the
    // length of that vector.
    EXPECT_NEAR(ufo->LastThrust().magnitude() / ufo->MoveDirection().magnitude(), c.thrust, 1e-2f) << c.pixels;
    EXPECT_NEAR(ufo->Velocity().magnitude(), 5, 1e-4f) << "capped";
    EXPECT_GT(ufo->Velocity().x, 0);
    Pointer::Release();
  }
}

TEST_F(UfoSteering, ReleaseDecaysTheSpeedByAFactorAndTheDragAndZeroesTheYawSpeed) {
  Ufo({0, 3, 0});
  StepFrames(1);
  Hold(150, 1);
  EXPECT_NE(ufo->YawSpeed(), 0) << "turning toward +x";
  Pointer::Release();
  EXPECT_FALSE(ufo->IsDragging());
  EXPECT_EQ(ufo->YawSpeed(), 0);
  // Read after the release, so that the single FixedUpdate below is the only decay being measured.
  const float v0 = ufo->Velocity().magnitude();
  ufo->FixedUpdate();
  // First the factor, then the drag of 8 per second. From a speed of 5 with a fixed step of 0.02 s
  // this gives 4.5 - 0.16 = 4.34.
  EXPECT_NEAR(ufo->Velocity().magnitude(), v0 * 0.9f - 8 * Time::fixedDeltaTime(), 1e-4f);
  StepSeconds(1);
  // The factor alone would only approach 0; it is the constant drag that brings the speed to
  // exactly 0 within the second.
  EXPECT_EQ(ufo->Velocity().magnitude(), 0);
}

TEST_F(UfoSteering, APressOverTheInterfaceStartsNoDragAndEndsOneUnderWay) {
  Ufo({0, 3, 0});
  UiPanel({100, 100}, {120, 120});
  StepFrames(1);
  Pointer::Press({100, 100});
  EXPECT_FALSE(ufo->IsDragging());
  Pointer::Release();
  Pointer::Press(Centre());
  EXPECT_TRUE(ufo->IsDragging());
  Pointer::MoveTo(Centre() + engine::Vector2(80, 0));
  // The finger lifts and comes down on the button within one frame: the press branch runs and is refused.
  engine::Input::FeedPointerUp(Centre() + engine::Vector2(80, 0));
  engine::Input::FeedPointerDown({100, 100});
  StepFrames(1);
  EXPECT_FALSE(ufo->IsDragging());
}

TEST_F(UfoSteering, AfterTheLossTheUfoStopsAndPressesDoNothing) {
  Walker({0, 0, 0});
  // The UFO hovers 10 units to the side of the walker's lane, and the drag below keeps it moving
  // until the loss arrives.
  Ufo({0, 3, -10});
  Gimmick({1.6f, 0, 0}, 100, 0, 1);
  StepFrames(1);
  Hold(150, 0.3);
  ASSERT_TRUE(StepUntil([&] { return walker->IsGameOver(); }, 1));
  EXPECT_TRUE(ufo->IsBlocked());
  EXPECT_EQ(ufo->Velocity(), Vector3::zero());
  // The finger was still down at the loss, so it is lifted first. The new press then tests that a
  // fresh drag is refused, not merely that the old one ended.
  Pointer::Release();
  Pointer::Press(Centre());
  Pointer::MoveTo(Centre() + engine::Vector2(150, 0));
  StepSeconds(0.3);
  EXPECT_FALSE(ufo->IsDragging());
  EXPECT_EQ(ufo->Velocity(), Vector3::zero());
  EXPECT_EQ(log.Count("UFOPlayerController: ゲームオーバーにより操作が無効化されました"), 2)
      << "the set-up ran twice, so each end handler is reached twice";
}

TEST_F(UfoSteering, AWallInItsLayersStopsItAndOneOutsideThemDoesNot) {
  for (const bool inMask : {true, false}) {
    SetUp();
    GameObject* wall = Create("Wall");
    wall->set_layer(engine::LayerMask::NameToLayer("UFOWall"));
    wall->transform().set_position({2.5f, 3, 0});
    wall->transform().set_localScale({0.3f, 6, 10});
    wall->AddComponent<engine::BoxCollider>();
    Ufo({0, 3, 0});
    // The wall is on the UFOWall layer, so a mask with only Water excludes it while the setup
    // stays otherwise the same.
    ufo->CollisionLayers = inMask ? engine::LayerMask::GetMask({"UFOWall"}) : engine::LayerMask::GetMask({"Water"});
    StepFrames(1);
    Pointer::Press(Centre());
    Pointer::MoveTo(Centre() + engine::Vector2(150, 0));
    float farthest = 0;
    for (int i = 0; i < 90; ++i) {
      StepFrames(1);
      // Keeps the farthest x instead of the last one, because the UFO may bounce back off the wall
      // before the loop ends.
      farthest = std::max(farthest, ufo->HoverCenter().x);
    }
    Pointer::Release();
    if (inMask) {
      // The sphere cast of its 0.8 body sees the wall a cast length (1) before the body would touch it.
      EXPECT_LT(farthest, 2.35f - 0.8f) << "kept off the wall";
      EXPECT_GT(farthest, 2.35f - 0.8f - 1.2f) << "it got close";
      EXPECT_LT(ufo->Velocity().x, 0.01f) << "stopped or bounced back";
    } else {
      EXPECT_GT(farthest, 4) << "through a wall outside its layers";
    }
  }
}

// ---- The death gimmick --------------------------------------------------------------------------------------------

class GimmickMotion : public YorvaneLevel {};

TEST_F(GimmickMotion, ItWaitsMovesAndStopsForGoodAtTheLoss) {
  Walker({0, 0, 0});
  // Starts 5 units behind the walker, waits 1 s and then follows at speed 4 in the +x direction,
  // so it catches up with the walker and causes the loss itself.
  DeathGimmick* g = Gimmick({-5, 0, 0}, 1, 4, 1);
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(g->transform().position().x, -5) << "waiting";
  EXPECT_EQ(g->transform().eulerAngles().y, 0) << "faces +x";
  StepSeconds(0.6);
  EXPECT_TRUE(g->IsMoving());
  // 0.9 + 0.6 = 1.5 s have passed, 0.5 s of them moving: -5 + 4 * 0.5 = -3.
  EXPECT_NEAR(g->transform().position().x, -5 + 4 * 0.5f, 0.1f);
  ASSERT_TRUE(StepUntil([&] { return walker->IsGameOver(); }, 5));
  EXPECT_TRUE(g->IsStopped());
  const float x = g->transform().position().x;
  StepSeconds(1);
  EXPECT_EQ(g->transform().position().x, x);
}

TEST_F(GimmickMotion, DirectionZeroFacesBackAndStandsAndReactivationListensOnce) {
  Walker({0, 0, 0});
  DeathGimmick* g = Gimmick({-8, 0, 0}, 0.1f, 3, 0);
  StepSeconds(0.5);
  // Moving here means only that the wait is over. The speed of 3 is multiplied by a direction of
  // 0, so the position stays at -8.
  EXPECT_TRUE(g->IsMoving());
  EXPECT_FLOAT_EQ(g->transform().position().x, -8);
  // A half turn can be reported as 180 or -180, so the sign is dropped.
  EXPECT_NEAR(std::abs(g->transform().eulerAngles().y), 180, 1e-3f);
  // Switching off and on runs the subscription again. Without dropping the old one, the game-over
  // event would arrive twice and the log line below would appear twice.
  g->gameObject().SetActive(false);
  g->gameObject().SetActive(true);
  g->debugMode = true;
  Gimmick({1.6f, 0, 0}, 100, 0, 1);  // an obstacle ahead ends the game
  ASSERT_TRUE(StepUntil([&] { return walker->IsGameOver(); }, 2));
  EXPECT_EQ(log.Count(std::string(DeathGimmick::kPrefix) + "GameOverイベントを受信、移動を停止します"), 1)
      << "listened once after a deactivation and a reactivation";
}

}  // namespace
}  // namespace yorvane::testing
