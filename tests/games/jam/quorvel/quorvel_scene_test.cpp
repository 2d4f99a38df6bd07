// The shipped Quorvel scene, played by its replay files as a player would, to its clear and game-over screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/testing/pointer.h"
#include "tests/support/replay_scene.h"
#include "engine/testing/scene_lookup.h"
#include "games/jam/quorvel/quorvel_manager.h"
#include "games/jam/quorvel/toilet_paper_roll.h"

namespace quorvel::testing {
namespace {

// Plays recorded input on the shipped scene and steps the clock until an end screen shows, with 60
// s as the limit. Set-up prepares the world, mutes the audio and then loads the scene, so nothing
// sounds during the load. When a wait runs out, the filtered log is printed with the failure. The
// retry test goes through both endings in turn, one scene each.
class QuorvelScene : public test_support::ReplayScene {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene("Quorvel");
  }
  /// The game's story without the colour-pass trace, for a failed run.
  std::string Story() const {
    std::string out;
    bool inPass = false;
    for (const auto& line : log.lines()) {
      // The opening line is tested before the append and the closing line after it, so both marker
      // lines are left out too. The lines A, START, x, END, B give A and B.
      if (line.text == "=== START COLOR MATCH CHECK ===" || line.text == "Current processing spots:") inPass = true;
      if (!inPass) out += line.text + "\n";
      if (line.text == "=== END COLOR MATCH CHECK ===") inPass = false;
    }
    return out;
  }
};

TEST_F(QuorvelScene, TheClearReplayServesEveryCharacterAndShowsTheClearScreen) {
  Play("replays/quorvel_clear.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 60)) << Story();
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_FALSE(Shown("FingerUI"));
  EXPECT_TRUE(log.Contains("[RollA2] Overlap detected after normal roll animation, resetting roll"))
      << "the replay bumps a roll that another lies on";
  auto* manager = engine::FindObjectOfType<QuorvelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->ActiveCharacters().empty());
  EXPECT_TRUE(manager->WaitingCharacters().empty());
}

TEST_F(QuorvelScene, TheGameOverReplayFillsTheBarWithUselessPapersAndShowsTheGameOverScreen) {
  Play("replays/quorvel_gameover.json");
  ASSERT_TRUE(StepUntil([&] { return Shown("GameOverCanvas"); }, 60)) << Story();
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_TRUE(log.Contains("[RollA3] Overlap detected after normal roll animation, resetting roll"));
  auto* manager = engine::FindObjectOfType<QuorvelManager>();
  ASSERT_NE(manager, nullptr);
  // All three seated characters are still there, so the bar was lost to papers that nobody wanted.
  EXPECT_EQ(manager->ActiveCharacters().size(), 3u) << "nobody was served";
}

TEST_F(QuorvelScene, RetryOnEitherEndScreenStartsTheGameAgain) {
  for (const char* end : {"ClearCanvas", "GameOverCanvas"}) {
    SCOPED_TRACE(end);
    SetUp();
    // Wrapping one side in std::string compares the text; two plain char pointers would compare
    // addresses.
    Play(std::string("replays/quorvel_") + (end == std::string("ClearCanvas") ? "clear" : "gameover") + ".json");
    ASSERT_TRUE(StepUntil([&] { return Shown(end); }, 60)) << Story();
    engine::testing::Pointer::Tap({360, 180});  // the Retry button
    StepFrames(2);
    EXPECT_FALSE(Shown(end));
    // Looked up after the tap, so that it is the manager of the restarted game.
    auto* manager = engine::FindObjectOfType<QuorvelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->ActiveCharacters().size(), 3u) << "a fresh line of characters";
    TearDown();
  }
}

}  // namespace
}  // namespace quorvel::testing
