// Tinvolt on its shipped scene: the play replay buying two gun levels, the gun button's levels, prices and gun
// stages, bullets' damage by attack power, coin pickup and the picker's drag.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/instantiate.h"
#include "engine/core/screen.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/player_prefs.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/tinvolt/bullet_tinvolt.h"
#include "games/action/tinvolt/collect_item.h"
#include "games/action/tinvolt/destroyable_object.h"
#include "games/action/tinvolt/gun_shoot.h"
#include "games/action/tinvolt/picker_controller.h"
#include "games/action/tinvolt/upgrade_button_gun.h"
#include "kit/player_money_manager.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::FindSceneObjects;
using engine::testing::IsSceneObjectActive;

// Runs each test on the loaded Tinvolt scene, one frame in. The accessors look their objects up by
// path on each call and keep no pointer, so they still work after a test loads the scene again and
// the old objects are gone.
class TinvoltScene : public test_support::ReplayScene {
 protected:
  TinvoltScene() : ReplayScene("Tinvolt") {}
  void SetUp() override {
    ReplayScene::SetUp();
    StepFrames(1);
  }
  tinvolt::UpgradeButtonGun& Gun() { return *Find("Canvas/UpGradeButton").GetComponent<tinvolt::UpgradeButtonGun>(); }
  kit::PlayerMoneyManager& Wallet() { return *Find("Managers").GetComponent<kit::PlayerMoneyManager>(); }
  std::string LevelLabel() { return Find("Canvas/UpGradeButton/Label").GetComponent<engine::Text>()->text; }
  std::string CostLabel() { return Find("Canvas/UpGradeButton/Cost/CostText").GetComponent<engine::Text>()->text; }
  // Counts the effect objects present at this moment, not those ever made, so a test has to
  // compare the count before and after a purchase.
  static size_t Evolves() { return FindSceneObjects("CoinEffect(Clone)").size(); }
  /// A bullet from the scene's template, started, striking `target`.
  void Strike(GameObject& target) {
    // The bullet appears at height 50, out of the way, and its collision handler is called by
    // hand. One call is therefore one hit on the chosen target, whatever the physics step would
    // have found.
    GameObject* bullet =
        engine::Instantiate(*Find("Picker/Guns/GunStage0").GetComponent<tinvolt::GunShoot>()->bulletPrefab,
                            Vector3(0, 50, -3), engine::Quaternion::identity());
    // The bullet needs this frame to start before its handler runs.
    StepFrames(1);
    engine::Collision hit;
    hit.gameObject = &target;
    bullet->GetComponent<tinvolt::BulletTinvolt>()->OnCollisionEnter(hit);
  }
};

TEST_F(TinvoltScene, ThePlayReplayBreaksCratesAndBuysTwoGunLevels) {
  Play("replays/tinvolt_play.json");
  // Stage 1 first shows at level 3, so seeing it means that the replay has bought twice, 1 to 2
  // and 2 to 3. Story() is printed if the wait runs out.
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GunStage1"); }, 90)) << Story();
  EXPECT_EQ(Gun().GetCurrentLevel(), 3);
  EXPECT_EQ(Gun().currentAttackPower, 3);
  EXPECT_FALSE(IsSceneObjectActive("GunStage0"));
  EXPECT_LT(FindSceneObjects("Crate").size() + 0, 18u);
  // How much the replay earns is left open; the rule is that the saved amount and the wallet
  // agree.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Money"), Wallet().money());
}

TEST_F(TinvoltScene, TheGunButtonPricesLevelsAndRefusesWhatItCannotSell) {
  EXPECT_EQ(LevelLabel(), "Level 1");
  EXPECT_EQ(CostLabel(), "25");
  EXPECT_FALSE(Gun().upgradeButton->interactable);
  EXPECT_FLOAT_EQ(Gun().buttonImage->color.a, 0.8f);

  // Calling the handler directly passes by the disabled button, so this checks the handler's own
  // refusal: a message, and no change of level.
  Gun().OnUpgradeButtonPressed();  // short wallet
  EXPECT_EQ(log.Count("お金が足りません！"), 1);
  EXPECT_EQ(Gun().GetCurrentLevel(), 1);

  // Exactly the price of the first upgrade. The purchase must bring the wallet back to 0, and the
  // next price is 50, which is 25 times the new level.
  Wallet().EarnMoney(25);
  StepFrames(1);
  EXPECT_TRUE(Gun().upgradeButton->interactable);
  EXPECT_FLOAT_EQ(Gun().buttonImage->color.r, 1.f);
  Gun().OnUpgradeButtonPressed();
  EXPECT_EQ(Wallet().money(), 0);
  EXPECT_EQ(LevelLabel(), "Level 2");
  EXPECT_EQ(CostLabel(), "50");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentPowerLevel"), 2);
  EXPECT_EQ(Gun().currentAttackPower, 2);
}

