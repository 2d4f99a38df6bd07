// The shipped Weskel scene, played by its replay file as a player would, to its clear screen (it cannot be lost).
#include <gtest/gtest.h>

#include <string>

#include "tests/games/jam/weskel/weskel_scene_rig.h"

namespace weskel::testing {
namespace {

// Replays a recorded win and follows it by state: red box done, Blue3 rising and falling back
// under the pane, the pane slid aside, the blue box done, then Retry.
TEST_F(WeskelScene, TheClearReplayPacksBothBoxesAfterSlidingThePaneAside) {
  Play("replays/weskel_clear.json");
  SlideGlass* pane = Find("Pane").GetComponent<SlideGlass>();
  const float paneX = pane->transform().position().x;
  ASSERT_TRUE(StepUntil([&] { return manager->WantedColor() == "blue"; }, 6));
  // Untappable and then tappable again, with no spot used up, is how the fall back shows from
  // outside.
  ASSERT_TRUE(StepUntil([&] { return !Obj("Blue3")->IsInteractable(); }, 3));
  ASSERT_TRUE(StepUntil([&] { return Obj("Blue3")->IsInteractable(); }, 1)) << "it clinked back under the pane";
  EXPECT_EQ(manager->currentSpotIndex, 0);
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 20));
  EXPECT_GT(pane->transform().position().x, paneX + 1) << "slid aside";
  EXPECT_EQ(manager->clearedBoxes, 2);
  for (const char* name : {"Green1", "Green2"}) EXPECT_TRUE(engine::testing::FindSceneObject(name)) << name;
  // Eight objects less three red and three blue; no box asks for green.
  EXPECT_EQ(engine::FindObjectsOfType<MatchObject>().size(), 2u) << "only the greens are left";
  TapRetry();
  EXPECT_FALSE(Shown("ClearCanvas")) << "Retry starts the scene again";
  EXPECT_EQ(engine::FindObjectsOfType<MatchObject>().size(), 8u);
}

}  // namespace
}  // namespace weskel::testing
