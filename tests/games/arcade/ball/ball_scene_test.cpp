// The BALL scene as shipped, played by its replay: each block broken in turn by hopping on it, pieces collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"
#include "games/arcade/ball/ball_destroyable_object.h"
#include "games/arcade/ball/ball_player_controller.h"
#include "tests/games/arcade/common/play_area.h"

namespace ball_test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Loads the whole scene before each test, then leaves it alone, steers it with a recorded or held
// pointer, or damages the blocks directly. After stepping frames, the tests read the state of the
// ball, blocks, pieces and log. Objects are found by name, Block1 to Block5 with their children
// Label and Broken, so the scene must keep those names. Two tests load the scene again inside a
// loop, so that no case inherits what the one before it moved or broke.
class BallSceneTest : public engine::testing::SceneFixture {
 protected:
  // A fatal assertion here makes gtest skip the test body, so no test runs with a null ball.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    LoadScene("BALL");
    ball = Find("Ball").GetComponent<ball::BallPlayerController>();
    ASSERT_NE(ball, nullptr);
  }
  // Each bool adds 0 or 1, so the result runs from 0 to 5.
  int Broken() {
    int n = 0;
    for (int i = 1; i <= 5; ++i)
      n += Find("Block" + std::to_string(i)).GetComponent<ball::BallDestroyableObject>()->IsBroken();
    return n;
  }
  ball::BallPlayerController* ball = nullptr;
};

TEST_F(BallSceneTest, TheBallStartsWithThreeFollowersAndFiveWholeBlocks) {
  float top = 0;
  // Keeps the highest of 120 frames, since a single frame may catch the ball low in its hop.
  for (int i = 0; i < 120; ++i) {
    StepFrames(1);
    top = std::max(top, ball->transform().position().y);
  }
  EXPECT_EQ(ball->balls.size(), 3u);
  EXPECT_EQ(ball->playerPositions.size(), 91u);
  EXPECT_EQ(ball->transform().localScale().x, 2.75f);  // its height squashes at every landing
  EXPECT_EQ(Broken(), 0);
  EXPECT_EQ(Find("Block1/Label").GetComponent<engine::TextMesh>()->text, "10");
  EXPECT_GT(top, 2);  // it hops by itself
}

TEST_F(BallSceneTest, TheReplayBreaksEveryBlockAndCollectsItsPieces) {
  std::string error;
  ASSERT_TRUE(engine::Input::LoadReplayFile(engine::AssetDatabase::contentRoot() + "/replays/ball_play.json", error))
      << error;
  // The two checks that follow name Block1, so they rely on the replay breaking that block first.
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

/// Whether a point lies inside the fenced yard and above its ground.
bool InYard(Vector3 p) { return std::fabs(p.x) < 16 && p.z > -21 && p.z < 27 && p.y > 0 && p.y < 25; }

TEST_F(BallSceneTest, ADragHeldTowardEachFenceKeepsTheBallInTheYard) {
  for (Vector2 toward : arcade_test::kTowardEdges) {
    SCOPED_TRACE(testing::Message() << toward.x << ", " << toward.y);
    LoadScene("BALL");
    // The pointer found earlier belongs to the scene just replaced, so it is looked up again
    // before the lambda reads it.
    ball = Find("Ball").GetComponent<ball::BallPlayerController>();
    // The hold ends at the first frame outside, so the message prints where the ball left the
    // yard.
    EXPECT_TRUE(arcade_test::HoldDragKeeps(toward, 600, [&] { return InYard(ball->transform().position()); }))
        << ball->transform().position().ToString();
  }
}

TEST_F(BallSceneTest, EveryPieceOfABrokenBlockStaysInTheYard) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    LoadScene("BALL");
    // Seeded after the load, so random draws made while loading cannot change the sequence the
    // pieces get.
    engine::Random::InitState(seed);
    StepFrames(1);
    for (int i = 1; i <= 5; ++i)
      Find("Block" + std::to_string(i)).GetComponent<ball::BallDestroyableObject>()->TakeDamage(10);
    StepSeconds(4);
    int pieces = 0;
    for (const char* tag : {"Can", "Money"})
      for (engine::GameObject* piece : engine::GameObject::FindGameObjectsWithTag(tag)) {
        ++pieces;
        EXPECT_TRUE(InYard(piece->transform().position())) << piece->transform().position().ToString();
      }
    // Five blocks give 25 pieces, 5 per block on average; without this count the loop would also
    // pass with no pieces found.
    EXPECT_EQ(pieces, 25);
  }
}

}  // namespace
}  // namespace ball_test
