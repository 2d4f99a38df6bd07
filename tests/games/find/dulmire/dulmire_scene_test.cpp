// The shipped Dulmire scene, played by its replay to the clear screen.
#include <gtest/gtest.h>

#include "engine/input/testing/pointer.h"
#include "games/find/dulmire/inspect_dust_box.h"
#include "games/find/dulmire/inspect_manager.h"
#include "tests/games/find/common/find_scene.h"

namespace dulmire {
namespace {

using engine::testing::FindSceneObject;

// Plays the real scene from its recorded input and checks what is left of the items, the manager's
// list and the crate. Items add themselves to the manager's list in their first frame and leave it
// when dumped, so an empty list goes with the clear screen. The manager is reached through a
// static Instance, which the second test follows across a reload of the scene.
class DulmireScene : public find_test::FindScene {
 protected:
  DulmireScene() : FindScene("Dulmire") {}
};

TEST_F(DulmireScene, TheClearReplayThrowsAwayTheThreeSpoiledItemsAndKeepsTheMilk) {
  StepFrames(1);  // the items register at their start
  ASSERT_NE(InspectManager::Instance.get(), nullptr);
  // The list holds only the items to be thrown away: apple, can and bread. The milk is not
  // counted.
  EXPECT_EQ(InspectManager::Instance->correctItems.size(), 3u) << "the bread on the crate's back registers too";
  const engine::Vector3 milkAtStart = Find("Milk").transform().position();
  Play("replays/dulmire_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 40));
  for (const char* spoiled : {"MouldyApple", "DentedCan", "MouldyBread"})
    EXPECT_EQ(FindSceneObject(spoiled), nullptr) << spoiled;
  EXPECT_TRUE(InspectManager::Instance->correctItems.empty());
  EXPECT_LT(engine::Vector3::Distance(Find("Milk").transform().position(), milkAtStart), 1e-3f)
      << "the milk bounced back to its shelf";
  EXPECT_FALSE(Shown("CrossMark"));
  EXPECT_FALSE(Shown("FingerCanvas"));
  // The lid closes on a delay of its own after the last dump, so it gets a little longer than the
  // canvas.
  StepSeconds(0.3);
  EXPECT_FALSE(Find("DustBox").GetComponent<InspectDustBox>()->isLidOpen);
  // three 600-pixel turns to the left, each but its release frame's last step: about +175 degrees
  EXPECT_NEAR(Find("Crate").transform().eulerAngles().y, 175, 6);
  EXPECT_FALSE(log.Contains("Trace")) << "no failure inside a callback";
}

TEST_F(DulmireScene, RetryOnTheClearScreenStartsTheGameAgainWithANewManager) {
  Play("replays/dulmire_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 40));
  // Kept only to compare addresses. The object behind it is gone after the retry and must not be
  // read.
  const InspectManager* before = InspectManager::Instance.get();
  engine::testing::Pointer::Tap({360, 160});  // the Retry button
  StepFrames(2);
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_TRUE(Shown("MouldyApple"));
  ASSERT_NE(InspectManager::Instance.get(), nullptr) << "the destroyed manager of the first load counts as unset";
  EXPECT_NE(InspectManager::Instance.get(), before);
  EXPECT_EQ(InspectManager::Instance->correctItems.size(), 3u);
}

}  // namespace
}  // namespace dulmire
