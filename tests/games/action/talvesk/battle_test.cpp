// Fighting characters of the lane: walking, the battle's turns and damage, knock-back, death and its bounty.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/random.h"
#include "engine/platform/player_prefs.h"
#include "tests/games/action/talvesk/talvesk_test_support.h"

namespace talvesk_test {
namespace {

using engine::Random;
using engine::Ref;
using talvesk::BaseCharacter;

// Plays out fights between a warrior and an enemy by stepping simulated time and reading hit
// points, flags, velocities and effects afterwards. The usual path is to build both characters,
// step a frame, start the fight by Engage, by TakeDamage or by letting the two touch, then step to
// just before or just after an expected moment. Turn order and damage doubling are random, so the
// tests either predict the draws from a seed or accept each possible outcome. Timings are given as
// short margins around the real delays, so a changed delay in the characters shows up here as a
// failed check.
class Battle : public LaneFixture {};

TEST_F(Battle, TheFirstTurnAndTheDamageDoublingFollowTheSeed) {
  // For each seed the draws are predicted from the same random source: the coin toss for the first turn, then
  // one doubling draw per strike. Across the seeds every combination must occur.
  std::set<std::pair<bool, bool>> seen;
  // The pairs stand 80 apart, so the fight starts from Engage and not from a contact.
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    auto* warrior = MakeWarrior(Lane(-40, seed * 3.f));
    auto* enemy = MakeEnemy(Lane(40, seed * 3.f));
    for (BaseCharacter* c : {static_cast<BaseCharacter*>(warrior), static_cast<BaseCharacter*>(enemy)}) {
      c->hitPoint = 10;
      c->canBeKnockedBack = false;
    }
    StepFrames(1);

    // The draws are taken in the order the battle uses them: below 0.5 the warrior starts, and
    // each later draw of 0.5 or more turns 1 damage into 2. The seed is then set again so that
    // Engage meets the same numbers. An extra draw inside the battle, or a changed order, would
    // break the prediction.
    Random::InitState(seed);
    const bool warriorFirst = Random::value() < 0.5f;
    const int firstDamage = Random::value() >= 0.5f ? 2 : 1;
    const int secondDamage = Random::value() >= 0.5f ? 2 : 1;
    Random::InitState(seed);
    warrior->Engage(*enemy);
    seen.insert({warriorFirst, firstDamage == 2});

    // The first strike falls inside Engage itself, before any frame is stepped. With draws 0.3,
    // 0.7 and 0.2 the warrior starts, the enemy drops to 8 at once, and the warrior drops to 9 on
    // the next turn.
    BaseCharacter* first = warriorFirst ? static_cast<BaseCharacter*>(warrior) : enemy;
    BaseCharacter* second = warriorFirst ? static_cast<BaseCharacter*>(enemy) : warrior;
    EXPECT_EQ(second->hitPoint, 10 - firstDamage) << "seed " << seed;
    EXPECT_EQ(first->hitPoint, 10) << "seed " << seed;
    EXPECT_FALSE(first->canAttack);
    EXPECT_EQ(warrior->currentOpponent.get(), enemy);

    // The next turn, 0.1 s later, belongs to the other side.
    StepSeconds(0.12);
    EXPECT_EQ(first->hitPoint, 10 - secondDamage) << "seed " << seed;
    EXPECT_EQ(second->hitPoint, 10 - firstDamage) << "seed " << seed;
    // The pair must go before the next seed: its battle would otherwise run on and could take
    // draws that belong to the next pair.
    engine::DestroyImmediate(&warrior->gameObject());
    engine::DestroyImmediate(&enemy->gameObject());
  }
  EXPECT_EQ(seen.size(), 4u) << "the seeds did not reach every turn and doubling combination";
}

TEST_F(Battle, EachSideAttacksOncePerIntervalWhileTwoRoutinesRunSideBySide) {
  auto* warrior = MakeWarrior(Lane(-40));
  auto* enemy = MakeEnemy(Lane(40));
  for (BaseCharacter* c : {static_cast<BaseCharacter*>(warrior), static_cast<BaseCharacter*>(enemy)}) {
    c->hitPoint = 100;
    c->attackDamage = 1;
    c->canBeKnockedBack = false;
  }
  StepFrames(1);
  // Both sides start a routine against the other, so each fighter gets turns from two places. The
  // shared canAttack flag has to hold it to one strike per interval; without it the strikes could
  // double and pass the upper bound of 6. 100 hit points keep both standing throughout.
  warrior->Engage(*enemy);
  enemy->Engage(*warrior);
  // Strikes at about 0, 1 and 2 s: three per side, each 1 or 2 damage.
  StepSeconds(2.5);
  for (BaseCharacter* c : {static_cast<BaseCharacter*>(warrior), static_cast<BaseCharacter*>(enemy)}) {
    EXPECT_GE(100 - c->hitPoint, 3);
    EXPECT_LE(100 - c->hitPoint, 6);
  }
}

TEST_F(Battle, AFighterWhoseOpponentIsDeactivatedStillFinishesItsCooldown) {
  auto* warrior = MakeWarrior(Lane(0));
  auto* enemy = MakeEnemy(Lane(30));
  enemy->attackInterval = 3;
  StepFrames(1);
  // If the coin toss gives the warrior the first turn, it passes unused and the enemy strikes 0.1
  // s later. The 0.15 s step covers both outcomes.
  warrior->canAttack = false;  // the enemy strikes first, whoever's turn it is, inside the warrior's battle
  warrior->Engage(*enemy);
  StepSeconds(0.15);
  ASSERT_TRUE(warrior->isDead);
  EXPECT_FALSE(enemy->canAttack);

  // The fallen warrior is deactivated at 1.5 s, before the enemy's cooldown ends at 3 s.
  StepSeconds(1.5);
  EXPECT_FALSE(warrior->gameObject().activeSelf());
  StepSeconds(1.5);
  EXPECT_TRUE(enemy->canAttack);

  GameObject* castle = Create("Castle");
  castle->transform().set_position(Lane(-60));
  enemy->destination = &castle->transform();
  StepFrames(2);
  EXPECT_NEAR(enemy->rb->velocity().x, -2.f, 1e-4f) << "it walks again";
}

TEST_F(Battle, WalkingHeadsForTheTargetAtMoveSpeedOnTheLaneHeight) {
  GameObject* goal = Create("Goal");
  // The offset (20, 15) has length 25, so the direction is (0.8, 0.6), and a speed of 3 gives 2.4
  // along x and 1.8 along z. The start height of 2 must not enter into the direction.
  goal->transform().set_position(Lane(20, 15));
  auto* warrior = MakeWarrior({0, 2, 0}, goal);
  warrior->moveSpeed = 3;
  StepFrames(1);
  EXPECT_FLOAT_EQ(warrior->transform().position().y, BaseCharacter::kLaneHeight) << "pinned to the lane";
  StepFrames(2);
  EXPECT_FLOAT_EQ(warrior->transform().position().y, BaseCharacter::kLaneHeight);
  const Vector3 v = warrior->rb->velocity();
  EXPECT_NEAR(v.x, 3.f * 0.8f, 1e-3f);
  EXPECT_NEAR(v.z, 3.f * 0.6f, 1e-3f);
  StepFrames(1);
  EXPECT_EQ(StateOf(*warrior), "Walk");
}

TEST_F(Battle, AKnockedBackCharacterLeavesTheFightAndCannotBeKnockedBackAgainForHalfASecond) {
  GameObject* goal = Create("Goal");
  goal->transform().set_position(Lane(50));
  auto* warrior = MakeWarrior(Lane(0), goal);
  warrior->hitPoint = 5;
  auto* enemy = MakeEnemy(Lane(30));
  enemy->hitPoint = 5;
  StepFrames(1);
  // The opponent is set directly, without a battle, so the knock-back alone can be what clears it.
  warrior->currentOpponent = enemy;

  // The second argument is the point the hit comes from. A hit from +x pushes toward -x, away from
  // the goal, so the sign of the velocity tells flight from walking.
  warrior->TakeDamage(1, warrior->transform().position() + Vector3(1, 0, 0));
  EXPECT_TRUE(warrior->isKnockedBack);
  EXPECT_FALSE(warrior->canBeKnockedBack);
  EXPECT_FALSE(warrior->currentOpponent);
  StepFrames(2);
  EXPECT_LT(warrior->rb->velocity().x, -1.f) << "pushed away from the hit";
  EXPECT_GT(warrior->transform().position().y, BaseCharacter::kLaneHeight);

  warrior->TakeDamage(1, warrior->transform().position() + Vector3(-1, 0, 0));
  EXPECT_EQ(warrior->hitPoint, 3) << "a second hit still counts";

  // Two frames and 0.3 s after the first hit the flight is over but the protection still holds;
  // another 0.2 s passes the half second. The second hit must not have restarted either delay.
  StepSeconds(0.3);
  EXPECT_FALSE(warrior->isKnockedBack);
  EXPECT_FALSE(warrior->canBeKnockedBack);
  EXPECT_FLOAT_EQ(warrior->transform().position().y, BaseCharacter::kLaneHeight);
  EXPECT_NEAR(warrior->rb->velocity().x, 2.f, 1e-4f) << "walks on toward its target";
  StepSeconds(0.2);
  EXPECT_TRUE(warrior->canBeKnockedBack);
}

TEST_F(Battle, AnOpponentMetDuringAKnockBackIsFoughtWhenItEnds) {
  auto* warrior = MakeWarrior(Lane(0));
  warrior->hitPoint = 5;
  auto* enemy = MakeEnemy(Lane(30));
  enemy->hitPoint = 5;
  StepFrames(1);
  warrior->TakeDamage(1, warrior->transform().position() + Vector3(1, 0, 0));
  // Engage during the flight must not start the battle, yet the meeting has to be remembered,
  // because no further call follows and the fight still begins on landing.
  warrior->Engage(*enemy);
  EXPECT_FALSE(warrior->battleCoroutine.IsRunning()) << "no fight while flying back";
  StepSeconds(0.32);
  EXPECT_EQ(warrior->currentOpponent.get(), enemy);
  EXPECT_TRUE(warrior->battleCoroutine.IsRunning());
  // Either side may have won the toss, so one loss is enough: the warrior stood at 4 after the
  // first hit, the enemy at 5. A strike on the warrior cannot throw it back again this early, so
  // its opponent stays set.
  EXPECT_TRUE(warrior->hitPoint < 4 || enemy->hitPoint < 5) << "the first turn of the new fight has struck";
}

TEST_F(Battle, AnEnemyDiesOncePaysItsBountyAndIsDeactivatedLater) {
  kit::PlayerMoneyManager* wallet = MakeWallet();
  auto* enemy = MakeEnemy(Lane(2));
  enemy->coinEffectPrefab = MakeTemplate("Coins");
  enemy->coinCount = 6;
  StepFrames(1);

  enemy->TakeDamage(2, Lane(0));
  EXPECT_TRUE(enemy->isDead);
  EXPECT_FALSE(enemy->GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(enemy->rb->velocity(), Vector3::zero());
  EXPECT_EQ(wallet->money(), 6);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Money"), 6);
  auto effects = engine::testing::FindSceneObjects("Coins(Clone)");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), enemy->transform().position() + Vector3(0, 3.5f, 0));

