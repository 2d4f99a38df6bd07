// The game's scenes played end to end on the virtual clock with a fixed seed: the shipped scene reaches the clear
// screen and its losing variant the game-over screen, with coins paid into the wallet on the way.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/talvesk/castle.h"
#include "games/action/talvesk/enemy_hit_point_defence.h"
#include "kit/player_money_manager.h"
#include "tests/support/upgrade_panel.h"

namespace {

using engine::testing::IsSceneObjectActive;

class TalveskScene : public engine::testing::SceneFixture {
 protected:
  talvesk::Castle& CastleAt(const char* path) { return *Find(path).GetComponent<talvesk::Castle>(); }

  /// Plays until `screen` is active or `maxSeconds` pass; answers whether it showed.
  bool PlayUntil(const char* screen, double maxSeconds) {
    return StepUntil([&] { return IsSceneObjectActive(screen); }, maxSeconds);
  }
};

TEST_F(TalveskScene, TheShippedSceneIsWonWithTheEnemyCastleDown) {
  engine::Random::InitState(1);
  LoadScene("Talvesk");
  ASSERT_FALSE(IsSceneObjectActive("ClearCanvas"));
  ASSERT_TRUE(PlayUntil("ClearCanvas", 120.0)) << "enemy castle at " << CastleAt("EnemyCastle").hitPoint
                                                << ", player castle at " << CastleAt("PlayerCastle").hitPoint;
  EXPECT_TRUE(CastleAt("EnemyCastle").hasFallen());
  EXPECT_FALSE(CastleAt("PlayerCastle").hasFallen());
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_FALSE(IsSceneObjectActive("Canvas/UpGradeButton"));

  auto& wallet = *Find("Managers").GetComponent<kit::PlayerMoneyManager>();
  EXPECT_GT(wallet.money(), 0) << "the fallen enemies paid their bounty";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Money"), wallet.money());

  StepSeconds(0.8);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(TalveskScene, TheLosingVariantEndsOnTheGameOverScreen) {
  engine::Random::InitState(1);
  LoadScene("scenes/TalveskLose.json");
  ASSERT_TRUE(PlayUntil("GameOverCanvas", 120.0)) << "enemy castle at " << CastleAt("EnemyCastle").hitPoint
                                                   << ", player castle at " << CastleAt("PlayerCastle").hitPoint;
  EXPECT_TRUE(CastleAt("PlayerCastle").hasFallen());
  EXPECT_FALSE(CastleAt("EnemyCastle").hasFallen());
  EXPECT_FALSE(IsSceneObjectActive("ClearCanvas"));
  StepSeconds(1.1);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(TalveskScene, TheUpgradeButtonSlidesTheEmptyPanelUpAndItsCloseButtonSlidesItAway) {
  LoadScene("Talvesk");
  StepFrames(1);
  test_support::ExpectUpgradePanelOpensAndCloses();
}

}  // namespace
