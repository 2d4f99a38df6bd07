// The piece drag and the wrong marker of the find games, on a stand-in member seen from straight above.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "games/find/common/wrong_marker.h"
#include "tests/games/find/common/find_rig.h"

namespace find_test {
namespace {

// Drives a piece with simulated pointer input through press, drag and drop, then steps time to
// watch the pop, the bounce home and the wrong marker. Build wires a piece to its target, after
// object, marker and stage; DragBy presses the piece where it is seen, moves the pointer and
// releases. In these tests 50 pixels move a piece one unit in x and 25 pixels one unit in z, and
// the drop points rely on that. The last two tests call the marker directly to pin down its timer.
class PieceDragTest : public FindTest {
 protected:
  /// A piece at (0, 0, -10) with its target spot at the origin, its after object above the spot.
  TestPiece* Build(find::PieceDragSettings settings = {}) {
    target = Spot("Target", {0, 0, 0});
    stage = Create("Stage")->AddComponent<TestStage>();
    marker = Marker();
    piece = Piece<TestPiece>("Piece", {0, 0, -10});
    piece->settings = settings;
    piece->target = target;
    piece->after = After("After", {0, 1, 0});
    piece->wrongMarker = marker;
    piece->stageController = stage;
    // The fields are set before this frame so that the piece starts with them; a fail spot added
    // later needs another call to Start.
    StepFrames(1);
    return piece;
  }
  /// Presses the piece, moves the pointer by `pixels` in `frames` steps, holds a few frames and releases.
  void DragBy(Vector2 pixels, int frames = 10) {
    const Vector2 from = Px(piece->transform().position());
    Pointer::Press(from);
    // Each step is a fraction of the whole move, measured from the press point: {0, 250} in 10
    // steps goes 25 pixels at a time and ends on 250.
    for (int i = 1; i <= frames; ++i) Pointer::MoveTo(from + pixels * (static_cast<float>(i) / frames));
    // The held frames give the triggers time to report what the piece touches before the release
    // judges the drop.
    StepFrames(3);
    Pointer::Release();
  }

