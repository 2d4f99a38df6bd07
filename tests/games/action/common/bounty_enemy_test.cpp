// The bounty rule on a plain tween member: the advance after the start delay, the bounty paid once on death, and
// the game-over sequence on arrival.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/scene_fixture.h"
#include "engine/ui/text.h"
#include "games/action/common/bounty_enemy.h"
#include "kit/player_money_manager.h"
#include "kit/save_data_manager.h"
#include "tests/support/kit_wallet.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Time;
using engine::Vector3;

/// A member with no steps of its own; it counts its game-over preludes.
class PlainBounty final : public action::TweenBountyEnemy {
 public:
  int preludes = 0;

 protected:
  // The co_return makes this a coroutine that finishes without waiting, so the prelude adds no
  // time to the sequence being measured.
  engine::Routine GameOverPrelude() override {
    ++preludes;
    co_return;
  }
};

// The canvas and button start hidden and the panel visible, so showing or hiding each of them is a
// visible change. The enemy starts at the origin with the goal 10 units along x, so x reads as ten
// times the progress of a linear move.
class BountyEnemyRule : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    canvas = Create("GameOverCanvas");
    canvas->SetActive(false);
    button = Create("UpGradeButton");
    button->SetActive(false);
    panel = Create("UpGradeUI");
    goal = Create("Goal");
    goal->transform().set_position({10, 0, 0});
  }

  kit::PlayerMoneyManager* MakeWallet() { return test_support::MakeWallet(); }

  PlainBounty* MakeEnemy(float startDelay, float moveDuration) {
    GameObject* body = Create("Block");
    body->AddComponent<engine::BoxCollider>();
    // The settings below are written after the component is added, so tests may still change them
    // until their first step.
    auto* enemy = body->AddComponent<PlainBounty>();
    enemy->destination = &goal->transform();
    enemy->startDelay = startDelay;
    enemy->moveDuration = moveDuration;
    enemy->GameOverCanvas = canvas;
    enemy->UpGradeButton = button;
    enemy->UpGradeUI = panel;
    return enemy;
  }

  GameObject* canvas = nullptr;
  GameObject* button = nullptr;
  GameObject* panel = nullptr;
  GameObject* goal = nullptr;
};

TEST_F(BountyEnemyRule, WaitsOutItsStartDelayThenAdvancesLinearlyOnTheDestination) {
  PlainBounty* enemy = MakeEnemy(1.f, 2.f);
  // Just under the 1 s start delay: the button is already up, but the move has not begun.
  StepSeconds(0.95);
  EXPECT_EQ(enemy->transform().position(), Vector3::zero());
  EXPECT_TRUE(button->activeSelf()) << "the upgrade button shows when the enemy starts";

  // Halfway through a linear move; an eased one would be well past 5 here.
  StepSeconds(1.05);
  // At 2 s in total, 1 s of the 2 s move is done, which gives x = 5. At 5 units per second the
  // 0.25 tolerance allows 0.05 s of error.
  EXPECT_NEAR(enemy->transform().position().x, 5.f, 0.25f);
  EXPECT_FALSE(canvas->activeSelf());

  StepSeconds(1.1);
  EXPECT_EQ(enemy->transform().position(), Vector3(10, 0, 0));
  EXPECT_TRUE(enemy->hasArrived());
}

TEST_F(BountyEnemyRule, ArrivalShowsTheCanvasAndFreezesTimeOneRealSecondLater) {
  PlainBounty* enemy = MakeEnemy(0.f, 0.5f);
  ASSERT_TRUE(StepUntil([&] { return canvas->activeSelf(); }, 2.0));
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(enemy->preludes, 1);
  EXPECT_EQ(Time::timeScale(), 1.f);

  // The freeze is bracketed: time still runs 0.9 s after the canvas appears and has stopped by
  // 1.05 s.
  StepSeconds(0.9);
  EXPECT_EQ(Time::timeScale(), 1.f);
  StepSeconds(0.15);
  EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(BountyEnemyRule, AKillJustBeforeArrivalPaysOnceIsDestroyedOnceAndNeverEndsTheGame) {
  kit::PlayerMoneyManager* wallet = MakeWallet();
  // A template serves as the prefab; the copy made on death is found below as "Coins(Clone)".
  GameObject* coins = engine::World::Get().CreateObject("Coins", nullptr, /*isTemplate=*/true);
  PlainBounty* enemy = MakeEnemy(0.f, 1.f);
  enemy->coinCount = 7;
  enemy->coinEffectPrefab = coins;
  Ref<GameObject> body = &enemy->gameObject();

  // Leaves only 0.1 s of the 1 s move, so an advance that went on after death would arrive during
  // the steps below.
  StepSeconds(0.9);
  // Taken before the blow, as the place above which the coin effect must appear.
  const Vector3 at = enemy->transform().position();
  enemy->TakeDamage(25);
  EXPECT_EQ(enemy->hitPoint, 0) << "damage past zero leaves exactly 0";
  EXPECT_TRUE(enemy->isDead());
  EXPECT_FALSE(enemy->enemyCollider->enabled());
  EXPECT_EQ(wallet->money(), 7);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Money"), 7) << "the wallet stores the bounty at once";

  // A second blow on the dead enemy changes nothing.
  enemy->TakeDamage(3);
  EXPECT_EQ(enemy->hitPoint, 0);
  EXPECT_EQ(wallet->money(), 7);

  auto effects = engine::testing::FindSceneObjects("Coins(Clone)");
  // Two blows but one effect, so the second did not run the death steps again.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), at + Vector3(0, 7.5f, 0));

  StepSeconds(0.8);
  EXPECT_TRUE(body) << "destroyed one second after its death, not before";
  StepSeconds(0.3);
  EXPECT_FALSE(body);
  // About 2.1 s after the kill, enough for the missed arrival and the one-second freeze to have
  // shown themselves.
  StepSeconds(1.0);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(wallet->money(), 7);
}

TEST_F(BountyEnemyRule, WithoutAWalletEachEnemyLogsOnceAndItsKillPaysNothing) {
  // The 5 s delay keeps both enemies waiting, so nothing but the wallet lookup and the kill
  // happens in this test.
  PlainBounty* first = MakeEnemy(5.f, 1.f);
  MakeEnemy(5.f, 1.f);
  StepFrames(2);
  // Two enemies, one line each; the count must still be 2 after the kill, which may not log the
  // missing wallet again.
  EXPECT_EQ(log.Count("PlayerMoneyManager is not found in the scene"), 2);

  Ref<GameObject> body = &first->gameObject();
  first->TakeDamage(10);
  EXPECT_TRUE(first->isDead());
  StepSeconds(1.1);
  EXPECT_FALSE(body);
  EXPECT_EQ(log.Count("PlayerMoneyManager is not found in the scene"), 2);
}

TEST_F(BountyEnemyRule, WithoutADestinationItStaysAndNeverArrives) {
  PlainBounty* enemy = MakeEnemy(0.f, 0.5f);
  // Undoes the destination set by MakeEnemy before the first step, so the enemy never sees one.
  enemy->destination = nullptr;
  // Away from both the origin and the goal, so a move to either would show.
  enemy->transform().set_position({1, 2, 3});
  StepSeconds(3.0);
  EXPECT_EQ(enemy->transform().position(), Vector3(1, 2, 3));
  EXPECT_FALSE(enemy->hasArrived());
  EXPECT_FALSE(canvas->activeSelf());
}

}  // namespace
