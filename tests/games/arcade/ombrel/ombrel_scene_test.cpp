// The Ombrel scene as shipped, played by its replay: boxes delivered, packs opened into laid cards, shelves stocked,
// shoppers paying and leaving, and the money collected. The shop has no end; the replay plays to a busy shop.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/testing/scene_fixture.h"
#include "games/arcade/ombrel/card_pack_open.h"
#include "games/arcade/ombrel/card_set.h"
#include "games/arcade/ombrel/pack_opener.h"
#include "games/arcade/ombrel/tcg_customer_manager.h"
#include "games/arcade/ombrel/tcg_player_controller.h"
#include "games/arcade/ombrel/tcg_truck.h"

namespace ombrel_test {
namespace {

using namespace ombrel;
using engine::Vector3;

class OmbrelSceneTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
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
  StepSeconds(30);
  // All nine packs of the first delivery opened into eighteen cards, picked up from the spots.
  EXPECT_EQ(keeper->cardStack.size(), 18u);
  EXPECT_TRUE(opener->cardPackStack.empty());
  StepSeconds(60);
  EXPECT_GE(Left(), 2);
  EXPECT_GE(log.Count(CardSet::kCallLog), 2);
  EXPECT_GE(keeper->moneyStack.size(), 3u);
  // The shop at 90 s: boxes of the next delivery, cards laid on the table's spots, stock on the common shelf.
  EXPECT_GT(Find("BoxSpots/BoxSpot1").transform().childCount(), 0);
  EXPECT_GT(Find("CardSpots/CommonSpot").transform().childCount(), 0);
  EXPECT_FALSE(commonShelf->cardStockList.empty());
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

/// Whether a world point shows inside the portrait screen.
bool OnScreen(engine::Camera& view, Vector3 point) {
  const Vector3 at = view.WorldToScreenPoint(point);
  return at.z > 0 && at.x > 0 && at.x < 720 && at.y > 0 && at.y < 1280;
}

TEST_F(OmbrelSceneTest, TheOpeningShowcasePlaysInItsOwnViewAndThenHandsItToTheShop) {
  StepSeconds(2);  // the five drawn cards are turned to face the viewer
  engine::Camera* view = engine::Camera::main();
  ASSERT_NE(view, nullptr);
  EXPECT_LT(Vector3::Distance(view->transform().position(), Find("Showcase/ShowcaseCamera").transform().position()),
            0.01f);
  const auto& cards = Find("Showcase").GetComponent<CardPackOpen>()->cards();
  EXPECT_EQ(cards.size(), 5u);
  for (const auto& card : cards) EXPECT_TRUE(OnScreen(*view, card->transform().position()));
  StepSeconds(4);  // the showcase has switched itself off, its camera with it
  EXPECT_FALSE(Find("Showcase").activeSelf());
  EXPECT_LT(Vector3::Distance(view->transform().position(), Find("KeeperCamera").transform().position()), 0.01f);
  EXPECT_TRUE(OnScreen(*view, keeper->transform().position()));
}

}  // namespace
}  // namespace ombrel_test
