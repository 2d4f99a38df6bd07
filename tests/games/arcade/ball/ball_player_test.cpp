// The BALL player: the position history and the follower trail, hops from rest, block landings, releasing
// followers, and the game speed after a vehicle hit.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/games/arcade/ball/ball_rig.h"

namespace ball_test {
namespace {

class BallPlayerTest : public BallTest {
 protected:
  void SetUp() override {
    BallTest::SetUp();
    MainCamera();
    Floor();
  }
};

TEST_F(BallPlayerTest, ThreeFollowersTrailThePathThirtySixtyAndNinetyFramesBack) {
  BallPlayerController* ball = Ball({0, 0, 0}, 3, /*gravity=*/false);
  EXPECT_EQ(ball->FollowFrames(), 30);
  ball->rb->set_velocity({4, 0, 0});  // gliding along x, no hops (its height is held)
  StepFrames(200);
  ASSERT_EQ(ball->playerPositions.size(), 91u);
  EXPECT_EQ(ball->playerPositions.back(), ball->transform().position());
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const Vector3 target = ball->playerPositions[90 - 30 * k];
    const Vector3 at = ball->balls[k - 1]->transform().position();
    // Halving the gap each frame, a follower settles about one frame's move (one or two steps) behind its target,
    // far nearer to it than to the path 30 frames (3 units) either side.
    EXPECT_NEAR(at.x, target.x, 0.2f);
    EXPECT_LT(at.x, target.x);
  }
  EXPECT_LT(ball->balls[2]->transform().position().x, ball->balls[1]->transform().position().x);
}

TEST_F(BallPlayerTest, HoldingStillOnTheAnchorHopsStraightUp) {
  BallPlayerController* ball = Ball({1, 0, 2});
  engine::Input::FeedPointerDown({300, 300});  // held without moving: the ball hops from rest
  StepFrames(1);
  ASSERT_TRUE(StepUntil([&] { return ball->rb->velocity().y > 1; }, 1));
  EXPECT_EQ(ball->rb->velocity().x, 0);
  EXPECT_EQ(ball->rb->velocity().z, 0);
  EXPECT_NEAR(ball->transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(ball->transform().position().z, 2, 1e-4f);
  float top = 0;
  StepUntil(
      [&] {
        top = std::max(top, ball->transform().position().y);
        return ball->rb->velocity().y < 0;
      },
      3);
  EXPECT_NEAR(top - 1.375f, 10.f * 10 / (2 * 9.81f), 0.4f);  // v^2 / 2g
}

TEST_F(BallPlayerTest, ASecondBlockLandingHopsOnlyWhenAlmostStill) {
  BallPlayerController* ball = Ball({0, 0, 0});
  BallDestroyableObject* block = Block({0, 0, 6});
  const auto landing = ContactWith(block->gameObject());
  struct Step {
    float vy;
    float after;
  };
  const Step steps[] = {{-3, 10}, {-3, -3}, {-0.05f, 10}};  // first landing; too fast; almost still
  for (const Step& s : steps) {
    ball->rb->set_velocity({2, s.vy, 0});
    ball->OnCollisionEnter(landing);
    EXPECT_EQ(ball->rb->velocity().y, s.after);
    EXPECT_EQ(ball->rb->velocity().x, 2);  // the horizontal speed is kept
    StepSeconds(0.1);
  }
  EXPECT_TRUE(ball->hasBounced);
  EXPECT_EQ(block->hitPoint, 7);  // every landing hurts it
}

TEST_F(BallPlayerTest, ActivateBallReleasesOnlyAnInactiveFollowerOfTheList) {
  BallPlayerController* ball = Ball({0, 0, 0}, 2, false);
  ball->ballPrefabs.insert(ball->ballPrefabs.begin() + 1, engine::Ref<GameObject>());
  ball->Start();  // the list is read again with an empty entry in it
  EXPECT_TRUE(log.Contains(BallPlayerController::kMissingBall));
  ASSERT_EQ(ball->balls.size(), 2u);
  GameObject* second = ball->balls[1].get();
  second->SetActive(false);
  ball->ActivateBall(5);
  ball->ActivateBall(-1);
  EXPECT_FALSE(second->activeSelf());
  ball->ActivateBall(1);
  EXPECT_TRUE(second->activeSelf());
  StepFrames(1);
  EXPECT_GT(second->GetComponent<engine::Rigidbody>()->velocity().y, 5);  // sent up by bouncePower
}

TEST_F(BallPlayerTest, AVehicleHitSlowsTheGameAndRestoresOneAndAHalf) {
  BallPlayerController* ball = Ball({0, 0, 0}, 0, false);
  EXPECT_EQ(engine::Time::timeScale(), 1.5f);
  GameObject* bus = Body("Bus", "Bus", {0, 1, 3});
  ball->OnCollisionEnter(ContactWith(*bus));
  EXPECT_EQ(engine::Time::timeScale(), 0.1f);
  StepSeconds(0.6);
  EXPECT_EQ(engine::Time::timeScale(), 1.5f);
}

}  // namespace
}  // namespace ball_test
