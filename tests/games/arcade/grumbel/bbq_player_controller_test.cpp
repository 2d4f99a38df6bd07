// The Grumbel player's steering: only the lower half of the screen steers, the drag is camera-relative, and a
// release faces the last walking direction.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "games/arcade/common/hold_pose.h"
#include "games/arcade/grumbel/patty.h"
#include "tests/games/arcade/grumbel/grumbel_rig.h"

namespace grumbel_test {
namespace {

using engine::Input;
using engine::Vector2;

// Pointer events are fed in screen pixels and the resulting walk is read from the player's
// position, facing and animator state. y grows upward, so small values lie in the lower, steering
// half.
class BBQPlayerControllerTest : public GrumbelTest {
 protected:
  void SetUp() override {
    GrumbelTest::SetUp();
    Build();
    StepFrames(2);
  }
  std::string State() const { return player->playerAnimator->GetCurrentAnimatorStateInfo(0).name; }
  Vector3 Position() const { return player->transform().position(); }
};

TEST_F(BBQPlayerControllerTest, ADragInTheLowerHalfWalksAlongTheCameraAtMoveSpeed) {
  const Vector3 start = Position();
  Input::FeedPointerDown({360, 300});
  // The press gets a frame of its own, so the move that follows is read as a drag away from (360,
  // 300).
  StepFrames(1);
  Input::FeedPointerMove({560, 300});
  StepSeconds(0.5);
  const Vector3 moved = Position() - start;
  EXPECT_NEAR(moved.x, 5, 0.3f);  // 10 units a second along the camera's right (world +x)
  EXPECT_NEAR(moved.z, 0, 0.05f);
  EXPECT_EQ(State(), "Walk");
  EXPECT_TRUE(Near(player->lastDirection, {1, 0, 0}, 1e-3f));
  EXPECT_GT(player->transform().forward().x, 0.9f);

  // The finger is still down, so the drag is measured from the first press: (360, 500) - (360,
  // 300) points straight up. At 10 units a second, 0.3 s gives about 3 units, and 2.5 leaves room
  // for the turn.
  Input::FeedPointerMove({360, 500});  // up the screen is forward, world +z
  StepSeconds(0.3);
  EXPECT_GT(Position().z - start.z, 2.5f);
}

TEST_F(BBQPlayerControllerTest, APressInTheUpperHalfStartsNoDrag) {
  const Vector3 start = Position();
  const float half = static_cast<float>(engine::Screen::height() / 2);
  // One pixel above the middle, the closest a press can come to the steering half without being in
  // it.
  Input::FeedPointerDown({360, half + 1});
  StepFrames(1);
  // A sideways move of 240 pixels that would clearly steer if the press had begun a drag.
  Input::FeedPointerMove({600, half + 1});
  StepSeconds(0.3);
  EXPECT_TRUE(Near(Position(), start, 1e-3f));
  EXPECT_EQ(State(), "Idle");
}

TEST_F(BBQPlayerControllerTest, ADragIntoTheUpperHalfHoldsTheCharacterInItsWalk) {
  Input::FeedPointerDown({360, 300});
  StepFrames(1);
  Input::FeedPointerMove({560, 300});
  StepSeconds(0.2);
  Input::FeedPointerMove({560, 900});
  // The held position is read only after the player has had frames to react to the finger leaving
  // the lower half.
  StepFrames(2);
  const Vector3 held = Position();
  StepSeconds(0.3);
  EXPECT_TRUE(Near(Position(), held, 1e-3f));
  // Holding is not the same as a release: the character stands still, but its walk state goes on
  // until the finger lifts.
  EXPECT_EQ(State(), "Walk");
  // No new press is fed, so this shows that crossing the middle pauses the drag without ending it.
  Input::FeedPointerMove({560, 200});  // back below the middle: steering again
  StepSeconds(0.2);
  EXPECT_GT(Vector3::Distance(Position(), held), 0.5f);
}

TEST_F(BBQPlayerControllerTest, AReleaseStopsIdlesAndFacesTheLastDirection) {
  Input::FeedPointerDown({360, 300});
  StepFrames(1);
  Input::FeedPointerMove({360, 100});  // toward the camera, world -z
  StepSeconds(0.4);
  Input::FeedPointerUp({360, 100});
  StepFrames(2);
  const Vector3 stopped = Position();
  StepSeconds(0.3);
  EXPECT_TRUE(Near(Position(), stopped, 1e-3f));
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(player->_agent->isStopped());
  // The character was walking toward world -z, and after the release it must face almost exactly
  // that way.
  EXPECT_LT(player->transform().forward().z, -0.99f);
}

TEST_F(BBQPlayerControllerTest, WalkingIntoARawPattyCarriesItAndSoundsThePickUp) {
  // Three units ahead, within reach of the walk below, which covers up to 10 x 0.5 = 5 units.
  GameObject* patty = Body("Patty", "Patty", Position() + Vector3{0, 1, 3}, 0.3f);
  Input::FeedPointerDown({360, 300});
  StepFrames(1);
  Input::FeedPointerMove({360, 500});
  StepSeconds(0.5);
  ASSERT_EQ(player->pattyStack.size(), 1u);
  EXPECT_EQ(player->pattyStack[0].get(), patty);
  EXPECT_EQ(patty->transform().parent(), player->pattyStackPoint.get());
  EXPECT_TRUE(arcade::HoldPose::IsOn(player->playerAnimator.get()));
  EXPECT_EQ(engine::AudioLog::Count("pick"), 1);
}

}  // namespace
}  // namespace grumbel_test

namespace grumbel_test {
namespace {

TEST_F(GrumbelTest, ARawPattyWithItsOwnStackingSitsOnThePlayersStackPointOutsideTheList) {
  Build();
  StepFrames(2);
  // The player's own pick-up is for "Patty"; this one carries only the standalone stacking.
  GameObject* patty = Body("Loose", "Loose", player->transform().position() + Vector3{0, 1, 0.4f}, 0.3f);
  auto* own = patty->AddComponent<grumbel::Patty>();
  StepFrames(3);
  EXPECT_EQ(patty->transform().parent(), player->pattyStackPoint.get());
  EXPECT_TRUE(Near(patty->transform().localPosition(), {0, 0.5f, 0}));
  EXPECT_TRUE(patty->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(patty->GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(own->playerController.get(), player);
  // The patty hangs on the player's stack point but is not in its list, so code that goes through
  // `pattyStack` does not see it.
  EXPECT_TRUE(player->pattyStack.empty());
}

TEST_F(GrumbelTest, APlayerWithoutAStackPointChildLeavesThePattyWhereItIs) {
  Build();
  // The stacking looks for the stack point by its name, so a new name is enough to make it missing
  // although the player's own field still refers to it.
  player->pattyStackPoint->gameObject().set_name("Hands");
  StepFrames(2);
  GameObject* patty = Body("Loose", "Loose", player->transform().position() + Vector3{0, 1, 0.4f}, 0.3f);
  patty->AddComponent<grumbel::Patty>();
  StepFrames(3);
  EXPECT_EQ(patty->transform().parent(), nullptr);
  // Three frames pass but the message appears once, so the failed attempt is not repeated every
  // frame.
  EXPECT_EQ(log.Count(grumbel::Patty::kNoStackPoint), 1);
}

}  // namespace
}  // namespace grumbel_test
