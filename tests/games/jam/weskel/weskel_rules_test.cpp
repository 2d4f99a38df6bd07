// The rules of Weskel on its shipped scene, played through the pointer on the virtual clock.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/games/jam/weskel/weskel_scene_rig.h"

namespace weskel::testing {
namespace {

using engine::Ref;
using engine::Time;
using engine::Vector3;

using Boxes = WeskelScene;

TEST_F(Boxes, WithFourSpotsTheNextBoxArrivesTwoSecondsAfterTheFourthLanding) {
  engine::GameObject* fourth = Create("Spot4");
  fourth->transform().set_position({1.7f, 0.55f, 4.6f});
  // Added before the first frame is stepped, so the box has four spots to fill from the start and
  // three landings must not close it.
  manager->spots.emplace_back(&fourth->transform());
  StepFrames(1);
  for (const char* name : {"Red1", "Red2", "Red3"}) {
    Tap(name);
    StepSeconds(0.3);
  }
  ASSERT_TRUE(StepUntil([&] { return Matched() == 3; }, 2));
  // A copy of the reference, never assigned again: it can turn false further down only because the
  // red box itself is gone.
  const Ref<engine::GameObject> red = manager->currentBox;
  StepSeconds(1);
  EXPECT_EQ(manager->currentBox, red) << "a spot is still free";
  Tap("Red1");  // already in the box: it hops on to the fourth spot
  ASSERT_TRUE(StepUntil([&] { return Matched() == 4; }, 2));
  EXPECT_EQ(manager->matchedObjects[0], manager->matchedObjects[3]) << "listed twice";
  const float landed = Time::time();
  ASSERT_TRUE(StepUntil([&] { return manager->currentBox != red; }, 3));
  // The landing is noticed at a frame's end, so the tolerance leaves room for about one frame at
  // 60 a second (0.017).
  EXPECT_NEAR(Time::time() - landed, 2.f, 0.02f);
  EXPECT_FALSE(red);
  EXPECT_EQ(manager->WantedColor(), "blue");
  EXPECT_EQ(manager->currentSpotIndex, 0);
  EXPECT_EQ(Matched(), 0);
}

TEST_F(Boxes, QuickTapsCloseTheBoxOnce) {
  StepFrames(1);
  // Each tap takes two frames, so all three are given within six frames, without waiting for a
  // landing in between.
  QuickTaps({"Red1", "Red2", "Red3"});
  ASSERT_TRUE(StepUntil([&] { return manager->clearedBoxes == 1; }, 4));
  const Ref<engine::GameObject> blue = manager->currentBox;
  ASSERT_TRUE(blue);
  // Longer than the two seconds between boxes, so a second close would have had time to show.
  StepSeconds(3);
  EXPECT_EQ(manager->clearedBoxes, 1);
  EXPECT_EQ(manager->currentBox, blue) << "a second close would have sent the blue box off";
  EXPECT_FALSE(Shown("ClearCanvas"));
}

TEST_F(Boxes, TapsAfterTheClearDoNothing) {
  // Leaves only the first box, the red one, so that closing it clears the game.
  manager->boxConfigs.resize(1);
  StepFrames(1);
  QuickTaps({"Red1", "Red2", "Red3"});
  ASSERT_TRUE(StepUntil([&] { return Shown("ClearCanvas"); }, 4)) << "one box: clear as soon as it slid out";
  EXPECT_TRUE(manager->IsCleared());
  const Vector3 before = Obj("Blue1")->transform().position();
  Tap("Blue1");
  Tap("Green1");
  // Short on purpose: a shake may take up to 0.6 seconds to settle, and a longer wait could miss
  // one that had already ended.
  StepSeconds(0.2);
  EXPECT_EQ(Obj("Blue1")->transform().position(), before) << "no shake";
  EXPECT_EQ(manager->currentSpotIndex, 0);
}

TEST_F(Boxes, WithoutBoxConfigsNoBoxComesAndTapsAreIgnored) {
  manager->boxConfigs.clear();
  StepFrames(1);
  EXPECT_TRUE(log.Contains("boxConfigs is empty"));
  EXPECT_FALSE(manager->currentBox);
  Tap("Red1");
  StepSeconds(1);
  EXPECT_EQ(Matched(), 0);
}

using Hops = WeskelScene;

TEST_F(Hops, AWrongColourShakesInPlaceAndStaysTappable) {
  StepFrames(1);
  MatchObject* green = Obj("Green1");
  const Vector3 rest = green->transform().position();
  Tap("Green1");
  EXPECT_TRUE(green->IsInteractable());
  EXPECT_LE(std::abs(green->transform().position().x - rest.x), 0.3f + 1e-4f);
  StepSeconds(0.6);
  // Compared exactly: the shake must end on the rest position itself, or repeated wrong taps could
  // make the object drift.
  EXPECT_EQ(green->transform().position(), rest);
  EXPECT_EQ(manager->currentSpotIndex, 0);
}

TEST_F(Hops, ARiseUnderThePaneFallsBackInThreeTenthsOfASecondAndFreesItsSpot) {
  // With blue wanted, a tap on Blue3 makes it rise instead of shaking as a wrong colour.
  std::swap(manager->boxConfigs[0], manager->boxConfigs[1]);  // blue first
  StepFrames(1);
  MatchObject* under = Obj("Blue3");
  const Vector3 rest = under->GetOriginalPosition();
  Tap("Blue3");
  ASSERT_TRUE(StepUntil([&] { return manager->currentSpotIndex == 0; }, 1)) << "the rise met the pane";
  const float hit = Time::time();
  // Guards the wait above, which would also end at once if the tap had been ignored and the index
  // had stayed 0; an object that is not interactable shows that the hop did begin.
  EXPECT_FALSE(under->IsInteractable());
  ASSERT_TRUE(StepUntil([&] { return under->IsInteractable(); }, 1));
  EXPECT_NEAR(Time::time() - hit, 0.3f, 0.04f);
  EXPECT_NEAR(Vector3::Distance(under->transform().position(), rest), 0, 1e-4f);
  Tap("Blue1");
  ASSERT_TRUE(StepUntil([&] { return Matched() == 1; }, 2));
  EXPECT_EQ(manager->matchedObjects[0].get(), &Obj("Blue1")->gameObject());
  EXPECT_NEAR(Vector3::Distance(Obj("Blue1")->transform().position(), manager->spots[0]->position()), 0, 1e-3f)
      << "the first spot was free again";
}

using Pane = WeskelScene;

TEST_F(Pane, ADiagonalDragMovesThePaneOnlyAlongTheAxisItsFirstMoveLocked) {
  StepFrames(1);
  SlideGlass* pane = Find("Pane").GetComponent<SlideGlass>();
  const Vector3 start = pane->transform().position();
  using engine::testing::Pointer;
  const Vector3 grip = start + Vector3(-0.4f, 0.08f, 0);
  Pointer::PressWorld(grip);
  // The first move goes 0.3 along x and only 0.05 along z, which locks the drag to x.
  Pointer::MoveToWorld(grip + Vector3(-0.3f, 0, 0.05f));
  EXPECT_TRUE(pane->DraggingHorizontally());
  // Now the finger is further off along z (2.5) than along x (1.5), so a pane that chose its axis
  // again on each move would leave its line.
  Pointer::MoveToWorld(grip + Vector3(-1.5f, 0, 2.5f));
  StepSeconds(0.5);
  EXPECT_LT(pane->transform().position().x, start.x - 0.5f);
  EXPECT_EQ(pane->transform().position().z, start.z);
  EXPECT_EQ(pane->transform().position().y, start.y);
  Pointer::Release();
  EXPECT_FALSE(pane->IsDragging());
  const Vector3 left = pane->transform().position();
  StepSeconds(0.3);
  EXPECT_EQ(pane->transform().position(), left) << "it rests once released";
}

TEST_F(Pane, AHeldFingerSlidesThePaneUpToTheWallAndNoFurther) {
  StepFrames(1);
  SlideGlass* pane = Find("Pane").GetComponent<SlideGlass>();
  using engine::testing::Pointer;
  const Vector3 grip = pane->transform().position() + Vector3(-0.4f, 0.08f, 0);
  Pointer::PressWorld(grip);
  Pointer::MoveToWorld(grip + Vector3(3, 0, 0));
  StepSeconds(2);
  // The pane's centre plus half its width of 1.45. The wall's face is at 4.7 - 0.125 = 4.575, so
  // the edge must end above 4.375 and at most 0.001 past the face.
  const float right = pane->transform().position().x + 1.45f / 2;
  EXPECT_LE(right, 4.7f - 0.125f + 1e-3f) << "short of the wall's face";
  EXPECT_GT(right, 4.7f - 0.125f - 0.2f) << "up to it";
  Pointer::Release();
}

TEST_F(Pane, AFingerHeldUpOrDownTheTableSlidesThePaneToTheBackOrFrontWallAndNoFurther) {
  struct Case {
    float dz;
    float wallFace;  ///< the face of the wall it meets, world z
  };
  for (const Case c : {Case{6, 0.5f}, Case{-6, -5.6f + 0.125f}}) {
    // A fresh scene for each case, so the second drag starts from the pane's first place and not
    // from the back wall. The pane is looked up again because the old pointer belongs to the scene
    // before.
    LoadScene("Weskel");
    StepFrames(1);
    SlideGlass* pane = Find("Pane").GetComponent<SlideGlass>();
    using engine::testing::Pointer;
    const Vector3 grip = pane->transform().position() + Vector3(-0.4f, 0.08f, 0);
    Pointer::PressWorld(grip);
    Pointer::MoveToWorld(grip + Vector3(0, 0, c.dz));
    StepSeconds(3);
    // The leading edge: half the depth of 1.4 is added when the pane moves toward +z and
    // subtracted when it moves toward -z.
    const float edge = pane->transform().position().z + (c.dz > 0 ? 1 : -1) * 1.4f / 2;
    EXPECT_NEAR(edge, c.wallFace, 0.3f) << c.dz << ": up to the wall";
    // The sign makes an overshoot positive at both walls. At the front face, -5.475, an edge at
    // -5.485 gives (-0.01) * -1 = 0.01 and fails, while -5.465 gives -0.01 and passes.
    EXPECT_LE((edge - c.wallFace) * (c.dz > 0 ? 1 : -1), 1e-3f) << c.dz << ": short of its face";
    Pointer::Release();
  }
}

}  // namespace
}  // namespace weskel::testing
