// The rules of ZombiePuzzle on its shipped scene: gate arithmetic, bumpers, the end watch and the closing ring.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/games/jam/zombie_puzzle/zombie_puzzle_scene_rig.h"

namespace zombie_puzzle::testing {
namespace {

using engine::Time;
using engine::Vector3;

// Puts a gate of a chosen type and value into the bullets' column, fires, and follows the bullet
// manager's list to see what the gate, bumpers, zombies and end watch make of it. Most tests call
// OpenColumn, then Fire, then wait on Listed, since a shot takes some frames to appear in the
// list. The ring test leaves the column blocked on purpose, so that its shot is lost and the game
// ends. Tests edit the scene's own components, so the changes must be made before the shot they
// are meant to affect.
class Field : public ZombiePuzzleScene {
 protected:
  /// The obstacle block out of the column and the gate block in it, as the clear replay leaves them.
  void OpenColumn(GateType type, int value) {
    StepFrames(1);
    Find("Gimick/Blocks/ObstacleBlock").SetActive(false);
    // The gate takes over the slot at Spot(0, 1), which is free because the obstacle was switched
    // off first.
    Find("Gimick/Blocks/GateBlock").transform().set_position(Spot(0, 1)->position());
    gate = Find("Gimick/Blocks/GateBlock").GetComponent<Gate>();
    gate->gateType = type;
    gate->value = value;
  }
  // Calls the cannons directly instead of tapping, so a test does not depend on where the button
  // lies.
  void Fire() {
    StepSeconds(1.1);  // the button is up
    cannons->FireAllCannons();
  }
  // Counts fired and gate-added bullets alike, unlike InitialCount, which leaves the added ones
  // out.
  std::size_t Listed() { return Bullets().bullets.size(); }

