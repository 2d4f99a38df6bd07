// The Ombrel scene as shipped, played by its replay: boxes delivered, packs opened into laid cards, shelves stocked,
// shoppers paying and leaving, and the money collected. The shop has no end; the replay plays to a busy shop.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "games/arcade/ombrel/card_set.h"
#include "games/arcade/ombrel/pack_opener.h"
#include "games/arcade/ombrel/tcg_customer_manager.h"
#include "games/arcade/ombrel/tcg_player_controller.h"
#include "games/arcade/ombrel/tcg_truck.h"

namespace ombrel_test {
namespace {

using namespace ombrel;

class OmbrelSceneTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::SetOutput(engine::AudioOutput::Silent);
    LoadScene("Ombrel");
    keeper = Find("Player").GetComponent<TCGPlayerController>();
    opener = Find("OpeningTable").GetComponent<PackOpener>();
    commonShelf = Find("CommonShelf").GetComponent<CardSet>();
    legendShelf = Find("LegendShelf").GetComponent<CardSet>();
    shoppers = Find("Shoppers").GetComponent<TCGCustomerManager>();
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(opener, nullptr);
    ASSERT_NE(commonShelf, nullptr);
    ASSERT_NE(legendShelf, nullptr);
    ASSERT_NE(shoppers, nullptr);
  }
  int Left() const { return log.Count(CardSet::kLeftLog); }

  TCGPlayerController* keeper = nullptr;
  PackOpener* opener = nullptr;
  CardSet* commonShelf = nullptr;
  CardSet* legendShelf = nullptr;
  TCGCustomerManager* shoppers = nullptr;
};

TEST_F(OmbrelSceneTest, TheFirstDeliveryFillsTheThreeBoxSpots) {
  StepSeconds(5.2);
  for (const char* spot : {"BoxSpots/BoxSpot1", "BoxSpots/BoxSpot2", "BoxSpots/BoxSpot3"}) {
    engine::Transform& t = Find(spot).transform();
    ASSERT_EQ(t.childCount(), 1) << spot;
    EXPECT_EQ(t.GetChild(0)->childCount(), 3) << spot;
  }
  EXPECT_TRUE(Find("Truck").activeSelf());
}

TEST_F(OmbrelSceneTest, TheReplayStocksTheShelvesAndShoppersPayAndLeave) {
  std::string error;
  ASSERT_TRUE(engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/ombrel_play.json", error))
      << error;
  for (int s = 5; s <= 90; s += 5) {
    StepSeconds(5);
    const auto p = keeper->transform().position();
    std::printf("t=%d keeper (%.1f, %.1f) stack %zu money %zu pile %zu common %zu legend %zu calls %d left %d onpile %d\n",
                s, p.x, p.z, keeper->cardStack.size(), keeper->moneyStack.size(), opener->cardPackStack.size(),
                commonShelf->cardStockList.size(), legendShelf->cardStockList.size(), log.Count(CardSet::kCallLog),
                Left(), shoppers->moneySpot->childCount());
  }
  EXPECT_GE(Left(), 2);
  EXPECT_GE(log.Count(CardSet::kCallLog), 2);
  EXPECT_GE(keeper->moneyStack.size(), 3u);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace ombrel_test