// The expected stage is the level divided by 3, rounded down: 2 gives stage 0, 3 to 5 give stage
// 1, 6 gives stage 2 and 9 gives stage 3.
TEST_F(TinvoltScene, GunStagesChangeEveryThirdLevelWithTheEvolveEffectUpToMax) {
  struct Step {
    int to;
    bool evolves;
    const char* shownGun;
  };
  const Step steps[] = {{2, false, "GunStage0"}, {3, true, "GunStage1"}, {4, false, "GunStage1"},
                        {5, false, "GunStage1"}, {6, true, "GunStage2"}, {9, true, "GunStage3"}};
  for (const Step& s : steps) {
    // Buys one level at a time until the step's level is reached. The step to 9 passes through 7
    // and 8, and the effect is checked only on the purchase that arrives at 9.
    while (Gun().GetCurrentLevel() < s.to) {
      const size_t evolvesBefore = Evolves();
      // Earning just the current price leaves the wallet at 0 after each purchase, which the exact
      // sums after the loop build on.
      Wallet().EarnMoney(Gun().Price());
      Gun().OnUpgradeButtonPressed();
      StepFrames(1);
      // A change of stage adds two effect objects in this frame, any other level adds none.
      if (Gun().GetCurrentLevel() == s.to)
        EXPECT_EQ(Evolves() - evolvesBefore, s.evolves ? 2u : 0u) << "to level " << s.to;
    }
    EXPECT_TRUE(IsSceneObjectActive(std::string("Picker/Guns/") + s.shownGun)) << "level " << s.to;
  }
  // The price at level 9 is 25 * 9 = 225, so this purchase also leaves nothing over.
  Wallet().EarnMoney(25 * 9);
  Gun().OnUpgradeButtonPressed();  // 9 -> 10
  ASSERT_EQ(Gun().GetCurrentLevel(), 10);
  // Tops the wallet up to 250 in total, the price at level 10, so that the last purchase must end
  // at 0.
  Wallet().EarnMoney(250 - Wallet().money());
  Gun().OnUpgradeButtonPressed();  // 10 -> 11 with 250 coins
  // No frame is stepped after the last press, so the labels, the colour and the hidden cost must
  // all be set by the press itself.
  EXPECT_EQ(Gun().GetCurrentLevel(), 11);
  EXPECT_EQ(Wallet().money(), 0);
  EXPECT_EQ(LevelLabel(), "MAX");
  EXPECT_EQ(CostLabel(), "");
  EXPECT_FALSE(Gun().upgradeButton->interactable);
  // The button at its maximum is opaque and dark, unlike the one that is merely too dear, which
  // has an alpha of 0.8.
  EXPECT_FLOAT_EQ(Gun().buttonImage->color.a, 1.f);
  EXPECT_FLOAT_EQ(Gun().buttonImage->color.r, 0.3f);
  EXPECT_FALSE(IsSceneObjectActive("Canvas/UpGradeButton/Cost"));
  EXPECT_TRUE(IsSceneObjectActive("Picker/Guns/GunStage3d"));
  EXPECT_FALSE(IsSceneObjectActive("Picker/Guns/GunStage2"));

  // With 1000 coins the price cannot be the reason for the refusal; only the level is, and no
  // money may be taken.
  Wallet().EarnMoney(1000);
  Gun().OnUpgradeButtonPressed();
  EXPECT_EQ(log.Count("Level is already at maximum!"), 1);
  EXPECT_EQ(Wallet().money(), 1000);
}

