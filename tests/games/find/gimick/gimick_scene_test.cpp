// The Gimick room as shipped: its replays hop into the tree, the TV, the fan and the lamp; the room holds the
// character however fast the buttons are tapped; and each gadget plays its sequence from the moment the character
// (or, for the lamp, the stage) enters its trigger.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/rigidbody.h"
#include "games/find/gimick/gadgets.h"
#include "kit/game_manager.h"
#include "tests/games/find/common/find_scene.h"

namespace gimick_test {
namespace {

using engine::Vector2;
using engine::Vector3;

class GimickScene : public find_test::FindScene {
 protected:
  GimickScene() : FindScene("Gimick") {}
  void SetUp() override {
    FindScene::SetUp();
    santa = Find("Santa").GetComponent<engine::Rigidbody>();
    game = Find("GameManager").GetComponent<kit::GameManager>();
    ASSERT_NE(santa, nullptr);
    ASSERT_NE(game, nullptr);
    StepSeconds(0.5);
  }
  /// Puts the character at `p`, at rest.
  void Place(Vector3 p) {
    santa->set_position(p);
    santa->set_velocity(Vector3::zero());
  }
  /// Game seconds from now until `what` is active (or -1 within `limit`).
  float SecondsUntil(const std::string& what, double limit = 6) {
    const float start = engine::Time::time();
    if (!StepUntil([&] { return Shown(what); }, limit)) return -1;
    return engine::Time::time() - start;
  }