  Gate* gate = nullptr;
};

TEST_F(Field, AMultiplyThreeGateAddsTwoBulletsBehindTheEnteringOneThatPassItWithoutEffect) {
  OpenColumn(GateType::Multiply, 3);
  Fire();
  ASSERT_TRUE(StepUntil([&] { return Listed() == 3; }, 5));
  // This is a reference to the live list, not a copy. Later waits therefore see changes, and must
  // check the size before they index.
  const auto& bullets = Bullets().bullets;
  const Vector3 first = bullets[0]->transform().position();
  // The expected gaps are 0.175 per place plus one frame of flight, 2.5 / 60: about 0.217 for the
  // first added bullet and 0.392 for the second.
  for (int i = 1; i <= 2; ++i) {
    const Vector3 added = bullets[i]->transform().position();
    EXPECT_FALSE(bullets[i]->isInitialBullet);
    EXPECT_EQ(added.x, first.x);
    EXPECT_EQ(added.y, first.y);
    // Made in the trigger step, they start flying a frame after the bullet that entered.
    EXPECT_NEAR(first.z - added.z, 0.175f * i + 2.5f / 60, 1e-3f) << i;
    EXPECT_EQ(bullets[i]->travelDirection, Vector3(0, 0, 1));
  }
  const float gateFar = gate->transform().position().z + 0.6f;
  // The last added bullet flies rearmost, so once it is past the gate's far side the other two are
  // as well.
  ASSERT_TRUE(StepUntil([&] { return bullets.size() == 3 && bullets[2]->transform().position().z > gateFar; }, 3));
  EXPECT_EQ(Listed(), 3u) << "added bullets pass the gate without effect";

  const float foremost = bullets[0]->transform().position().z;
  const Vector3 p(0.5f, 0.7f, -9);
  // The call keeps x and y of the given point but not its z of -9: the new bullet is placed 0.175
  // behind the foremost one. No frame runs between reading foremost and the check, so the values
  // compare exactly.
  Bullets().AddBullets(p, {0, 0, 1}, 1);
  ASSERT_EQ(Listed(), 4u);
  EXPECT_EQ(bullets[3]->transform().position(), Vector3(p.x, p.y, foremost - 0.175f)) << "behind the foremost";
}

TEST_F(Field, FastTapsOnTheFireButtonFireOneVolley) {
  OpenColumn(GateType::Add, 0);
  StepSeconds(1.1);  // the button is up
  for (int tap = 0; tap < 4; ++tap) {
    engine::testing::Pointer::Tap({360, 210});
    StepFrames(1);
  }
  StepSeconds(1);
  int volleys = 0;
  // Searching with rfind from position 0 matches only at the start of a line, and each match adds
  // 1.
  for (const auto& line : log.lines()) volleys += line.text.rfind("Spawning 1 bullets", 0) == 0;
  EXPECT_EQ(volleys, 1);
  // An Add gate of value 0 changes no count, so the list holds just what was fired.
  EXPECT_EQ(Listed(), 1u);
  EXPECT_FALSE(Shown("HUD/FireButton"));
}

TEST_F(Field, TwoCannonsThroughAMultiplyTwoGateMakeSix) {
  OpenColumn(GateType::Multiply, 2);
  engine::GameObject* second = Create("Cannon2");
  second->transform().set_position({0.25f, 0.5f, -4.2f});
  cannons->cannons.emplace_back(second->AddComponent<Cannon>());
  Fire();
  ASSERT_TRUE(StepUntil([&] { return Bullets().InitialCount() == 2; }, 2));
  // Six is the two fired bullets plus four added ones, not 2 x 2. The further 0.3 s shows that the
  // total stays there, and InitialCount stays at 2 because added bullets are not initial.
  ASSERT_TRUE(StepUntil([&] { return Listed() == 6; }, 5));
  StepSeconds(0.3);
  EXPECT_EQ(Listed(), 6u);
  EXPECT_EQ(Bullets().InitialCount(), 2);
}

TEST_F(Field, ASubtractOneGateRemovesTheOldestAndABulletOffTheFieldKeepsTheGameFromEnding) {
  OpenColumn(GateType::Subtract, 1);
  StepSeconds(3);
  EXPECT_FALSE(log.Contains("Game Over!")) << "nothing ends before the first shot";
  Fire();
  ASSERT_TRUE(StepUntil([&] { return Listed() == 1; }, 2));
  // Held as a Ref, which tests false once its bullet is destroyed. It is taken before the gate
  // acts, because afterwards the stray moves up to index 0.
  const engine::Ref<BulletBase> oldest = Bullets().bullets[0];
  Bullets().AddBullets({-2, 0.5f, -9}, {0, 0, -1}, 1);  // away from the field, where no wall closes it
  const engine::Ref<BulletBase> stray = Bullets().bullets[1];
  ASSERT_TRUE(StepUntil([&] { return !oldest; }, 5)) << "removed by the gate it entered";
  ASSERT_EQ(Listed(), 1u);
  EXPECT_EQ(Bullets().bullets[0], stray);
  StepSeconds(5);
  EXPECT_TRUE(stray);
  EXPECT_FALSE(log.Contains("Game Over!"));
  EXPECT_FALSE(Shown("GameOverCanvas"));
}

TEST_F(Field, ALeftBumperTurnsABulletToMinusXWhateverItsDirection) {
  OpenColumn(GateType::Add, 0);
  Find("Gimick/Bumper").GetComponent<Bumper>()->bumpDirection = Direction::Left;
  Fire();
  ASSERT_TRUE(StepUntil([&] { return Listed() == 1; }, 2));
  BulletBase* bullet = Bullets().bullets[0].get();
  // Waits for the first sign of a turn, then requires exactly (-1, 0, 0), so no part of the old +z
  // flight may remain.
  ASSERT_TRUE(StepUntil([&] { return bullet->travelDirection.x < 0; }, 5));
  EXPECT_EQ(bullet->travelDirection, Vector3(-1, 0, 0));
  EXPECT_NEAR(Vector3::Distance(bullet->transform().up(), Vector3(-1, 0, 0)), 0, 1e-4f) << "lying along its flight";
}

TEST_F(Field, TheLivingZombiesCloseInOnARingAtHeightZero) {
  StepFrames(1);
  // Felled before the shot, so two zombies are left alive to close in.
  ZombieAt(1)->OnBulletHit();
  Fire();  // into the obstacle block
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Game Over!"); }, 8));
  EXPECT_EQ(Listed(), 0u);
  const float over = Time::time();
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 3));
  EXPECT_NEAR(Time::time() - over, 2.1f, 0.03f);
  EXPECT_FALSE(Shown("Gimick"));
  const Vector3 p = Find("Player").transform().position();
  const Vector3 second = ZombieAt(2)->transform().position();
  const Vector3 third = ZombieAt(3)->transform().position();
  // The ring has radius 0.25 around the player, at height 0 whatever the player's own. At 120
  // degrees the offsets are 0.25 x sin 120 = 0.2165 in x and 0.25 x cos 120 = -0.125 in z. The
  // step is 120 degrees even though only two zombies stand, not 180.
  EXPECT_NEAR(Vector3::Distance(second, {p.x, 0, p.z + 0.25f}), 0, 1e-3f) << "0 degrees";
  EXPECT_NEAR(Vector3::Distance(third, {p.x + 0.2165f, 0, p.z - 0.125f}), 0, 1e-3f) << "120 degrees";
  EXPECT_NEAR(ZombieAt(1)->transform().position().z, 1.4f, 1e-3f) << "the fallen one stays";
}