TEST_F(TinvoltScene, ThePowerLevelGoesBackToOneAtTheNextLoad) {
  Wallet().EarnMoney(25);
  Gun().OnUpgradeButtonPressed();
  // Makes sure that a 2 was really saved. Without it, the level 1 after the load could just mean
  // that nothing had been stored.
  ASSERT_EQ(engine::PlayerPrefs::GetInt("currentPowerLevel"), 2);
  Load("Tinvolt");
  StepFrames(1);
  EXPECT_EQ(Gun().GetCurrentLevel(), 1);
  EXPECT_EQ(Gun().currentAttackPower, 1);
}

// The hits needed are the durability of 6 divided by the power: 6 / 1 = 6, 6 / 2 = 3 and 6 / 6 =
// 1.
TEST_F(TinvoltScene, BulletsBreakADurabilitySixCrateInHitsSetByTheAttackPower) {
  const struct {
    int power;
    int hits;
  } cases[] = {{1, 6}, {2, 3}, {6, 1}};
  // Each case takes a crate of its own, Crate01 to Crate03, because the case before has destroyed
  // its crate.
  int crateIndex = 1;
  for (const auto& c : cases) {
    Gun().currentAttackPower = c.power;
    GameObject& crate = Find("Crates/Crate0" + std::to_string(crateIndex++));
    // The Ref turns false once the crate is destroyed, which the plain reference cannot show.
    engine::Ref<GameObject> alive(&crate);
    for (int hit = 1; hit <= c.hits; ++hit) {
      // Has to stop the test here, since Strike would otherwise be handed a crate that no longer
      // exists.
      ASSERT_TRUE(alive) << "power " << c.power << " broke it before hit " << hit;
      Strike(crate);
    }
    StepFrames(1);
    EXPECT_FALSE(alive) << "power " << c.power << " after " << c.hits << " hits";
  }
}

TEST_F(TinvoltScene, TwoBulletsThatBreakACrateTogetherAreBothRemoved) {
  // The first hit breaks the crate; the second bullet, stopped by it in the same step, must not hang in the air.
  Find("Picker").SetActive(false);
  GameObject& crate = Find("Crates/Crate01");
  // With a durability of 1 the first hit already breaks the crate, leaving the second bullet to
  // meet one that is on its way out.
  crate.GetComponent<tinvolt::DestroyableObject>()->durability = 1;
  auto* bulletTemplate = Find("Picker/Guns/GunStage0").GetComponent<tinvolt::GunShoot>()->bulletPrefab.get();
  // Both bullets start at the same z with the same speed of 30 along +z, 0.45 either side of the
  // middle, so they reach the crate in the same step.
  for (float x : {-0.45f, 0.45f}) {
    GameObject* bullet = engine::Instantiate(*bulletTemplate, Vector3(x, 1, 2), engine::Quaternion::identity());
    bullet->GetComponent<engine::Rigidbody>()->set_velocity({0, 0, 30});
  }
  StepSeconds(1);
  EXPECT_TRUE(FindSceneObjects("Crates/Crate01").empty());
  EXPECT_TRUE(FindSceneObjects("Bullet(Clone)").empty());
}

// The bullet's damage comes from the gun button's attack power. With the button destroyed the
// durability must stay at 6, while the visual reaction to the hit still runs.
TEST_F(TinvoltScene, WithoutAGunButtonBulletsDealNothingYetTheCratePops) {
  engine::Destroy(&Find("Canvas/UpGradeButton"));
  StepFrames(1);
  GameObject& crate = Find("Crates/Crate01");
  auto* durable = crate.GetComponent<tinvolt::DestroyableObject>();
  Strike(crate);
  EXPECT_EQ(durable->durability, 6);
  // Short enough to catch the crate while it is still enlarged.
  StepSeconds(0.05);
  EXPECT_GT(crate.transform().localScale().x, durable->originalScale.x) << "the hit still pops the crate";
}

TEST_F(TinvoltScene, EachCoinInTheCollectTriggerPaysOne) {
  const Vector3 at = Find("Picker/CollectTrigger").transform().position();
  const int before = Wallet().money();
  // Three coins, 0.4 apart, are dropped from 2 above the trigger and fall into it. The payment is
  // measured against the wallet before the drop.
  for (int i = 0; i < 3; ++i)
    engine::Instantiate(*Find("Crates/Crate01").GetComponent<tinvolt::DestroyableObject>()->objectPrefab,
                        at + Vector3(0.4f * i - 0.4f, 2, 0), engine::Quaternion::identity());
  StepSeconds(1.5);
  EXPECT_EQ(Wallet().money(), before + 3);
  EXPECT_TRUE(FindSceneObjects("Coin(Clone)").empty());
}

