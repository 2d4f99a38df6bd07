// The save record in the preference store and the coin wallet over it, in the kit scene.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/scene.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/tween.h"
#include "kit/player_money_manager.h"
#include "kit/save_data_manager.h"
#include "tests/kit/kit_test_support.h"

namespace kit_test {
namespace {

using engine::PlayerPrefs;
using kit::PlayerMoneyManager;
using kit::SaveDataManager;

// Checks how stored integers become the live save record and how the wallet changes both, reading
// the same state through the record on "Managers", the preference store and the coin label. Stored
// starting values are seeded before LoadKit, because the scene load is what moves them into the
// record. The helpers look objects up by name on each call, so a reload leaves no stale reference
// in a test. The wallet tests also step time to follow the label's pulse through its scale.
class SaveRecord : public KitSceneFixture {
 protected:
  SaveDataManager& Saves() { return Get<SaveDataManager>("Managers"); }
};

TEST_F(SaveRecord, FreshInstallStartsAtTheDefaultsAndStoresAllFourKeys) {
  LoadKit();
  const kit::SaveData& d = Saves().saveData;
  EXPECT_EQ(d.progress, 0);
  EXPECT_EQ(d.money, 0);
  EXPECT_EQ(d.currentPowerLevel, 1);
  EXPECT_EQ(d.currentSpeedLevel, 1);
  // The chain level is part of the record but has no key in the list below; after a reload it is
  // back at 0.
  EXPECT_EQ(d.currentChainLevel, 0);
  for (const char* key : {"Progress", "Money", "currentPowerLevel", "currentSpeedLevel"})
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("currentPowerLevel", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentSpeedLevel", -1), 1);
  EXPECT_EQ(CoinText(), "0");
}

TEST_F(SaveRecord, EverySceneLoadPutsThePowerLevelBackToOneWhileMoneyProgressAndSpeedCarryOver) {
  PlayerPrefs::SetInt("Progress", 2);
  PlayerPrefs::SetInt("Money", 50);
  PlayerPrefs::SetInt("currentPowerLevel", 7);
  PlayerPrefs::SetInt("currentSpeedLevel", 3);
  LoadKit();
  // The stored 7 becomes 1 in the record and in the store, so the load writes as well as reads.
  EXPECT_EQ(Saves().saveData.currentPowerLevel, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentPowerLevel"), 1);
  EXPECT_EQ(Saves().saveData.money, 50);
  EXPECT_EQ(Saves().saveData.progress, 2);
  EXPECT_EQ(Saves().saveData.currentSpeedLevel, 3);
  EXPECT_EQ(CoinText(), "50");

  Saves().UpdatePowerLevel(4);
  Saves().UpdateSpeedLevel(5);
  Saves().UpdateChainLevel(3);
  // The new level reaches the store at once, so the 1 found after the reload was put there by the
  // load.
  EXPECT_EQ(PlayerPrefs::GetInt("currentPowerLevel"), 4);
  engine::SceneManager::LoadScene("Kit");
  StepFrames(2);
  EXPECT_EQ(Saves().saveData.currentPowerLevel, 1);
  EXPECT_EQ(Saves().saveData.currentSpeedLevel, 5);
  EXPECT_EQ(Saves().saveData.currentChainLevel, 0);
  EXPECT_EQ(Saves().saveData.money, 50);
}

TEST_F(SaveRecord, ResetDataDeletesEveryKeyOfTheStoreAndLoadsTheDefaults) {
  PlayerPrefs::SetInt("Money", 80);
  PlayerPrefs::SetInt("priv_accept", 1);
  LoadKit();
  Saves().ResetData();
  EXPECT_FALSE(PlayerPrefs::HasKey("priv_accept"));
  // The record shows 0 while the key is absent: the reset does not store the default balance.
  EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
  EXPECT_EQ(Saves().saveData.money, 0);
  EXPECT_EQ(Saves().saveData.currentPowerLevel, 1);
}

class Wallet : public KitSceneFixture {
 protected:
  PlayerMoneyManager& Money() { return Get<PlayerMoneyManager>("Managers"); }
  // Tweens are looked up by their target, here the label's transform.
  bool Pulsing() { return engine::Tweens::IsTweening(&Find("Canvas/CoinLabel/CoinText").transform()); }
};

TEST_F(Wallet, SpendingTheWholeBalancePaysLeavesZeroAndPulsesTheLabel) {
  PlayerPrefs::SetInt("Money", 100);
  LoadKit();
  // The boundary case: a price equal to the balance is accepted, 100 - 100 = 0.
  EXPECT_TRUE(Money().SpendMoney(100));
  EXPECT_EQ(Money().money(), 0);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), 0);
  EXPECT_EQ(CoinText(), "0");
  StepSeconds(0.25);
  // A quarter of a second in, the label is near its peak of 1.25; after 0.4 s in total it is back
  // at 1.
  EXPECT_NEAR(CoinScale(), 1.25f, 0.02f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(CoinScale(), 1.f);
  EXPECT_FALSE(Pulsing());
}

TEST_F(Wallet, SpendingMoreThanTheBalanceIsRefusedAndChangesNothing) {
  PlayerPrefs::SetInt("Money", 99);
  LoadKit();
  // A save would write the record's progress (0) over this value.
  PlayerPrefs::SetInt("Progress", 42);
  EXPECT_FALSE(Money().SpendMoney(100));
  EXPECT_EQ(Money().money(), 99);
  EXPECT_EQ(PlayerPrefs::GetInt("Progress"), 42);
  EXPECT_EQ(CoinText(), "99");
  EXPECT_FALSE(Pulsing());
}

// One change of the balance: amount is spent or added to start according to spend, and may be
// negative either way.
struct SaturationCase {
  int start;
  int amount;
  bool spend;
  int expected;
};

TEST_F(Wallet, ChangesSaturateAtThe32BitLimitsInsteadOfWrapping) {
  // 0 - INT_MIN is 2147483648, one more than INT_MAX, so it is held at INT_MAX. -3 + INT_MAX fits
  // and must come out exact. Spending -1 raises the balance, so at INT_MAX it has to stay there.
  const SaturationCase cases[] = {
      {INT_MAX - 5, 10, false, INT_MAX},     {INT_MIN + 5, -10, false, INT_MIN}, {0, INT_MIN, false, INT_MIN},
      {INT_MAX, INT_MAX, false, INT_MAX},    {0, INT_MIN, true, INT_MAX},        {-3, INT_MAX, false, INT_MAX - 3},
      {INT_MAX, -1, true, INT_MAX},
  };
  LoadKit();
  for (const SaturationCase& c : cases) {
    // The balance is set in the record alone, so one loaded scene serves each case; the store and
    // the label catch up through the change itself.
    Get<SaveDataManager>("Managers").saveData.money = c.start;
    if (c.spend)
      EXPECT_TRUE(Money().SpendMoney(c.amount));
    else
      Money().UpdateMoney(c.amount);
    EXPECT_EQ(Money().money(), c.expected) << c.start << (c.spend ? " spend " : " + ") << c.amount;
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), c.expected);
    EXPECT_EQ(CoinText(), std::to_string(c.expected));
  }
}

TEST_F(Wallet, ASecondChangeMidPulseRestartsThePulseFromTheCurrentScale) {
  LoadKit();
  Money().EarnMoney(5);
  StepFrames(4);
  const float mid = CoinScale();
  // The bounds make sure the first pulse is under way but still short of its 1.25 peak, which
  // leaves the second one room to rise.
  ASSERT_GT(mid, 1.05f);
  ASSERT_LT(mid, 1.2f);
  Money().UpdateMoney(-2);
  EXPECT_EQ(CoinText(), "3");
  StepFrames(1);
  // The first pulse is gone: the new one rises from where the old one was, not from 1.
  EXPECT_GT(CoinScale(), mid);
  StepSeconds(0.4);
  // The restarted pulse began at the scale in mid, yet it ends at 1 and not at that starting
  // scale.
  EXPECT_FLOAT_EQ(CoinScale(), 1.f);
  EXPECT_EQ(PlayerPrefs::GetInt("Money"), 3);
}

}  // namespace
}  // namespace kit_test
