// The rules of Brastil on its shipped scene, played through the pointer on the virtual clock.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/games/jam/brastil/brastil_scene_rig.h"

namespace brastil::testing {
namespace {

using engine::Time;

using BoxDrop = BrastilScene;

// Each drag takes 20 frames here, 10 up the side and 10 across, instead of the rig's default 24,
// so that blue is released while red is still on its way to its spot.
TEST_F(BoxDrop, TwoBoxesDroppedWithinHalfASecondTakeTwoSpots) {
  PlayOpening();
  BulletDragPhysics* red = Box("RedBox");
  BulletDragPhysics* blue = Box("BlueBox");
  DragIntoZone(red, 20);
  ASSERT_TRUE(red->IsMovingToSpot());
  DragIntoZone(blue, 20);
  ASSERT_TRUE(blue->IsMovingToSpot()) << "the second box arrived while the first was still on its way";
  // A spot counts as filled only when its box arrives. Both spots are therefore handed out while
  // IsFilled still reads false, and the second box must get Spot2 without relying on that flag.
  EXPECT_FALSE(Spot(1)->IsFilled());
  StepSeconds(0.6);
  EXPECT_EQ(Spot(1)->CurrentBullet(), red);
  EXPECT_EQ(Spot(2)->CurrentBullet(), blue);
  EXPECT_FALSE(Spot(3)->IsFilled());
  // Seating makes the box a child of its spot, shrinks it to 0.8 and switches its collider off.
  EXPECT_EQ(red->transform().parent(), &Spot(1)->transform());
  EXPECT_NEAR(red->transform().localScale().x, 0.8f, 1e-4f);
  EXPECT_FALSE(red->GetComponent<engine::Collider>()->enabled()) << "a seated box can no longer be pressed";
}

TEST_F(BoxDrop, WithNoSpotFreeTheBoxIsKnockedBackAndRestsAgain) {
  // Spot2 and Spot3 stay in the scene, but the manager's list now ends after Spot1, so a single
  // seated box leaves no spot free.
  BulletSpotManager::Instance->bulletSpots.resize(1);  // the shooting scan reads this very list
  BulletDragPhysics* blue = Box("BlueBox");
  BulletDragPhysics* red = Box("RedBox");
  PlayOpening();
  DragIntoZone(blue);
  StepSeconds(0.6);
  ASSERT_EQ(Spot(1)->CurrentBullet(), blue);

  DragIntoZone(red);
  ASSERT_TRUE(red->HasKnockback());
  EXPECT_FALSE(red->IsMovingToSpot());
  const float pushed = red->Body()->velocity().magnitude();
  EXPECT_NEAR(pushed, red->knockbackForce, 1e-3f);
  EXPECT_EQ(red->Body()->velocity().y, 0.f) << "flat";
  // The offset may have a height part, but the velocity is flat, so only the horizontal direction
  // decides the sign of the dot product.
  const engine::Vector3 fromZone = red->transform().position() - Find("DropZone").transform().position();
  EXPECT_GT(engine::Vector3::Dot(red->Body()->velocity(), fromZone), 0.f) << "away from the zone";
  // The press lands on the box itself, so only the knockback can be what refuses it. The finger is
  // lifted again before time moves on, which keeps it out of the checks that follow.
  engine::testing::Pointer::PressWorld(red->transform().position());
  EXPECT_FALSE(red->IsDragging()) << "presses are ignored while knocked back";
  engine::testing::Pointer::Release();
  // Once the knockback is over the box is kinematic again and still a child of Boxes, as it was
  // before the drag.
  StepSeconds(0.55);
  EXPECT_FALSE(red->HasKnockback());
  EXPECT_TRUE(red->Body()->isKinematic);
  EXPECT_EQ(red->transform().parent()->gameObject().name(), "Boxes");
}

TEST_F(BoxDrop, ABoxHeldTowardTheEnemiesStopsAtTheTablesFrontEdge) {
  PlayOpening();
  BulletDragPhysics* red = Box("RedBox");
  using engine::testing::Pointer;
  Pointer::PressWorld(red->transform().position());
  // The finger aims at z 12, far beyond the wall at z 0, and stays down for two seconds, so the
  // box keeps being pulled against the wall the whole time.
  Pointer::MoveToWorld({-4.5f, 0.36f, 12});  // past the edge, toward the end zone
  StepSeconds(2);
  EXPECT_FALSE(red->IsMovingToSpot());
  // Half the box's depth is 0.5, so its centre may come no nearer than about z -0.5. With the next
  // check the centre must lie between -1 and -0.499.
  EXPECT_LT(red->transform().position().z + 0.5f, 0.f + 1e-3f) << "its far face short of the front wall";
  EXPECT_GT(red->transform().position().z, -1.f) << "up against it";
  // Letting go at the wall is not a drop into the zone: no spot fills and the three bullets stay
  // in the box.
  Pointer::Release();
  StepSeconds(0.6);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Spot(i)->IsFilled()) << i;
  EXPECT_EQ(red->bulletsInBox.size(), 3u);
}

TEST_F(BoxDrop, ABoxDroppedOnASpotsSquareIsSeatedInTheFirstFreeSpot) {
  PlayOpening();
  BulletDragPhysics* blue = Box("BlueBox");
  // The finger lets go over Spot3, yet the box heads for Spot1: the square it is dropped on only
  // triggers seating and does not choose the spot.
  engine::testing::Pointer::DragWorld(blue->transform().position(), Spot(3)->transform().position(), 20);
  EXPECT_TRUE(blue->IsMovingToSpot());
  StepSeconds(0.6);
  EXPECT_EQ(Spot(1)->CurrentBullet(), blue) << "spots fill in list order";
  EXPECT_FALSE(Spot(3)->IsFilled());
}

using Shooting = BrastilScene;

TEST_F(Shooting, TheLastBulletDestroysTheBoxAndFreesItsSpot) {
  PlayOpening();
  BulletDragPhysics* red = Box("RedBox");
  // The Ref reads as empty once the box is destroyed, while the plain pointer would dangle, so the
  // wait below tests the Ref.
  const engine::Ref<BulletDragPhysics> box(red);
  DragIntoZone(red);
  ASSERT_TRUE(StepUntil([&] { return !box; }, 6)) << "three red enemies lead, so all three bullets fly";
  // The order matters here: the box goes first, and its spot stays filled and shooting until the
  // sequence ends within the next half second.
  EXPECT_TRUE(Spot(1)->IsFilled()) << "the spot is cleared only when its sequence ends";
  EXPECT_TRUE(Spot(1)->IsShooting);
  StepSeconds(0.5);
  EXPECT_FALSE(Spot(1)->IsFilled());
  EXPECT_FALSE(Spot(1)->IsShooting);
  EXPECT_EQ(Spot(1)->CurrentBullet(), nullptr);
  // The last bullet's hit needs a little longer to remove its enemy. Indexes 0 to 2 are the red
  // enemies, so index 3, the first blue one, now leads.
  StepSeconds(0.6);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(manager->enemies[i]) << "red enemy " << i;
  EXPECT_EQ(manager->GetCurrentEnemy(), Enemy(3));
}

TEST_F(Shooting, AHeadOfAnotherColourHoldsFire) {
  PlayOpening();
  BulletDragPhysics* blue = Box("BlueBox");
  DragIntoZone(blue);
  // Five seconds is ample time for a shot, so the full box and the head's untouched hit point show
  // that blue is waiting and not merely slow.
  StepSeconds(5);
  EXPECT_TRUE(Spot(1)->IsFilled());
  EXPECT_FALSE(Spot(1)->IsShooting);
  EXPECT_EQ(blue->bulletsInBox.size(), 3u);
  EXPECT_EQ(Enemy(0)->hitPoint, 1);

  // Red's three bullets clear indexes 0 to 2. Index 3 then falls with no further input, so the
  // waiting blue box starts by itself when the head's colour changes.
  DragIntoZone(Box("RedBox"));
  ASSERT_TRUE(StepUntil([&] { return !manager->enemies[2]; }, 6));
  ASSERT_TRUE(StepUntil([&] { return !manager->enemies[3]; }, 3)) << "blue fires once blue leads";
}

using Ends = BrastilScene;

TEST_F(Ends, TheClearScreenComesThreeTenthsOfASecondAfterTheLastRemoval) {
  // The enemies are cut down before the opening starts them. The one left is red, so a single
  // bullet from the red box ends the game.
  KeepEnemies(1);
  PlayOpening();
  DragIntoZone(Box("RedBox"));
  ASSERT_TRUE(StepUntil([&] { return manager->GameEnded(); }, 5));
  EXPECT_FALSE(manager->enemies[0]);
  EXPECT_FALSE(Shown("FingerUI"));
  // The clock is read in the very step that ends the game, so the difference below is the delay of
  // the clear screen alone.
  const float removed = Time::time();
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 1));
  EXPECT_NEAR(Time::time() - removed, 0.3f, 0.02f);
  EXPECT_FALSE(Shown("GameOverCanvas"));
}

