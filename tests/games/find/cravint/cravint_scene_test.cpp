// The shipped Cravint scene, played by its replay to the clear screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/testing/pointer.h"
#include "games/find/common/organizer_manager.h"
#include "tests/games/find/common/find_scene.h"

namespace cravint {
namespace {

// Plays recorded input on the Cravint scene until the clear screen shows, then checks the log and
// the scene objects for one wrong drop and four placed tools. The second test goes on from there
// and taps Retry to see the scene back in its first state.
class CravintScene : public find_test::FindScene {
 protected:
  CravintScene() : FindScene("Cravint") {}
};

// Each name is also the stem of the tool's scene objects and log lines: Hammer gives Tools/Hammer,
// HammerPlaced and HammerOutline.
constexpr const char* kTools[] = {"Hammer", "Wrench", "Scissors", "Brush"};

TEST_F(CravintScene, TheClearReplayBouncesOneWrongDropThenHangsEveryTool) {
  Play("replays/cravint_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 30));
  EXPECT_EQ(log.Count("Hammer は正しい配置場所にありません。"), 1) << "the hammer on the wrench's hook";
  for (const std::string tool : kTools) {
    SCOPED_TRACE(tool);
    EXPECT_EQ(log.Count(tool + " を " + tool + "Place に正しく配置しました。"), 1);
    EXPECT_TRUE(Shown(tool + "Placed"));
    EXPECT_TRUE(Shown("Checklist/" + tool + "Label/Done"));
    EXPECT_FALSE(Shown(tool + "Outline"));
    // Looks the object up instead of asking Shown, which could not tell a hidden tool from a
    // destroyed one.
    EXPECT_FALSE(engine::testing::FindSceneObject("Tools/" + tool)) << "a placed tool is destroyed";
  }
  EXPECT_FALSE(Shown("FingerCanvas"));
  EXPECT_FALSE(log.Contains("Trace")) << "no failure inside a callback";
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(CravintScene, RetryOnTheClearScreenStartsTheGameAgain) {
  Play("replays/cravint_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 30));
  engine::testing::Pointer::Tap({360, 160});  // the Retry button
  StepFrames(2);
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_FALSE(Shown("HammerPlaced"));
  EXPECT_TRUE(Shown("Tools/Hammer"));
  EXPECT_TRUE(Shown("FingerCanvas"));
}

}  // namespace
}  // namespace cravint
