// The shipped Oblenth scene, played by its replay to the clear screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/testing/pointer.h"
#include "games/find/oblenth/stage_controller.h"
#include "tests/games/find/common/find_scene.h"

namespace oblenth {
namespace {

// Plays the shipped scene by its replay and judges it by the objects shown and by the controller's
// log lines, which carry the running count of deactivated parts. The full replay must count to
// three and show the clear screen. The other two tests then load the scene anew, once through
// Retry and once in mid-game, to check that a restart begins afresh and that tearing a scene down
// is not mistaken for progress.
class OblenthScene : public find_test::FindScene {
 protected:
  OblenthScene() : FindScene("Oblenth") {}
};

TEST_F(OblenthScene, TheClearReplayRepairsTheHouseAndShowsTheClearScreen) {
  Play("replays/oblenth_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 30));
  for (const char* piece : {"RepairedDoor", "RepairedWindow", "RepairedChimney"}) EXPECT_TRUE(Shown(piece)) << piece;
  EXPECT_FALSE(Shown("PlayArea"));
  EXPECT_TRUE(Shown("ClearCamera"));
  EXPECT_EQ(log.Count("StageController: Object deactivated - Count: 3"), 1);
  EXPECT_FALSE(log.Contains("Trace")) << "no failure inside a callback";
  auto* controller = engine::FindObjectOfType<StageController>();
  ASSERT_NE(controller, nullptr);
  // The two angles are compared without wrapping, so the scene's finalRotation.y must lie in the
  // same range that eulerAngles reports.
  EXPECT_NEAR(controller->objectToRotate->eulerAngles().y, controller->finalRotation.y, 1e-2);
}

TEST_F(OblenthScene, RetryOnTheClearScreenStartsTheGameAgain) {
  Play("replays/oblenth_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 30));
  engine::testing::Pointer::Tap({360, 160});  // the Retry button
  StepFrames(2);
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_TRUE(Shown("PlayArea"));
  EXPECT_FALSE(Shown("RepairedDoor"));
}

TEST_F(OblenthScene, LeavingMidGameCountsNoPartAndLogsNoClear) {
  Play("replays/oblenth_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("RepairedDoor"); }, 10));
  StepSeconds(1.5);  // the placed door part has gone: one counted
  ASSERT_EQ(log.Count("StageController: Object deactivated - Count: 1"), 1);
  // Teardown takes the two remaining parts away as well. Were that counted, the log would go on to
  // counts 2 and 3 and announce the clear.
  LoadScene("Oblenth");  // a reload tears the half-repaired house down
  StepFrames(2);
  EXPECT_FALSE(Shown("ClearCanvas"));
  engine::World::Reset();  // the app's end
  // The log is still readable after the reset, so this one check covers both teardowns, the reload
  // and the end of the world.
  EXPECT_FALSE(log.Contains("Count: 2"));
  EXPECT_FALSE(log.Contains("All objects deactivated"));
}

}  // namespace
}  // namespace oblenth
