// The shipped Puzzle scene: its clear replay packs the table, and the table's counter and the objects' tap, drag and
// glide back play on the real scene.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/input/testing/pointer.h"
#include "engine/render/text_mesh.h"
#include "games/find/puzzle/grabber.h"
#include "games/find/puzzle/process.h"
#include "tests/games/find/common/find_scene.h"

namespace puzzle {
namespace {

using engine::Vector3;

class PuzzleScene : public find_test::FindScene {
 protected:
  PuzzleScene() : FindScene("Puzzle") {}
  // Reads the text on display, which counts up and so lags behind lastPercentComplete.
  std::string Label() { return Find("PercentLabel").GetComponent<engine::TextMesh>()->text; }
  Process* Table() { return Find("Table").GetComponent<Process>(); }
  // Leaves the pointer pressed, so the caller can go on to drag and must release it.
  void Hold(Vector3 world, double seconds) {
    engine::testing::Pointer::PressWorld(world);
    StepSeconds(seconds);
  }
};

TEST_F(PuzzleScene, TheClearReplayPacksTheTableAndTheClearShowsAtTheFrameTheCountReaches100) {
  EXPECT_EQ(Label(), "0%");
  Play("replays/puzzle_clear.json");
  // Waits for the count and not for the label. StepUntil returns with that frame current, so the
  // two checks below look at the very frame in which 100 was reached.
  ASSERT_TRUE(StepUntil([this] { return Table()->lastPercentComplete == 100; }, 20));
  EXPECT_TRUE(Shown("ClearCanvas")) << "the same frame as the count";
  EXPECT_NE(Label(), "100%") << "the label is still counting";
  StepSeconds(0.6);
  EXPECT_EQ(Label(), "100%");
  // Each object is added exactly once, so none left the table and came back on the way to 100.
  for (const char* name : {"LongTurn", "Long", "Cube1", "Cube2", "Cube3"})
    EXPECT_EQ(log.Count(std::string("Object added: ") + name), 1) << name;
  // No object was sent home during the replay, so every drop in it was a good one.
  EXPECT_FALSE(log.Contains("MoveToInitialPosition: Start"));
  EXPECT_FALSE(log.Contains("Trace"));
  engine::testing::Pointer::Tap({360, 210});  // Retry
  StepFrames(2);
  // Shown and Label look their objects up by name on each call, so nothing fetched before the
  // Retry is used here.
  EXPECT_FALSE(Shown("ClearCanvas"));
  EXPECT_EQ(Label(), "0%");
}

TEST_F(PuzzleScene, AShortPressTurnsAndALongerOneDrags) {
  engine::GameObject& cube = Find("Cube2");
  const Vector3 start = cube.transform().position();
  const float yaw = cube.transform().eulerAngles().y;
  // 0.2 seconds still counts as a tap and the 0.3 further down as a drag, so the limit lies
  // between them.
  Hold({start.x, 0.48f, start.z}, 0.2);
  engine::testing::Pointer::Release();
  StepFrames(1);
  // Adding 360 before the fmod keeps the difference positive across the wrap: from 300 to 30 is
  // -270, which becomes 90.
  EXPECT_NEAR(std::fmod(cube.transform().eulerAngles().y - yaw + 360.f, 360.f), 90.f, 1e-3f);
  EXPECT_EQ(cube.transform().position(), start);

  Hold({start.x, 0.48f, start.z}, 0.3);
  EXPECT_TRUE(cube.GetComponent<Grabber>()->isDragging);
  EXPECT_NEAR(cube.transform().position().y, Grabber::kDragHeight, 1e-5f);
  EXPECT_TRUE(Find("DragVCam").GetComponent<engine::VirtualCamera>()->IsLive());
  engine::testing::Pointer::Release();
  StepFrames(1);
  // Still measured from the yaw before the first press, so 90 means that only the tap turned the
  // cube.
  EXPECT_NEAR(std::fmod(cube.transform().eulerAngles().y - yaw + 360.f, 360.f), 90.f, 1e-3f) << "no second turn";
}

TEST_F(PuzzleScene, ADropOnTheFloorGlidesBackToTheExactStartPose) {
  engine::GameObject& cube = Find("Cube3");
  const Vector3 start = cube.transform().position();
  const engine::Quaternion turn = cube.transform().rotation();
  Hold({start.x, 0.48f, start.z}, 0.4);
  // Off the mat and the table, over the floor.
  engine::testing::Pointer::MoveToWorld({2.6f, 0.25f, -0.9f});
  // Lets the drag follow the pointer to its new place before the release drops the cube.
  StepFrames(2);
  engine::testing::Pointer::Release();
  ASSERT_TRUE(StepUntil([&] { return log.Contains("MoveToInitialPosition: Start"); }, 3));
  const Vector3 fell = cube.transform().position();
  EXPECT_LT(fell.y, 0.f) << "it reached the floor";
  // Looks in the middle of the glide, while the collider is off. The log marks its stages in
  // order: Start, then the pose reset, then End.
  StepSeconds(0.45);
  EXPECT_TRUE(cube.GetComponent<Grabber>()->isResettingPosition);
  EXPECT_FALSE(cube.GetComponent<engine::Collider>()->enabled()) << "gliding through everything";
  ASSERT_TRUE(StepUntil([&] { return log.Contains("MoveToInitialPosition: Position and rotation reset"); }, 1));
  // Compared exactly, because the glide ends by setting the stored pose. After End physics has
  // hold of the cube again, so the later check allows 0.02.
  EXPECT_EQ(cube.transform().position(), start);
  EXPECT_EQ(cube.transform().rotation(), turn);
  ASSERT_TRUE(StepUntil([&] { return log.Contains("MoveToInitialPosition: End"); }, 1));
  StepSeconds(1);
  EXPECT_LT(Vector3::Distance(cube.transform().position(), start), 0.02f) << "it rests where it started";
  EXPECT_EQ(log.Count("MoveToInitialPosition: Start"), 1) << "an untagged mat starts no second glide";
  // The cube never came to lie on the table, so the counter has not moved.
  EXPECT_EQ(Table()->lastPercentComplete, 0);
}

TEST_F(PuzzleScene, ADropOntoAnotherObjectSendsBothHomeAndAPressOnNothingSelectsNothing) {
  engine::GameObject& mover = Find("Cube1");
  engine::GameObject& other = Find("Cube2");
  const Vector3 moverStart = mover.transform().position(), otherStart = other.transform().position();
  Hold({0, 0.3f, 3.5f}, 0.4);  // the floor behind the table: nothing to select
  EXPECT_FALSE(mover.GetComponent<Grabber>()->isDragging);
  engine::testing::Pointer::Release();
  StepFrames(1);
  Hold({moverStart.x, 0.48f, moverStart.z}, 0.4);
  // The pointer aims kDragLead short in z, so that the mover itself comes down on the other cube.
  engine::testing::Pointer::MoveToWorld({otherStart.x, 0.25f, otherStart.z - Grabber::kDragLead});
  StepFrames(2);
  engine::testing::Pointer::Release();
  // Long enough for the fall, both glides and the settling that follows.
  StepSeconds(1.5);
  EXPECT_EQ(log.Count("MoveToInitialPosition: Start"), 2) << "both objects glide";
  EXPECT_LT(Vector3::Distance(mover.transform().position(), moverStart), 0.02f);
  EXPECT_LT(Vector3::Distance(other.transform().position(), otherStart), 0.02f);
}

}  // namespace
}  // namespace puzzle