  // Null until Build or the test itself fills them; DragBy needs piece to be set.
  GameObject* target = nullptr;
  GameObject* marker = nullptr;
  TestStage* stage = nullptr;
  TestPiece* piece = nullptr;
};

TEST_F(PieceDragTest, APressCountsUpToThreeQuartersOfTheScreenHeight) {
  struct Case {
    int height;
    float y;
    bool drags;
  };
  // The limit is inclusive: 750 is exactly three quarters of 1000. At height 1001 it lies at
  // 750.75, so 750 still drags and 751 does not.
  for (const Case c : {Case{1000, 750, true}, Case{1000, 751, false}, Case{1001, 750, true}, Case{1001, 751, false}}) {
    SCOPED_TRACE(testing::Message() << "H " << c.height << ", y " << c.y);
    engine::Screen::SetSize(720, c.height);
    auto* p = Piece<TestPiece>("Tall", {0, 0, 0});
    p->transform().set_localScale({4, 1, 30});  // covers the screen's middle band
    StepFrames(1);
    Pointer::Press({360, c.y});
    EXPECT_EQ(p->isDragging, c.drags);
    Pointer::Release();
    // Gone at once, so that the next case's press can meet only its own piece.
    engine::DestroyImmediate(&p->gameObject());
  }
}

TEST_F(PieceDragTest, TheDragMapsPixelsToWorldXAndZAtTheFixedHeight) {
  Build();
  piece->fixedYPosition = 0.7f;
  const Vector2 from = Px(piece->transform().position());
  Pointer::Press(from);
  EXPECT_TRUE(piece->isDragging);
  EXPECT_TRUE(stage->isObjectBeingDragged);
  Pointer::MoveTo(from + Vector2(100, 50));
  // 100 / 50 gives 2 units in x and 50 / 25 gives 2 in z, from -10 to -8; y comes from
  // fixedYPosition, not from the pointer.
  EXPECT_PRED2(Near, piece->transform().position(), Vector3(2, 0.7f, -8));
  Pointer::Release();
  EXPECT_FALSE(stage->isObjectBeingDragged);
}

TEST_F(PieceDragTest, ACorrectDropPopsTheAfterObjectAndThePieceLeavesAfterThePop) {
  Build();
  DragBy({0, 250});  // 10 world units up the screen: onto the target
  EXPECT_FALSE(target->activeSelf());
  GameObject& after = *piece->after;
  EXPECT_TRUE(after.activeSelf());
  EXPECT_FALSE(piece->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(marker->activeSelf());
  // At first the piece is merely unseen: its object stays active until 0.95 s after the drop. The
  // checks at 0.5 s and 1 s lie on either side of that moment.
  StepSeconds(0.5);
  EXPECT_PRED2(Near, after.transform().localScale(), Vector3(2, 2, 2)) << "popped back to its own scale";
  EXPECT_TRUE(piece->gameObject().activeSelf());
  StepSeconds(0.5);
  EXPECT_FALSE(piece->gameObject().activeSelf()) << "0.45 s of pop, then 0.5 s";
}

TEST_F(PieceDragTest, AWrongDropShowsTheMarkerAndBouncesBackToWhereTheDragBegan) {
  Build();
  // Ends at x = 3, z = -6, short of the target.
  DragBy({150, 100});
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FALSE(piece->after->activeSelf());
  StepSeconds(0.55);
  EXPECT_PRED2(Near, piece->transform().position(), Vector3(0, 0, -10));
  EXPECT_FALSE(piece->IsPlaced());
}

// The press in mid-bounce must not record a new home, or the second wrong drop would bounce back
// to the caught point.
TEST_F(PieceDragTest, APressDuringTheBounceStopsItThePieceFollowsTheFingerAndKeepsItsHome) {
  Build();
  DragBy({150, 100});
  StepSeconds(0.1);  // bouncing home
  const Vector3 caught = piece->transform().position();
  const Vector2 from = Px(caught);
  Pointer::Press(from);
  ASSERT_TRUE(piece->isDragging);
  Pointer::MoveTo(from + Vector2(100, 0));
  StepFrames(2);
  EXPECT_PRED2(Near, piece->transform().position(), caught + Vector3(2, 0, 0));
  Pointer::Release();
  StepSeconds(0.6);
  EXPECT_PRED2(Near, piece->transform().position(), Vector3(0, 0, -10)) << "home, not where it was caught";
}

// The bounce has to end at a local position: with the tray moved to x = 3, a fixed world goal
// would leave the part at x = 0, off its place.
TEST_F(PieceDragTest, AWrongDropReturnsToItsPlaceOnATrayThatMovedDuringTheBounce) {
  GameObject* tray = Create("Tray");
  marker = Marker();
  piece = Piece<TestPiece>("Part", {0, 0, -10}, &tray->transform());
  piece->wrongMarker = marker;
  StepFrames(1);
  DragBy({150, 100});
  StepSeconds(0.1);
  tray->transform().set_position({3, 0, 0});  // scrolled while the part bounces home
  StepSeconds(0.5);
  EXPECT_PRED2(Near, piece->transform().localPosition(), Vector3(0, 0, -10));
  EXPECT_PRED2(Near, piece->transform().position(), Vector3(3, 0, -10));
}

// The piece enters the target first and the other spot second, and is still inside both on
// release, so the later contact decides the drop.
TEST_F(PieceDragTest, AnotherTriggerTouchedAfterTheTargetClearsTheCorrectFlag) {
  Build();
  Spot("Other", {0, 0, 1.5f}, {2, 2, 1});  // overlaps the target's far half
  DragBy({0, 290});                         // ends at z = 1.6, inside both
  EXPECT_FALSE(piece->after->activeSelf());
  EXPECT_TRUE(marker->activeSelf());
}

TEST_F(PieceDragTest, InsideBothTheTargetAndTheFailSpotTheDropCountsAsCorrect) {
  Build({.spotsShownWhileDragged = true, .leavesAfterCorrectHit = false});
  piece->fail = Spot("Fail", {0, 0, 0});
  piece->failAfter = After("FailAfter", {0, 1, 0});
  piece->Start();  // takes the fail collider the test added
  DragBy({0, 250});
  EXPECT_TRUE(piece->after->activeSelf());
  EXPECT_FALSE(piece->failAfter->activeSelf());
  // Well past the 0.95 s after which a leaving piece would be gone.
  StepSeconds(2);
  EXPECT_TRUE(piece->gameObject().activeSelf()) << "this member's pieces stay after a correct drop";
}

TEST_F(PieceDragTest, AFailDropShowsTheFailObjectAndBothSpotsShowOnlyWhileDragging) {
  Build({.spotsShownWhileDragged = true, .leavesAfterCorrectHit = false});
  piece->fail = Spot("Fail", {6, 0, 0});
  piece->failAfter = After("FailAfter", {6, 1, 0});
  piece->Start();
  EXPECT_FALSE(target->activeSelf());
  EXPECT_FALSE(piece->fail->activeSelf());
  // Dragged step by step instead of with DragBy, to look at the spots between press and release.
  // The moves add up to (300, 250) pixels, which brings the piece to x = 6, z = 0, onto the fail
  // spot.
  const Vector2 from = Px(piece->transform().position());
  Pointer::Press(from);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(piece->fail->activeSelf());
  for (int i = 1; i <= 10; ++i) Pointer::MoveTo(from + Vector2(30.f * i, 25.f * i));
  StepFrames(3);
  EXPECT_TRUE(piece->IsFailPosition());
  Pointer::Release();
  EXPECT_TRUE(piece->failAfter->activeSelf());
  EXPECT_FALSE(piece->after->activeSelf());
  EXPECT_FALSE(target->activeSelf());
  EXPECT_FALSE(piece->fail->activeSelf());
  // leavesAfterCorrectHit is false here too, but it does not hold back a piece dropped on the fail
  // spot.
  StepSeconds(1);
  EXPECT_FALSE(piece->gameObject().activeSelf()) << "a fail drop takes the piece away after the pop";
}

TEST_F(PieceDragTest, APlacedPieceIgnoresALaterPress) {
  Build({.spotsShownWhileDragged = true, .leavesAfterCorrectHit = false});
  DragBy({0, 250});
  ASSERT_TRUE(piece->IsPlaced());
  // The piece stays after a correct drop with these settings, so it is still there to be tapped
  // once the pop is over.
  StepSeconds(1);
  Pointer::Tap(Px(piece->transform().position()));
  EXPECT_FALSE(piece->isDragging);
  EXPECT_FALSE(stage->isObjectBeingDragged);
  EXPECT_FALSE(marker->activeSelf()) << "no wrong drop either";
  EXPECT_FALSE(target->activeSelf()) << "the spots stay hidden";
}

TEST_F(PieceDragTest, WithoutAStageControllerThePressStillDrags) {
  Build();
  piece->stageController.reset();
  DragBy({0, 250});
  EXPECT_TRUE(piece->after->activeSelf());
}

TEST_F(PieceDragTest, AnIgnoredPressReturnsThePieceToItsWorldStartUnderAMovedParent) {
  GameObject* parent = Create("Tray");
  parent->transform().set_position({5, 0, 0});
  marker = Marker();
  piece = Piece<TestPiece>("High", {5, 0, 10}, &parent->transform());  // above the press line
  piece->wrongMarker = marker;
  StepFrames(1);
  ASSERT_GT(Px(piece->transform().position()).y, 960.f);
  Pointer::Tap(Px(piece->transform().position()));
  EXPECT_FALSE(piece->isDragging);
  EXPECT_TRUE(marker->activeSelf()) << "the release of an ignored press is a wrong drop";
  StepSeconds(0.6);
  // World and local start must not be mixed up: with the parent at x = 5, the local start taken as
  // a world point would give x = 0, and the world start taken as a local one x = 10.
  EXPECT_PRED2(Near, piece->transform().position(), Vector3(5, 0, 10));
  EXPECT_PRED2(Near, piece->localStartPosition, Vector3(0, 0, 10));
}

class WrongMarkerTest : public FindTest {};

TEST_F(WrongMarkerTest, ItHidesAfterThreeQuartersOfASecondOfRealTimeEvenWithTimeFrozen) {
  Ref<GameObject> marker = Marker();
  engine::Time::set_timeScale(0);
  find::ShowWrongMarker(marker, {}, {});
  StepSeconds(0.5);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_PRED2(Near, marker->transform().localScale(), Vector3::zero()) << "the pop runs on scaled time";
  // Now 0.8 s in all, just past the timer's 0.75 s.
  StepSeconds(0.3);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(WrongMarkerTest, ASecondCallHalfASecondLaterIsHiddenByTheFirstTimer) {
  Ref<GameObject> marker = Marker();
  find::ShowWrongMarker(marker, {}, {});
  StepSeconds(0.5);
  EXPECT_PRED2(Near, marker->transform().localScale(), Vector3(0.75f, 0.75f, 0.75f));
  find::ShowWrongMarker(marker, {}, {});
  StepSeconds(0.3);
  EXPECT_FALSE(marker->activeSelf()) << "0.8 s after the first call";
}

}  // namespace
}  // namespace find_test