class Loss : public BrastilScene, public ::testing::WithParamInterface<bool> {};

TEST_P(Loss, AnEnemyInTheEndZoneSlowsTimeForOneRealSecondThenShowsGameOver) {
  const bool withAnimator = GetParam();
  // The animator is removed at once, before any frame runs, so the whole loss has to work without
  // a death animation.
  if (!withAnimator) engine::DestroyImmediate(Find("Gunner").GetComponent<engine::Animator>());
  PlayOpening();
  // Bring the end zone to the head enemy.
  Find("EndZone").transform().set_position(Enemy(0)->transform().position() + engine::Vector3(0, 0.5f, 0.4f));
  ASSERT_TRUE(StepUntil([&] { return manager->GameEnded(); }, 1));
  // The first line says that Enemy1R, the head enemy, has reached the goal; the second says that
  // game-over handling has begun.
  EXPECT_TRUE(log.Contains("Enemy1R が Goal に到達しました。"));
  EXPECT_TRUE(log.Contains("GameOver処理開始"));
  ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0.3f; }, 1));
  // The wait is measured in real time: at a time scale of 0.3, one real second is only 0.3 seconds
  // of game time.
  const float slowedAt = Time::unscaledTime();
  StepFrames(1);
  if (withAnimator)
    EXPECT_TRUE(manager->PlayerAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  EXPECT_FALSE(Shown("FingerUI"));
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 2));
  EXPECT_NEAR(Time::unscaledTime() - slowedAt, 1.f, 0.03f);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(Shown("ClearCanvas"));
}