  engine::Rigidbody* santa = nullptr;
  kit::GameManager* game = nullptr;
};

constexpr float kFrame = 1.f / 60;

TEST_F(GimickScene, TheClearReplayHopsOverTheSwitchThroughTheDoorToTheTree) {
  Play("replays/gimick_clear.json");
  ASSERT_TRUE(StepUntil([] { return Shown("ClearCanvas"); }, 20));
  EXPECT_FALSE(Shown("Door"));
  EXPECT_TRUE(Shown("Tree/PresentTree"));
  EXPECT_FALSE(Shown("Santa/PresentSanta"));
  EXPECT_TRUE(Shown("Tree/Emoji"));
  EXPECT_FALSE(Shown("GameOverCanvas"));
  EXPECT_EQ(game->gameState, kit::GameState::LEVELCOMPLETE);
}

TEST_F(GimickScene, TheGameOverReplayHopsIntoTheTv) {
  Play("replays/gimick_gameover.json");
  ASSERT_TRUE(StepUntil([] { return Shown("GameOverCanvas"); }, 20));
  EXPECT_TRUE(Shown("TV/Noise"));
  EXPECT_FALSE(Shown("TV/Monitor"));
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_EQ(game->gameState, kit::GameState::GAMEOVER);
}

TEST_F(GimickScene, TheFanAndTheLampAreReachedByHopping) {
  struct Case {
    const char* replay;
    const char* until;    // what the replay reaches
    const char* gadget;   // the gadget's own effect, shown on the way
    kit::GameState state;
  };
  const Case cases[] = {
      {"replays/gimick_fan.json", "Fan/StunEffect", "Fan/HitEffect", kit::GameState::GAME},
      {"replays/gimick_lamp.json", "GameOverCanvas", "Lamp/Effect", kit::GameState::GAMEOVER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replay);
    SetUp();
    Play(c.replay);
    ASSERT_TRUE(StepUntil([&] { return Shown(c.until); }, 20));
    EXPECT_TRUE(Shown(c.gadget));
    EXPECT_EQ(game->gameState, c.state);
    for (const char* other : {"TV/HitEffect", "Tree/PresentTree"}) EXPECT_FALSE(Shown(other)) << other;
    TearDown();
  }
}

TEST_F(GimickScene, FastAlternatingTapsKeepSantaInTheRoom) {
  // The pushes of quick taps on both buttons add up; the ceiling and the walls hold him.
  const Vector3 low{-7.9f, 0.3f, -0.1f}, high{5.3f, 8.f, 0.1f};
  auto inRoom = [&](Vector3 p) {
    return p.x > low.x && p.y > low.y && p.z > low.z && p.x < high.x && p.y < high.y && p.z < high.z;
  };
  for (int i = 0; i < 150; ++i) {
    engine::testing::Pointer::Tap(i % 2 ? Vector2{540, 150} : Vector2{180, 150});
    const Vector3 p = santa->transform().position();
    ASSERT_TRUE(inRoom(p)) << "tap " << i << ": Santa at " << p.x << ", " << p.y;
  }
  EXPECT_GT(santa->transform().position().y, 6) << "pinned under the ceiling";
  ASSERT_TRUE(StepUntil([&] { return santa->transform().position().y < 0.7f; }, 5)) << "he comes down again";
}

TEST_F(GimickScene, EachGadgetEndsOrGoesOnAtItsTimeFromTheEntry) {
  struct Case {
    const char* name;
    Vector3 at;            // where the character is put
    const char* entered;   // what the first step of the sequence shows
    const char* outcome;   // what shows at the end
    float seconds;         // from the entry to the outcome
  };
  const Case cases[] = {
      {"goal", {4.0f, 1.0f, 0}, "Tree/PresentTree", "ClearCanvas", 1.9f},
      {"tv", {-6.9f, 0.8f, 0}, "TV/HitEffect", "GameOverCanvas", 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Place(c.at);
    ASSERT_TRUE(StepUntil([&] { return Shown(c.entered); }, 1));
    EXPECT_NEAR(SecondsUntil(c.outcome), c.seconds, kFrame + 1e-4f);
    TearDown();
  }
}

TEST_F(GimickScene, TheTvSequencePlaysOnAfterTheCharacterLeft) {
  Place({-6.9f, 0.8f, 0});
  ASSERT_TRUE(StepUntil([] { return Shown("TV/HitEffect"); }, 1));
  Place({-4.3f, 0.56f, 0});
  EXPECT_NEAR(SecondsUntil("GameOverCanvas"), 2.5f, kFrame + 1e-4f);
}

TEST_F(GimickScene, TheSwitchOpensTheDoorAndThePlayGoesOn) {
  Place({-2.6f, 0.56f, 0});
  ASSERT_TRUE(StepUntil([] { return Shown("Switch/StepEffect"); }, 1));
  const float start = engine::Time::time();
  ASSERT_TRUE(StepUntil([] { return !Shown("Door"); }, 2));
  EXPECT_NEAR(engine::Time::time() - start, 0.7f, kFrame + 1e-4f);
  StepSeconds(2);
  EXPECT_EQ(game->gameState, kit::GameState::GAME);
}

TEST_F(GimickScene, TheFanKnocksTheCharacterOutWithoutAnEnd) {
  Place({-0.6f, 5.4f, 0});
  ASSERT_TRUE(StepUntil([] { return Shown("Fan/StunEffect"); }, 1));
  santa->useGravity = false;  // the slide is a tween of the position; without the fall it ends where it goes
  santa->set_velocity(Vector3::zero());
  StepSeconds(1);
  EXPECT_LT(Vector3::Distance(santa->transform().position(), gimick::PlayerFlip::kKnockOutPoint), 0.05f);
  StepSeconds(3);
  EXPECT_EQ(game->gameState, kit::GameState::GAME);
  EXPECT_FALSE(Shown("GameOverCanvas"));
}

TEST_F(GimickScene, TheLampThatFallsOffItsShelfLosesTheGame) {
  // Standing on its shelf, its shade meets nothing.
  StepSeconds(1);
  EXPECT_FALSE(Shown("Lamp/Effect"));
  auto* lamp = Find("Lamp").GetComponent<engine::Rigidbody>();
  // Knocked off its shelf, tumbling.
  lamp->AddForce({-4, 2, 0}, engine::ForceMode::VelocityChange);
  lamp->AddTorque({0, 0, 8}, engine::ForceMode::VelocityChange);
  ASSERT_TRUE(StepUntil([] { return Shown("Lamp/Effect"); }, 4));
  EXPECT_NEAR(SecondsUntil("GameOverCanvas"), 2.3f, kFrame + 1e-4f);
}

}  // namespace
}  // namespace gimick_test
