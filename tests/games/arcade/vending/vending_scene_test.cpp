// The Vending scene as shipped, played by its replay: machines restocked, buyers served and their money
// collected, one car hit with the cans thrown off and picked up again.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "games/arcade/vending/car_obstacle.h"
#include "games/arcade/vending/vend_customer_manager.h"
#include "games/arcade/vending/vending_machine.h"
#include "games/arcade/vending/vending_player_controller.h"

namespace vending_test {
namespace {

using namespace vending;

// Loads the shipped Vending scene afresh for each test and judges it by its end state after a long
// run of simulated time. One test leaves the player alone and watches the cars; the other feeds a
// recorded input file to the game and checks stock, money, the car hit and the log.
class VendingSceneTest : public engine::testing::SceneFixture {
 protected:
  // The base fixture is set up before the scene loads. A failed ASSERT here keeps the test body
  // from running, so the tests can use player and cars without a null check.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene("Vending");
    player = Find("Player").GetComponent<VendingPlayerController>();
    cars = Find("Cars").GetComponent<CarObstacle>();
    machines = {Find("Machine1").GetComponent<VendingMachine>(), Find("Machine2").GetComponent<VendingMachine>()};
    ASSERT_NE(player, nullptr);
    ASSERT_NE(cars, nullptr);
  }
  VendingPlayerController* player = nullptr;
  CarObstacle* cars = nullptr;
  std::vector<VendingMachine*> machines;
};

TEST_F(VendingSceneTest, TheStreetHoldsCansBuyersAndThreeCarsThatCrossOnce) {
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Can").size(), 20u);
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Customer").size(), 4u);
  ASSERT_EQ(cars->carList.size(), 3u);
  // A car that has crossed is switched off, so after a minute three inactive cars show that none
  // came round again.
  StepSeconds(60);
  for (const CarData& car : cars->carList) {
    EXPECT_FALSE(car.carObject->activeSelf());
    EXPECT_FALSE(car.hasCollidedWithPlayer);
  }
}

TEST_F(VendingSceneTest, TheReplayRestocksSellsCollectsAndTakesOneCarHit) {
  std::string error;
  ASSERT_TRUE(engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/vending_play.json", error))
      << error;
  StepSeconds(90);
  // Sales and money have lower bounds only, while the car hit below is an exact count.
  EXPECT_GE(log.Count(VendingMachine::kCustomerLeft), 3);
  EXPECT_GE(player->moneyStack.size(), 3u);
  int hits = 0;
  // Each flag adds 0 or 1, so the sum counts the cars that hit the player, not the hits of one
  // car.
  for (const CarData& car : cars->carList) hits += car.hasCollidedWithPlayer;
  EXPECT_EQ(hits, 1);
  for (VendingMachine* machine : machines) EXPECT_TRUE(machine->HasItems()) << machine->name();
  EXPECT_FALSE(player->itemStack.empty());  // it ends loaded
  // A single warning or error logged during the replay fails the test, and its text is printed.
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace vending_test
