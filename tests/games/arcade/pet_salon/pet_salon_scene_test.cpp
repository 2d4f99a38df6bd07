// The Pet Salon scene as shipped, played by its replay: two owners' pets washed in the shower of their size,
// handed in at the register and paid for, and the money collected.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "games/arcade/pet_salon/animal.h"
#include "games/arcade/pet_salon/pet_salon_customer.h"
#include "games/arcade/pet_salon/pet_salon_customer_manager.h"
#include "games/arcade/pet_salon/pet_salon_player_controller.h"

namespace pet_salon_test {
namespace {

using namespace pet_salon;

// Loads the finished scene instead of a built one and checks it as a whole. SetUp silences the
// audio, loads the scene and looks up the player and the manager by object name, so renaming
// either object breaks both tests. One test lets time pass until the entrance is full, and the
// other feeds recorded input for 90 s and judges the end state.
class PetSalonSceneTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene("PetSalon");
    player = Find("Player").GetComponent<PetSalonPlayerController>();
    manager = Find("Customers").GetComponent<PetSalonCustomerManager>();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use both
    // pointers unchecked.
    ASSERT_NE(player, nullptr);
    ASSERT_NE(manager, nullptr);
  }
  PetSalonPlayerController* player = nullptr;
  PetSalonCustomerManager* manager = nullptr;
};

TEST_F(PetSalonSceneTest, OwnersWaitAtTheThreePlacesWithTheirDirtyPets) {
  // Just past the third arrival at 30 s, with time for that owner to reach its place.
  StepSeconds(31.2);
  const auto owners = engine::FindObjectsOfType<PetSalonCustomer>();
  ASSERT_EQ(owners.size(), 3u);
  for (PetSalonCustomer* owner : owners) {
    ASSERT_TRUE(owner->animal);
    EXPECT_EQ(owner->animal->dirtList.size(), owner->animal->animalSize == AnimalSize::Small ? 3u : 4u);
    EXPECT_NE(owner->transform().parent(), nullptr);
  }
  // -1 is the answer when no place is free.
  EXPECT_EQ(manager->GetFreeEntranceSpotIndex(), -1);
}

TEST_F(PetSalonSceneTest, TheReplayWashesTwoPetsHandsThemInAndCollectsTheirMoney) {
  std::string error;
  ASSERT_TRUE(engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/petsalon_play.json", error))
      << error;
  StepSeconds(90);
  EXPECT_EQ(log.Count(Animal::kShowerComplete), 2);
  EXPECT_EQ(log.Count(PetSalonCustomer::kAtResister), 2);
  // Two owners paying five each make 10, and the empty money spot shows that none was left lying.
  EXPECT_EQ(player->moneyStack.size(), 10u);
  EXPECT_EQ(manager->moneySpot->childCount(), 0);
  EXPECT_TRUE(player->itemStack.empty());
  EXPECT_TRUE(player->enabled());
  int gone = 0;
  // Passing true includes inactive objects. Without it the switched-off owners would not be found.
  for (PetSalonCustomer* owner : engine::FindObjectsOfType<PetSalonCustomer>(true))
    if (!owner->gameObject().activeSelf()) ++gone;
  EXPECT_EQ(gone, 2);  // both paid owners walked out and were switched off
  // A single warning or error anywhere in the replay fails the test, and its text is printed.
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace pet_salon_test
