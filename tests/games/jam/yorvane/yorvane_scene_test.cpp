// The shipped Yorvane scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "engine/testing/scene_lookup.h"
#include "engine/ui/canvas_group.h"
#include "games/jam/yorvane/collect_object.h"
#include "games/jam/yorvane/rescue_character.h"
#include "games/jam/yorvane/ufo_game_manager.h"
#include "games/jam/yorvane/ufo_player_controller.h"
#include "tests/support/replay_scene.h"

namespace yorvane::testing {
namespace {

// Drives the scene to one of its two end screens with a recorded input file, then reads the live
// objects and the log to see how the game got there. SetUp loads the scene anew for every test; a
// test calls Play and then StepUntil, which must see the wanted canvas before its limit runs out.
// The checks on walker, UFO and boxes come after that wait, because they describe the state the
// end screen leaves behind.
class YorvaneScene : public test_support::ReplayScene {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene("Yorvane");
  }
  // Joins the log into one text for a failed wait's message. Lines holding the near-box notice are
  // dropped, so the remaining events stay readable.
  std::string Story() const {
    std::string out;
    for (const auto& line : log.lines())
      if (line.text.find("まだBoxが近く") == std::string::npos) out += line.text + "\n";
    return out;
  }
};

TEST_F(YorvaneScene, TheClearReplayBurstsBothBoxesAndTheWalkerReachesTheGoal) {
  Play("replays/yorvane_clear.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 60)) << Story();
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_TRUE(log.Contains("Type1が3個マッチしました！"));
  EXPECT_TRUE(log.Contains("Type2が3個マッチしました！"));
  EXPECT_TRUE(log.Contains("DestroyBox登録解除: タイプType2のボックスが全て解除されました。"));
  EXPECT_FALSE(engine::testing::FindSceneObject("BoxRed")) << "the red box burst";
  EXPECT_FALSE(engine::testing::FindSceneObject("BoxBlue")) << "the blue box burst";
  auto* walker = engine::FindObjectOfType<RescueCharacter>();
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->IsGameClear());
  EXPECT_FALSE(walker->IsGameOver());
  auto* ufo = engine::FindObjectOfType<UFOPlayerController>();
  ASSERT_NE(ufo, nullptr);
  EXPECT_TRUE(ufo->IsBlocked());
}

TEST_F(YorvaneScene, TheGameOverReplayTakesOnlyTheYellowsAndTheGimmickCatchesThePanickingWalker) {
  Play("replays/yorvane_gameover.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 60)) << Story();
  EXPECT_FALSE(Shown("ClearCanvas"));
  auto* manager = engine::FindObjectOfType<UFOGameManager>();
  ASSERT_NE(manager, nullptr);
  // Two items of one type stay in their spots: the clear replay's log shows a match at three, so a
  // pair of Type4 bursts nothing. The null checks below must come first, because itemType is read
  // through the pointers.
  EXPECT_EQ(manager->GetCollectedItemCount(), 2);
  ASSERT_NE(manager->SpotItem(0), nullptr);
  ASSERT_NE(manager->SpotItem(1), nullptr);
  EXPECT_EQ(manager->SpotItem(0)->itemType, ItemType::Type4);
  EXPECT_EQ(manager->SpotItem(1)->itemType, ItemType::Type4);
  EXPECT_TRUE(engine::testing::FindSceneObject("BoxRed")) << "the red box still stands";
  auto* walker = engine::FindObjectOfType<RescueCharacter>();
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->IsGameOver());
  EXPECT_TRUE(walker->IsNearBox()) << "downed while panicking before the red box";
  // The lane runs towards larger x, so a smaller x than the box means the walker never got past
  // it.
  EXPECT_LT(walker->transform().position().x, Find("BoxRed").transform().position().x);
  EXPECT_TRUE(log.Contains("<color=cyan>[RescueCharacter]</color> OverlapSphereで障害物を検出: DeathGimmick"));
}

TEST_F(YorvaneScene, RetryOnTheGameOverScreenStartsTheGameAgain) {
  Play("replays/yorvane_gameover.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 60)) << Story();
  // The tap is given in screen coordinates, so it depends on the button's place in the layout.
  engine::testing::Pointer::Tap({360, 100});  // the Retry button
  StepFrames(2);
  EXPECT_FALSE(Shown("GameOverCanvas"));
  // Looked up only after the restart, so the flags and position read here are those of the walker
  // now in the scene.
  auto* walker = engine::FindObjectOfType<RescueCharacter>();
  ASSERT_NE(walker, nullptr);
  EXPECT_FALSE(walker->IsGameOver());
  EXPECT_LT(walker->transform().position().x, -4.5f) << "back at the start of the lane";
  auto* ufo = engine::FindObjectOfType<UFOPlayerController>();
  ASSERT_NE(ufo, nullptr);
  EXPECT_FALSE(ufo->IsBlocked());
}

TEST_F(YorvaneScene, EachEndScreenFadesInWholeOverHalfASecond) {
  struct Case {
    const char* replay;
    std::string canvas;
  };
  for (const Case& c :
       {Case{"replays/yorvane_gameover.json", "GameOverCanvas"}, Case{"replays/yorvane_clear.json", "ClearCanvas"}}) {
    // Loads again for each case, so the clear replay does not start from the game-over state of
    // the case before it.
    LoadScene("Yorvane");
    Play(c.replay);
    ASSERT_TRUE(StepUntil([&] { return Shown(c.canvas); }, 60)) << c.canvas;
    // Reads the opacity of one part by its path below the canvas. The parts checked lie at
    // different depths, so a fade that missed nested text would show.
    const auto alpha = [&](const std::string& part) {
      return engine::CanvasGroupState::Of(Find(c.canvas + "/" + part)).alpha;
    };
    for (const char* part : {"Shade", "Content/Banner/Title", "Content/RetryButton/Label"})
      EXPECT_LT(alpha(part), 0.1f) << c.canvas << " " << part << ": faint as it turns active";
    // The halfway bounds are wide, so they hold for more than one fade curve. The next wait brings
    // the total to 0.55 s, just past the half second, where alpha must be exactly 1.
    StepSeconds(0.25);
    EXPECT_GT(alpha("Content/Banner"), 0.2f) << c.canvas << ": halfway";
    EXPECT_LT(alpha("Content/Banner"), 0.95f) << c.canvas << ": halfway";
    StepSeconds(0.3);
    for (const char* part : {"Shade", "Content/Banner/Title", "Content/RetryButton/Label"})
      EXPECT_FLOAT_EQ(alpha(part), 1) << c.canvas << " " << part;
  }
}

}  // namespace
}  // namespace yorvane::testing