TEST_F(TinvoltScene, APickerDragBelowTheThresholdScalesTheSpeedAndALongerOneIsCapped) {
  auto& picker = *Find("Picker").GetComponent<tinvolt::PickerController>();
  picker.transform().set_position({-5.5f, 0, 0});  // a free lane beside the crates
  StepFrames(1);
  // The longest drag that still adds speed, in pixels: the threshold is a share of the screen
  // height.
  const float limit = picker.screenPositionFollowThreshold * engine::Screen::height();
  // The velocity is zeroed and set again every frame, so the speed shows in the distance covered.
  auto speedOver = [&](double seconds) {
    const float z0 = picker.transform().position().z;
    StepSeconds(seconds);
    return static_cast<float>((picker.transform().position().z - z0) / seconds);
  };
  engine::testing::Pointer::Press({360, 300});
  StepFrames(1);
  // A drag of 25 pixels from the anchor at y 300. The later move to 350 makes it 50, so the speed
  // should double.
  engine::testing::Pointer::MoveTo({360, 325});
  StepFrames(2);
  const float slow = speedOver(0.4);
  engine::testing::Pointer::MoveTo({360, 350});
  StepFrames(2);
  const float twice = speedOver(0.4);
  EXPECT_GT(slow, 0.5f);
  EXPECT_NEAR(twice / slow, 2, 0.06) << "below the threshold the speed follows the drag";
  EXPECT_NEAR(picker.clickedScreenPosition.y, 300, 0.01f) << "a short drag leaves the anchor";
  // Now 500 pixels from the anchor, beyond the limit. The speed is that of a drag of `limit`
  // pixels, hence limit / 25 times the slow one, and the anchor is pulled up to 800 - limit.
  engine::testing::Pointer::MoveTo({360, 800});
  StepFrames(2);
  const float capped = speedOver(0.4);
  EXPECT_NEAR(capped / slow, limit / 25, 0.15) << "a long drag moves at the capped speed";
  EXPECT_NEAR(picker.clickedScreenPosition.y, 800 - limit, 0.5f) << "the anchor trails the finger";
  EXPECT_NEAR(picker.transform().rotation().eulerAngles().x, 270, 0.5f) << "the picker lies at -90 pitch";
  engine::testing::Pointer::Release();
  StepFrames(3);
  EXPECT_NEAR(speedOver(0.3), 0, 1e-3f);
}

TEST_F(TinvoltScene, AGunButtonWithoutItsWalletIsInertAndSaysSoOnce) {
  // 100 coins would pay for the upgrade, so the level can only stay at 1 because the button has
  // lost its wallet. Two presses and three frames must still give a single log line.
  Wallet().EarnMoney(100);
  Gun().playerMoneyManager = nullptr;
  Gun().OnUpgradeButtonPressed();
  Gun().OnUpgradeButtonPressed();
  StepFrames(3);
  EXPECT_EQ(Gun().GetCurrentLevel(), 1);
  EXPECT_EQ(Wallet().money(), 100);
  EXPECT_EQ(log.Count(action::LeveledUpgradeButton::kUnsetText), 1);
}

TEST_F(TinvoltScene, ACoinTakenWithoutAWalletIsRemovedUnpaidAndLoggedOnce) {
  // Clears only the trigger's own reference; the wallet itself stays in the scene and can be read
  // at the end. Two coins share one log line.
  Find("Picker/CollectTrigger").GetComponent<tinvolt::CollectTrigger>()->playerMoneyManager = nullptr;
  const Vector3 at = Find("Picker/CollectTrigger").transform().position();
  for (int i = 0; i < 2; ++i)
    engine::Instantiate(*Find("Crates/Crate01").GetComponent<tinvolt::DestroyableObject>()->objectPrefab,
                        at + Vector3(0.5f * i, 2, 0), engine::Quaternion::identity());
  StepSeconds(1.5);
  EXPECT_TRUE(FindSceneObjects("Coin(Clone)").empty());
  EXPECT_EQ(Wallet().money(), 0);
  EXPECT_EQ(log.Count(tinvolt::CollectTrigger::kNoWalletText), 1);
}

}  // namespace
