// The BALL scene as shipped, played by its replay: each block broken in turn by hopping on it, pieces collected.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "games/arcade/ball/ball_destroyable_object.h"
#include "games/arcade/ball/ball_player_controller.h"

namespace ball_test {
namespace {

class BallSceneTest : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene("BALL");
    ball = Find("Ball").GetComponent<ball::BallPlayerController>();
    ASSERT_NE(ball, nullptr);
  }
  int Broken() {
    int n = 0;
    for (int i = 1; i <= 5; ++i)
      n += Find("Block" + std::to_string(i)).GetComponent<ball::BallDestroyableObject>()->IsBroken();
    return n;
  }
  ball::BallPlayerController* ball = nullptr;
};

TEST_F(BallSceneTest, TheBallStartsWithThreeFollowersAndFiveWholeBlocks) {
  StepSeconds(2);
  EXPECT_EQ(ball->balls.size(), 3u);
  EXPECT_EQ(ball->playerPositions.size(), 91u);
  EXPECT_EQ(ball->transform().localScale().x, 2.75f);  // its height squashes at every landing
  EXPECT_EQ(Broken(), 0);
  EXPECT_EQ(Find("Block1/Label").GetComponent<engine::TextMesh>()->text, "10");
  EXPECT_GT(ball->transform().position().y, 2);  // it hops by itself
}

TEST_F(BallSceneTest, TheReplayBreaksEveryBlockAndCollectsItsPieces) {
  std::string error;
  ASSERT_TRUE(engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/ball_play.json", error))
      << error;
  ASSERT_TRUE(StepUntil([&] { return Broken() >= 1; }, 20));
  EXPECT_TRUE(Find("Block1/Broken").activeSelf());
  EXPECT_EQ(Find("Block1/Label").GetComponent<engine::TextMesh>()->text, "");
  StepSeconds(90);
  EXPECT_EQ(Broken(), 5);
  EXPECT_GE(ball->itemStack.size() + ball->moneyStack.size(), 8u);
  EXPECT_GE(ball->itemStack.size(), 4u);   // cans from the odd blocks
  EXPECT_GE(ball->moneyStack.size(), 4u);  // money from the even ones
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace ball_test