TEST_F(Field, APlayerWithoutAnimatorStillFiresAndClears) {
  StepFrames(1);
  // Both references are cleared before the replay starts, so its shots and falls all run with a
  // null player animator.
  cannons->playerAnimator = nullptr;
  zombies->playerAnimator = nullptr;
  Play("replays/zombiepuzzle_clear.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 20));
  EXPECT_EQ(log.Count("Zombie down!"), 3);
}

TEST_F(Field, AZombieFallsOnceAndLaterBulletsPassIt) {
  StepFrames(1);
  Zombie* zombie = ZombieAt(2);
  zombie->OnBulletHit();
  zombie->OnBulletHit();
  EXPECT_EQ(log.Count("Zombie down!"), 1);
  // With the collider off, later bullets no longer touch the zombie.
  EXPECT_FALSE(zombie->GetComponent<engine::Collider>()->enabled());
  StepFrames(1);
  EXPECT_EQ(zombie->animator->GetCurrentAnimatorStateInfo(0).name, "Dead");
}

TEST_F(Field, TheOneCopiesAnswerToTheirOwnManagerWhoseFlagStartsNoWatch) {
  StepFrames(1);
  engine::GameObject* template1 = Create("Bullet1Template");
  // The template is itself a live object in the scene, so it is parked far from the field.
  template1->transform().set_position({-50, 0, -50});
  template1->AddComponent<engine::Rigidbody>()->isKinematic = true;
  template1->AddComponent<engine::SphereCollider>()->isTrigger = true;
  template1->AddComponent<Bullet1>();  // untagged: no bullet in play counts, so only a watch on this flag would end
  engine::GameObject* manager1 = Create("BulletManager1");
  manager1->AddComponent<BulletManager1>()->bulletPrefab = template1;
  engine::GameObject* cannon1 = Create("Cannon1");
  cannon1->transform().set_position({-2, 0.5f, -4});
  // Without the ordinary cannons, only the Cannon1 fires, so whatever reaches the ordinary manager
  // would have come from the wrong class.
  cannons->cannons.clear();
  cannons->cannon1s.emplace_back(cannon1->AddComponent<Cannon1>());
  Fire();
  ASSERT_TRUE(StepUntil([&] { return BulletManager1::Instance->bullets.size() == 1; }, 2));
  EXPECT_TRUE(BulletManager1::Instance->bulletsFired);
  EXPECT_FALSE(Bullets().bulletsFired);
  EXPECT_TRUE(Bullets().bullets.empty());
  EXPECT_TRUE(log.Contains("BulletManager1 reference set in Bullet1"));
  // The text cannot match the BulletManager1 line above, where a 1 follows the manager's name.
  EXPECT_EQ(log.Count("BulletManager reference set in Bullet"), 0);
  const engine::Ref<BulletBase> shot = BulletManager1::Instance->bullets[0];
  ASSERT_TRUE(StepUntil([&] { return !shot; }, 5)) << "into the top wall";
  EXPECT_TRUE(BulletManager1::Instance->bullets.empty());
  // By now the shot is gone and its list is empty, yet three more seconds bring no game over.
  StepSeconds(3);
  EXPECT_FALSE(log.Contains("Game Over!"));
}

}  // namespace
}  // namespace zombie_puzzle::testing