INSTANTIATE_TEST_SUITE_P(Gunner, Loss, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithAnimator" : "WithoutAnimator";
                         });

TEST_F(Ends, AnEmptyPathIsLoggedAndNoEnemyStarts) {
  // The path is emptied before the opening, when enemies would start. They all stay in the
  // manager's list, but none becomes the current one.
  manager->enemyWaypoints.clear();
  PlayOpening();
  EXPECT_TRUE(log.Contains(BrastilManager::kNoWaypoints));
  EXPECT_EQ(manager->GetCurrentEnemy(), nullptr);
  for (const auto& enemy : manager->enemies) EXPECT_FALSE(enemy->hasStartedMovement);
}

}  // namespace
}  // namespace brastil::testing

namespace brastil::testing {
namespace {

using engine::Time;
using Opening = BrastilScene;

TEST_F(Opening, HalfARealSecondThenFiveFoldSpeedForTwoAndAHalfStartsEveryEnemy) {
  // At 0.55 s of real time the fast phase has run for only 0.05 s, which is 0.25 s of game time,
  // too little for the second enemy's start.
  ASSERT_TRUE(StepUntil([] { return engine::Time::unscaledTime() >= 0.55f; }, 1));
  EXPECT_EQ(engine::Time::timeScale(), 5.f);
  EXPECT_TRUE(Enemy(0)->hasStartedMovement);
  EXPECT_FALSE(Enemy(1)->hasStartedMovement) << "one second of game time between starts";
  PlayOpening();
  // Game time adds up in three parts: 0.5 s at normal speed, 2.5 s at five-fold speed (12.5 s),
  // and the last 0.05 s at normal speed again, 13.05 s in all.
  EXPECT_NEAR(engine::Time::time(), 0.5f + 12.5f + 0.05f, 0.03f);
  for (const auto& enemy : manager->enemies) EXPECT_TRUE(enemy->hasStartedMovement);
}

TEST_F(Opening, TheUnusedSlowMotionSlowsToATenthForHalfARealSecond) {
  PlayOpening();
  StepSeconds(1);
  EXPECT_EQ(Time::timeScale(), 1.f) << "nothing in the game starts it";
  manager->PlaySlowMotion();
  EXPECT_EQ(Time::timeScale(), 0.1f);
  const float started = Time::unscaledTime();
  // The slow motion must time itself by the real clock: half a real second at a tenth of the speed
  // is just 0.05 s of game time.
  ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 1.f; }, 1));
  EXPECT_NEAR(Time::unscaledTime() - started, 0.5f, 0.02f);
}

TEST_F(Opening, TheFirstSpotManagerStaysAndTheLastGameManagerIsTheOneEnemiesReportTo) {
  const engine::Ref<BulletSpotManager> first = BulletSpotManager::Instance;
  engine::GameObject* spots = Create("SecondSpotManager");
  spots->AddComponent<BulletSpotManager>();
  engine::GameObject* game = Create("SecondManager");
  auto* second = game->AddComponent<BrastilManager>();
  // One frame lets the newcomers start up and the surplus spot manager disappear.
  StepFrames(1);
  EXPECT_EQ(BulletSpotManager::Instance, first);
  EXPECT_FALSE(engine::testing::FindSceneObject("SecondSpotManager")) << "the newcomer removed itself";
  // The two managers follow opposite rules: a second spot manager gives way to the first, while a
  // second game manager takes over Instance.
  EXPECT_EQ(BrastilManager::Instance.get(), second);
  // Comparing addresses shows that the game manager hands out the list itself and not a copy, so a
  // change to the spot list reaches it as well.
  EXPECT_EQ(&manager->BulletSpots(), &first->bulletSpots) << "the spot manager's list itself";
}

}  // namespace
}  // namespace brastil::testing
