// The shipped IcePuzzle scene, played by its replays to the clear, the game over and the museum reveal; every block
// in view takes a tap anywhere on it, and the caption fits the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/find/ice_puzzle/ice_manager.h"
#include "tests/games/find/common/find_scene.h"

namespace ice_puzzle {
namespace {

// Plays the shipped scene from the outside: a replay or a direct tap feeds the pointer, the tests
// step the engine's clock until a named object shows, then read the captured log, the manager's
// flags and the clock. Outcomes are told apart by which canvas or museum object is shown, so those
// object names in the scene are part of what is tested. Timing checks read the clock straight
// after the wait ends, which is why they allow 0.05 s. Two tests also press Retry and expect the
// scene to come back in its starting state.
class IcePuzzleScene : public find_test::FindScene {
 protected:
  IcePuzzleScene() : FindScene("IcePuzzle") {}
  IceManager* Manager() { return engine::FindObjectOfType<IceManager>(); }
};

TEST_F(IcePuzzleScene, TappingBlockABurstsAllNineAndClears) {
  Play("replays/icepuzzle_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 20));
  EXPECT_EQ(log.Count(IceBlock::kRemovedText), 9);
  EXPECT_EQ(log.Count(IceManager::kClearText), 1);
  EXPECT_TRUE(Manager()->isGameCleared);
  // Runs the clock well past several 0.65 s stall windows, so a game-over check still pending
  // after the clear would have time to show its canvas.
  StepSeconds(5);
  EXPECT_FALSE(Shown("GameOverCanvas")) << "a cleared game is never lost";
  EXPECT_FALSE(log.Contains("Trace"));
}

TEST_F(IcePuzzleScene, TappingBlockELeavesAToDAndLosesInTheFirstStillWindow) {
  Play("replays/icepuzzle_gameover.json");
  ASSERT_TRUE(StepUntil([] { return Shown("GameOverCanvas"); }, 20));
  // Read before anything else steps the clock. The expected value is 1.0 + 3 x 0.65 = 2.95 s, so a
  // loss one window early (2.30 s) or late (3.60 s) falls far outside the tolerance.
  const float lostAt = engine::Time::time();
  // Five bursts in a row span two stall windows; the third sees no block leave.
  EXPECT_NEAR(lostAt, 1.0f + 3 * 0.65f, 0.05f);
  // Five removed here and the four blocks A to D still shown below account for the nine blocks of
  // the tray.
  EXPECT_EQ(log.Count(IceBlock::kRemovedText), 5);
  for (const char* left : {"BlockA", "BlockB", "BlockC", "BlockD"}) EXPECT_TRUE(Shown(left)) << left;
  for (const char* gone : {"BlockE", "BlockF", "BlockG", "BlockH", "BlockI"}) EXPECT_FALSE(Shown(gone)) << gone;
  // Taps after the game over do nothing.
  engine::testing::Pointer::TapWorld({-1.2f, 1.0f, 1.2f});
  // Gives a burst or a clear that the late tap might have started the time to become visible
  // before the checks.
  StepSeconds(1);
  EXPECT_TRUE(Shown("BlockA"));
  EXPECT_FALSE(Shown("ClearCanvas"));
}

TEST_F(IcePuzzleScene, ATapOnTheGroundHidesTheCaptionButStartsNoStallTest) {
  StepFrames(2);
  EXPECT_TRUE(Shown("ProtoCaption"));
  engine::testing::Pointer::TapWorld({0, 0, -3.5f});
  // Two seconds outlast three stall windows of 0.65 s (1.95 s), so a stall test wrongly started by
  // this tap would already have put up the game-over canvas.
  StepSeconds(2);
  EXPECT_FALSE(Shown("ProtoCaption"));
  // The tap hides the caption yet leaves this flag false: only a tap that hits a block may count
  // as the first click, or a miss on the ground would start the countdown to a loss.
  EXPECT_FALSE(Manager()->isClicked);
  EXPECT_FALSE(Manager()->isCheckingGameOver);
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_FALSE(Shown("Hammer")) << "the hammer struck once and went away";
}

TEST_F(IcePuzzleScene, EveryEdgeOfEveryBlockInViewTakesItsTap) {
  // The tray's invisible walls keep shards and pushers in; they must not stand between the camera and a block.
  struct Tap {
    const char* block;
    const char* where;
    // A unit cube reaches 0.5 from its centre, so a component of 0.5 lies on a face and one of
    // 0.45 is 0.05 inside an edge. {0, 0.5, -0.45} is thus on the top face, just short of its near
    // edge.
    engine::Vector3 offset;  // from the block's centre; blocks are unit cubes
  };
  // Nine blocks with four top edges each give 36 taps, and the three front feet make 39.
  std::vector<Tap> taps;
  for (const char* block : {"BlockA", "BlockB", "BlockC", "BlockD", "BlockE", "BlockF", "BlockG", "BlockH", "BlockI"}) {
    taps.push_back({block, "near edge of the top", {0, 0.5f, -0.45f}});
    taps.push_back({block, "far edge of the top", {0, 0.5f, 0.45f}});
    taps.push_back({block, "left edge of the top", {-0.45f, 0.5f, 0}});
    taps.push_back({block, "right edge of the top", {0.45f, 0.5f, 0}});
  }
  // The near row also shows its front faces, down to the tray.
  for (const char* block : {"BlockG", "BlockH", "BlockI"}) taps.push_back({block, "foot of the front", {0, -0.45f, -0.5f}});
  for (const Tap& tap : taps) {
    SCOPED_TRACE(std::string(tap.block) + ", " + tap.where);
    // Each tap gets a fresh scene, because an earlier burst would remove blocks or trigger
    // neighbours. gtest has already run SetUp once before the body and runs TearDown once more
    // after it, so both must bear being called again.
    SetUp();
    auto* block = Find(std::string("Blocks/") + tap.block).GetComponent<IceBlock>();
    ASSERT_NE(block, nullptr);
    engine::testing::Pointer::TapWorld(block->transform().position() + tap.offset);
    // Checked with no frame stepped in between, so the tap has to be handled by the time TapWorld
    // returns.
    EXPECT_TRUE(block->isTriggered);
    TearDown();
  }
}

TEST_F(IcePuzzleScene, TheCaptionFitsTheScreen) {
  StepFrames(1);
  auto* caption = Find("ProtoCaption/Caption").GetComponent<engine::Text>();
  ASSERT_NE(caption, nullptr);
  auto* rect = caption->gameObject().GetComponent<engine::RectTransform>();
  // The font size is in canvas units while the rect and the screen are in pixels; multiplying by
  // the root canvas scale brings the measured text into pixels as well.
  const float scale = caption->gameObject().GetComponentInParent<engine::Canvas>()->rootCanvas()->scale();
  const engine::TextLayout layout = engine::Font::Layout(caption->text, caption->fontSize * scale, 1);
  const engine::Rect r = rect->GetScreenRect();
  // The text is taken as centred in its rect, so it reaches half its width to either side of this
  // point. With the middle at 360 and a width of 600 it would span 60 to 660.
  const float middle = r.x + r.width / 2;
  EXPECT_GE(middle - layout.width / 2, 0);
  EXPECT_LE(middle + layout.width / 2, static_cast<float>(engine::Screen::width()));
  EXPECT_LE(layout.width, r.width) << "the label stays inside its own frame";
}

TEST_F(IcePuzzleScene, TheMuseumPutsTheFossilOnShowAndCountsTo20) {
  Play("replays/icepuzzle_museum.json");
  ASSERT_TRUE(StepUntil([] { return Shown("Museum"); }, 20));
  EXPECT_FALSE(Shown("ClearCanvas"));
  ASSERT_TRUE(StepUntil([] { return Shown("TapText"); }, 3));
  ASSERT_TRUE(StepUntil([] { return Shown("RetryButton"); }, 20));
  // The tap falls at 7.5 s on the replay's clock, so the button is due at 10.8 s.
  EXPECT_NEAR(engine::Time::time(), 7.5f + 3.3f, 0.05f) << "the button shows 3.3 s after the tap";
  // The button appears half a second before the count ends, so the final text can only be read
  // after this wait.
  StepSeconds(1);
  EXPECT_EQ(Find("Museum/Counter").GetComponent<engine::TextMesh>()->text, "20%");
  EXPECT_FALSE(Shown("ShadowBone"));
  engine::testing::Pointer::Tap({360, 210});  // Retry
  StepFrames(2);
  EXPECT_FALSE(Shown("Museum"));
  EXPECT_TRUE(Shown("BlockA"));
}

TEST_F(IcePuzzleScene, RetryWhileTheMuseumStillCountsEndsTheCountWithItsScene) {
  Play("replays/icepuzzle_museum.json");
  ASSERT_TRUE(StepUntil([] { return Shown("RetryButton"); }, 20));
  engine::testing::Pointer::Tap({360, 210});  // Retry, half a second before the count is done
  // Runs past the moment the old count would have finished. If it outlived its scene, it would
  // write to the new counter or log an error, and the two checks below look for just that.
  StepSeconds(1);
  EXPECT_TRUE(Shown("BlockA"));
  EXPECT_EQ(Find("Museum/Counter").GetComponent<engine::TextMesh>()->text, "0%");
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(IcePuzzleScene, NextOnTheGameOverScreenBoosAndShowsItsCanvasAfter2point5Seconds) {
  Play("replays/icepuzzle_gameover.json");
  ASSERT_TRUE(StepUntil([] { return Shown("GameOverCanvas"); }, 20));
  engine::testing::Pointer::Tap({360, 380});  // Next
  ASSERT_TRUE(StepUntil([] { return Shown("Museum1"); }, 1));
  // Taken on the frame Museum1 appears, so the 2.5 s are measured from the opening and not from
  // the tap on Next.
  const float opened = engine::Time::time();
  ASSERT_TRUE(StepUntil([] { return Shown("uiCanvas"); }, 5));
  EXPECT_NEAR(engine::Time::time() - opened, 2.5f, 0.05f);
  EXPECT_FALSE(Shown("GameOverCanvas"));
  engine::testing::Pointer::Tap({360, 210});  // Retry
  StepFrames(2);
  EXPECT_FALSE(Shown("Museum1"));
  EXPECT_TRUE(Shown("ProtoCaption"));
}

}  // namespace
}  // namespace ice_puzzle
