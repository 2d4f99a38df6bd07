/*
 * Feeds raw pointer, key and scroll events to Input, steps the scene, and checks what game code
 * reads back. A probe component samples mouse button 0 in each physics step and in each Update, so
 * the two views can be compared. Fed events show up in the next stepped frame, so the tests feed
 * first and step afterwards. The expected values rest on frames of 1/60 s against physics steps of
 * 1/50 s, unless a test changes the frame rate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/testing/scene_fixture.h"

namespace engine {
namespace {

/// Records what the pointer looked like in each physics step and each frame.
class PointerProbe : public Component {
 public:
  struct Seen {
    int frame;
    bool down, held, up;
  };
  std::vector<Seen> steps, frames;
  void FixedUpdate() override { steps.push_back(Now()); }
  void Update() override { frames.push_back(Now()); }

 private:
  static Seen Now() {
    return {Time::frameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
  }
};

class InputEdges : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    probe = Create("Probe")->AddComponent<PointerProbe>();
  }
  PointerProbe* probe = nullptr;
};

// Stands in the same namespace as Seen so that comparing two vectors of Seen finds it by
// argument-dependent lookup.
bool operator==(const PointerProbe::Seen& a, const PointerProbe::Seen& b) {
  return a.frame == b.frame && a.down == b.down && a.held == b.held && a.up == b.up;
}
// Makes a failed comparison print readable samples instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const PointerProbe::Seen& s) {
  return o << "{frame " << s.frame << " down " << s.down << " held " << s.held << " up " << s.up << "}";
}

// The press is fed before frame 1 and the release after frame 2, so the up edge shows in frame 3,
// where held is already false.
TEST_F(InputEdges, PressHoldAndReleaseEachShowForOneFrame) {
  Input::FeedPointerDown({100, 200});
  StepFrames(2);
  Input::FeedPointerUp({120, 220});
  StepFrames(2);
  using S = PointerProbe::Seen;
  EXPECT_EQ(probe->frames,
            (std::vector<S>{
                {1, true, true, false}, {2, false, true, false}, {3, false, false, true}, {4, false, false, false}}));
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 220, 0));
}

TEST_F(InputEdges, PressAndReleaseInOneFrameShowBothEdgesAndTheHold) {
  Input::FeedPointerDown({10, 10});
  Input::FeedPointerUp({10, 10});
  StepFrames(3);
  using S = PointerProbe::Seen;
  // Held reads true in frame 1 although the release came in too, so code that polls the held state
  // still notices a quick tap.
  EXPECT_EQ(probe->frames,
            (std::vector<S>{{1, true, true, true}, {2, false, false, false}, {3, false, false, false}}));
  // Frame 1 of 1/60 s runs no physics step: the first step (frame 2) still sees the whole tap, frame 3 nothing.
  EXPECT_EQ(probe->steps, (std::vector<S>{{2, true, true, true}, {3, false, false, false}}));
}

TEST_F(InputEdges, EdgesWaitForTheNextFrameThatStepsPhysics) {
  // At 60 frames per second and 50 steps per second, frame 7 runs no physics step.
  StepFrames(6);
  // Frame 6 ends at 0.1 s with five steps done. The press comes in with frame 7 (0.117 s, no sixth
  // step yet), so the step of frame 8 (0.133 s) has to see it.
  probe->steps.clear();
  Input::FeedPointerDown({10, 10});
  StepFrames(3);
  using S = PointerProbe::Seen;
  EXPECT_EQ(probe->steps, (std::vector<S>{{8, true, true, false}, {9, false, true, false}}));
  EXPECT_EQ(probe->frames.back(), (S{9, false, true, false}));
}

TEST_F(InputEdges, EveryStepOfThePressFrameSeesThePress) {
  Application::set_targetFrameRate(30);  // frames of 1/30 s run one or two steps
  // One step runs here. Frame 2 then ends at 0.067 s (three steps in all) and frame 3 at 0.1 s
  // (five), so both run two.
  StepFrames(1);
  probe->steps.clear();
  Input::FeedPointerDown({10, 10});
  StepFrames(2);
  using S = PointerProbe::Seen;
  EXPECT_EQ(probe->steps,
            (std::vector<S>{
                {2, true, true, false}, {2, true, true, false}, {3, false, true, false}, {3, false, true, false}}));
}

TEST_F(InputEdges, KeysAxesAndScrollFollowTheFedEvents) {
  Input::FeedKey(KeyCode::Space, true);
  Input::FeedKey(KeyCode::D, true);
  // Scroll fed between two frames adds up: 1 + 0.5 reads as 1.5 for one frame.
  Input::FeedScroll(1);
  Input::FeedScroll(0.5f);
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Q));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
  StepFrames(9);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);  // 3 per second for 10 frames
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);

  // Reversing snaps through zero first.
  Input::FeedKey(KeyCode::D, false);
  Input::FeedKey(KeyCode::LeftArrow, true);
  Input::FeedKey(KeyCode::Space, false);
  // One frame at 3 per second moves the axis by 0.05. Without the snap it would read 0.5 - 0.05 =
  // 0.45 here.
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);

  // Gives the pointer a known start, so the next move is exactly (100, -50), which the mouse axes
  // report at a tenth.
  Input::FeedPointerMove({0, 0});
  StepFrames(1);
  Input::FeedPointerMove({100, -50});
  StepFrames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -5);

  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  // The second read proves that an unknown axis is logged once and not on each call.
  EXPECT_EQ(Input::GetAxis("Jump"), 0);
  EXPECT_EQ(log.Count("Input Axis Jump is not setup."), 1);
}

}  // namespace
}  // namespace engine