  // Both ways into death are tried again, a further hit and a direct Die, since either could pay
  // the bounty or spawn the coins a second time.
  enemy->TakeDamage(2, Lane(0));
  enemy->Die();
  EXPECT_EQ(wallet->money(), 6) << "a dead enemy never pays twice";
  EXPECT_EQ(engine::testing::FindSceneObjects("Coins(Clone)").size(), 1u);

  StepFrames(1);
  EXPECT_EQ(StateOf(*enemy), "Dead");
  // Deactivation comes 1.5 s after death: the object is still active at about 1.4 s and gone at
  // about 1.55 s.
  StepSeconds(1.4);
  EXPECT_TRUE(enemy->gameObject().activeSelf());
  StepSeconds(0.15);
  EXPECT_FALSE(enemy->gameObject().activeSelf());
}

TEST_F(Battle, AFallenWarriorLeavesItsDeadEffect) {
  auto* warrior = MakeWarrior(Lane(0));
  warrior->deadEffect = MakeTemplate("Smoke");
  StepFrames(1);
  warrior->TakeDamage(1, Lane(1));
  auto effects = engine::testing::FindSceneObjects("Smoke(Clone)");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), Lane(0) + Vector3(0, 3.5f, 0));
}

TEST_F(Battle, AWarriorAndAnEnemyThatTouchFightUntilOneFallsAndTheWinnerWalksOn) {
  GameObject* enemyGoal = Create("EnemyGoal");
  enemyGoal->transform().set_position(Lane(-30));
  GameObject* warriorGoal = Create("WarriorGoal");
  warriorGoal->transform().set_position(Lane(30));
  auto* warrior = MakeWarrior(Lane(-3), warriorGoal);
  auto* enemy = MakeEnemy(Lane(3), enemyGoal);
  // Nobody calls Engage here; the contact has to start the fight. The two close a gap of 6 at 2
  // each, so they meet within 1.5 s, well inside the limit of 3 s.
  ASSERT_TRUE(StepUntil([&] { return warrior->isDead || enemy->isDead; }, 3.0));
  BaseCharacter* winner = warrior->isDead ? static_cast<BaseCharacter*>(enemy) : warrior;
  EXPECT_FALSE(winner->isDead);
  EXPECT_FALSE(winner->canAttack);
  const float x = winner->transform().position().x;
  StepSeconds(0.8);
  EXPECT_NEAR(winner->transform().position().x, x, 0.05f) << "no step during the cooldown";
  // The winner stands still at 0.8 s, inside its one-second cooldown, and walks at 1.3 s. Either
  // side may win and they walk in opposite directions, so the speed is checked without its sign.
  StepSeconds(0.5);
  EXPECT_FALSE(winner->currentOpponent);
  EXPECT_NEAR(winner->rb->velocity().magnitude(), 2.f, 1e-4f);
}

}  // namespace
}  // namespace talvesk_test
