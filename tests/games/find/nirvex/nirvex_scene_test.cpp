// The shipped Nirvex scene, played by its replay to the clear screen.
#include <gtest/gtest.h>

#include <string>

#include "games/find/nirvex/stage_controller1.h"
#include "tests/games/find/common/find_scene.h"

namespace nirvex {
namespace {

class NirvexScene : public find_test::FindScene {
 protected:
  NirvexScene() : FindScene("Nirvex") {}
};

TEST_F(NirvexScene, TheClearReplayFindsTheFrontPairsTurnsTheGardenAndFindsTheBackPair) {
  Play("replays/nirvex_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 30));
  for (const char* hit : {"Hit Object: AppleGrass", "Hit Object: BirdFence", "Hit Object: DuckPath",
                          "Hit Object: MushroomBack1"})
    EXPECT_EQ(log.Count(hit), 1) << hit;
  EXPECT_FALSE(log.Contains("No Object Hit"));
  auto* controller = engine::FindObjectOfType<StageController1>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->remainingObjectGroups.empty());
  // three 600-pixel drags to the right, each but its release frame's last step: about -180 degrees
  EXPECT_NEAR(controller->objectToRotate->eulerAngles().y, 180, 6);
  EXPECT_FALSE(Shown("Caption"));
}

}  // namespace
}  // namespace nirvex
