// The shipped river and lost-and-found scenes, played by their replays: the river cleaned, both pads paid and the
// treasure made; the four lost objects found after a wrong tap.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "engine/testing/scene_lookup.h"
#include "games/arcade/gorvandel/lost_and_found.h"
#include "games/arcade/gorvandel/object_unlock.h"
#include "games/arcade/gorvandel/river_player_controller.h"
#include "games/arcade/gorvandel/water_script.h"
#include "tests/games/arcade/common/play_area.h"

namespace gorvandel_test {
namespace {

// Each test loads a scene by name, starts a recorded input file if it needs one, then steps the
// engine and reads object state, component fields and the log. StepUntil gives up after its limit
// in seconds, so a replay that stalls fails at the milestone it missed. Checks placed right after
// a wait describe that very moment, so their order among the steps matters.
class SceneTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Mutes the output only: plays are still recorded in AudioLog, which the last test counts.
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
  }
  // A replay that can't be loaded fails the test with the loader's message, but ASSERT_TRUE
  // returns from this helper alone; the calling test carries on.
  void Play(const std::string& replay) {
    std::string error;
    ASSERT_TRUE(engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/" + replay, error))
        << error;
  }
  // Find yields a reference, so an object that may not exist is asked for here, by null check.
  static bool Present(const std::string& name) { return engine::testing::FindSceneObject(name) != nullptr; }
  // Stricter than its name: a line at any level but Info fails. Called last, so it covers the
  // whole run.
  void ExpectNoErrors() {
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
  }
};

TEST_F(SceneTest, TheRiverStartsDirtyWithTheFirstPadLocked) {
  LoadScene("Gorvandel");
  StepSeconds(1);
  EXPECT_TRUE(log.Contains("Total Garbage Count: 6"));
  EXPECT_EQ(Find("Pad1").GetComponent<gorvandel::ObjectUnlock>()->unlockText->text, "10");
  EXPECT_FALSE(Find("Pier").activeSelf());
  EXPECT_FALSE(Find("Pad2").activeSelf());
  EXPECT_TRUE(Find("Barrier").activeSelf());
  ExpectNoErrors();
}

TEST_F(SceneTest, TheRiverReplayCleansTheRiverAndOpensThePierAndThePark) {
  LoadScene("Gorvandel");
  auto* river = Find("Player").GetComponent<gorvandel::RiverPlayerController>();
  auto* water = Find("River").GetComponent<gorvandel::WaterScript>();
  Play("gorvandel_play.json");
  ASSERT_TRUE(StepUntil([&] { return Find("Pier").activeSelf(); }, 30));
  EXPECT_FALSE(Find("Barrier").activeSelf());
  // Still the starting 6: the pier opens before any garbage has left the river.
  EXPECT_EQ(water->currentGarbageCount, 6);
  ASSERT_TRUE(StepUntil([&] { return Find("Park").activeSelf(); }, 90));
  EXPECT_EQ(water->currentGarbageCount, 0);
  EXPECT_TRUE(Present("Treasure(Clone)"));
  EXPECT_TRUE(log.Contains("All Garbage removed. Treasure revealed."));
  // Counted rather than looked up, so a second boarding or unloading would fail too.
  EXPECT_EQ(log.Count("GarbagePrefab generated."), 1);
  EXPECT_EQ(log.Count("Player boarded the boat."), 1);
  EXPECT_EQ(log.Count("Boat touched the ground. Unloading the player."), 1);
  // The wait above ends as soon as the park is active; the pads and stacks get one more second to
  // settle.
  StepSeconds(1);
  EXPECT_FALSE(Find("Pad1").activeSelf());
  EXPECT_FALSE(Find("Pad2").activeSelf());
  EXPECT_FALSE(river->isOnBoat);
  EXPECT_TRUE(river->itemStack.empty());
  EXPECT_TRUE(river->moneyStack.empty());  // 10 into the pier, 6 into the park
  ExpectNoErrors();
}

TEST_F(SceneTest, TheLostAndFoundReplayFindsAllFour) {
  LoadScene("LostAndFound");
  auto* game = Find("LostAndFound").GetComponent<gorvandel::LostAndFound>();
  Play("lostandfound_play.json");
  ASSERT_TRUE(StepUntil([&] { return Find("Cross/CrossMark").activeSelf(); }, 2));  // the tap on the ground
  // Character 2 is completed last, so character 1's confetti must already be on when this wait
  // ends.
  ASSERT_TRUE(StepUntil([&] { return Find("Character2/Confetti2").activeSelf(); }, 15));
  EXPECT_TRUE(Find("Character1/Confetti1").activeSelf());
  StepSeconds(1.5);
  for (const char* name : {"Teddy", "Ball", "Cap", "Book"}) EXPECT_FALSE(Present(name)) << name;
  // Full paths, because both characters have a Check1 and a Check2.
  for (const char* mark :
       {"Character1/Checks/Check1", "Character1/Checks/Check2", "Character2/Checks/Check1", "Character2/Checks/Check2"})
    EXPECT_TRUE(Find(mark).activeSelf()) << mark;
  EXPECT_TRUE(game->character1Object1Tapped && game->character1Object2Tapped && game->character2Object1Tapped &&
              game->character2Object2Tapped);
  EXPECT_FALSE(Find("Character1/Bubble").activeSelf());
  // The same mark that the wrong tap switched on must have gone off again.
  EXPECT_FALSE(Find("Cross/CrossMark").activeSelf());
  EXPECT_EQ(engine::AudioLog::Count("set"), 1);   // the fail sound of the one wrong tap
  EXPECT_EQ(engine::AudioLog::Count("coin"), 4);  // a voice per found object
  for (const char* confetti : {"Character1/Confetti1", "Character2/Confetti2"})
    EXPECT_FALSE(arcade_test::StillShows(Find(confetti))) << confetti;  // the bursts have ended
  ExpectNoErrors();
}

}  // namespace
}  // namespace gorvandel_test
