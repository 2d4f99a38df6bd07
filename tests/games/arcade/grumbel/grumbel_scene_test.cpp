// The Grumbel scene as shipped, played by its replay: patties launched, picked up, grilled, carried to the van,
// sold to the queue, and the money collected.
#include <gtest/gtest.h>

#include "engine/content/assets.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/games/arcade/grumbel/grumbel_rig.h"

namespace grumbel_test {
namespace {

class GrumbelSceneTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene("Grumbel");
    player = Find("Player").GetComponent<BBQPlayerController>();
    grill = Find("Grill").GetComponent<PattyGrill>();
    van = Find("Van").GetComponent<BBQVan>();
    queue = Find("Customers").GetComponent<CustomerManager>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(grill, nullptr);
    ASSERT_NE(van, nullptr);
    ASSERT_NE(queue, nullptr);
  }
  int Sold() const { return log.Count("Customer from Spot1 moving to PurchaseSpot"); }

  BBQPlayerController* player = nullptr;
  PattyGrill* grill = nullptr;
  BBQVan* van = nullptr;
  CustomerManager* queue = nullptr;
};

TEST_F(GrumbelSceneTest, TheSceneLoadsWithAFullQueueAndLaunchesAPattyEveryTwoSeconds) {
  StepSeconds(6.1);
  EXPECT_EQ(queue->activeCustomers.size(), queue->customerSpots.size());
  EXPECT_EQ(engine::testing::FindSceneObjects("RawPatty(Clone)").size(), 4u);
  EXPECT_FALSE(log.Contains("error"));
}

TEST_F(GrumbelSceneTest, TheReplayGrillsSellsAndCollectsTheMoney) {
  std::string error;
  ASSERT_TRUE(engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/grumbel_play.json", error)) << error;
  StepSeconds(90);
  // About 26 sales of 3: most of the money was collected on the player's back, the rest lies on the pile.
  EXPECT_GE(Sold(), 20);
  EXPECT_GE(player->moneyStack.size(), 40u);
  // Every payment made 3 money objects; the last buyer may still be on its way to pay.
  const int money = static_cast<int>(player->moneyStack.size()) + queue->moneySpot->childCount();
  EXPECT_LE(money, 3 * Sold());
  EXPECT_GE(money, 3 * (Sold() - 1));
  EXPECT_FALSE(player->pattyStack.empty());  // it ends on its way to the van with a fresh load
  EXPECT_EQ(queue->activeCustomers.size(), queue->customerSpots.size());
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace grumbel_test
