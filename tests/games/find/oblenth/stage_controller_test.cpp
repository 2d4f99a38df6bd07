// Oblenth's StageController: press zones, the turn step, the tray, the press on a tray part, and the clear count.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/display.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"
#include "games/find/oblenth/finger_pointer.h"
#include "games/find/oblenth/object_deactivator.h"
#include "games/find/oblenth/object_piece.h"
#include "games/find/oblenth/stage_controller.h"
#include "tests/games/find/common/find_rig.h"

namespace oblenth {
namespace {

using find_test::Near;
using find_test::Pointer;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

/// The model's turn about world up, degrees in (-180, 180].
float Yaw(const engine::Transform& t) {
  // Folds the upper half of the circle into negative angles so that small left and right turns
  // compare directly: 359 becomes -1, while 180 stays 180.
  float y = t.eulerAngles().y;
  return y > 180 ? y - 360 : y;
}

// Builds a controller by hand with stand-alone objects for each reference it needs. SetUp steps no
// frame, so a test can still list parts or change fields before the controller starts; each test
// then steps one frame itself. The object pointers are only borrowed from the world that created
// them.
class OblenthTest : public find_test::FindTest {
 protected:
  void SetUp() override {
    FindTest::SetUp();
    model = Create("Model");
    tray = Create("Tray");
    canvas = Create("ClearCanvas");
    playArea = Create("PlayArea");
    finger = Create("Finger");
    controller = Create("StageController")->AddComponent<StageController>();
    controller->objectToRotate = &model->transform();
    controller->objectsContainer = &tray->transform();
    controller->gameClearCanvas = canvas;
    controller->objectContainer = playArea;
    controller->fingerObject = finger;
    controller->playCamera = RigView("PlayCamera");
    controller->clearCamera = RigView("ClearCamera");
    play = &controller->playCamera->gameObject();
    clear = &controller->clearCamera->gameObject();
    // Off from the start, so that finding it active later proves the clear switched the cameras.
    clear->SetActive(false);
    // Differs from the model's starting yaw of 0, so the show turn has a visible result to check.
    controller->finalRotation = {0, 40, 0};
  }
  /// `n` listed objects, each with an ObjectDeactivator unless `without` names its index.
  std::vector<GameObject*> List(int n, int without = -1) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
      GameObject* o = Create("Part" + std::to_string(i));
      // The default of -1 matches no index, so every object gets the component unless a test names
      // one to leave out.
      if (i != without) o->AddComponent<ObjectDeactivator>();
      // Listed even without a deactivator: it then raises the number needed for the clear but
      // cannot add to the count.
      controller->objectsToCheck.emplace_back(o);
      out.push_back(o);
    }
    return out;
  }

  GameObject *model, *tray, *canvas, *playArea, *finger, *play, *clear;
  StageController* controller;
};

TEST_F(OblenthTest, APressTurnsAboveAQuarterScrollsInTheBottomFifthAndStartsNothingBetween) {
  struct Case {
    float y;
    bool turns, scrolls;
  };
  // With a height of 1000 the limits fall on whole pixels: a quarter is 250 and a fifth is 200.
  // The cases sit on each limit and one pixel above it, showing that turning needs y above 250
  // while scrolling still accepts exactly 200.
  engine::Screen::SetSize(720, 1000);
  StepFrames(1);
  for (const Case c : {Case{250, false, false}, Case{251, true, false}, Case{200, false, true},
                       Case{201, false, false}}) {
    SCOPED_TRACE(testing::Message() << "y " << c.y);
    Pointer::Press({360, c.y});
    EXPECT_EQ(controller->isRotating, c.turns);
    EXPECT_EQ(controller->isScrolling, c.scrolls);
    Pointer::Release();
    // The release must drop both flags, or the next case would begin in the state of the last.
    EXPECT_FALSE(controller->isRotating || controller->isScrolling);
  }
}

TEST_F(OblenthTest, ATenPixelDragRightTurnsMinusOneDegreeMeasuredFromThePress) {
  StepFrames(1);
  // Five moves of 2 pixels add up to the same turn as one of 10, at 0.1 degree per pixel, with the
  // sign opposite to the drag.
  Pointer::Drag({600, 800}, {610, 800}, 5);
  EXPECT_NEAR(Yaw(model->transform()), -1, 1e-3);
  // The last drag ended at x 610. If the step were measured from there, this press 510 pixels away
  // would turn the model by 51 degrees.
  Pointer::Press({100, 800});
  EXPECT_NEAR(Yaw(model->transform()), -1, 1e-3) << "a press far from the last one does not jump";
  Pointer::MoveTo({110, 800});
  EXPECT_NEAR(Yaw(model->transform()), -2, 1e-3);
  Pointer::Release();
}

TEST_F(OblenthTest, TheTrayScrollStopsAtItsBounds) {
  StepFrames(1);
  Pointer::Press({360, 100});
  // 100 pixels to the right would be +3 units, but the tray already stands at its upper bound of
  // 0.
  Pointer::MoveTo({460, 100});
  EXPECT_FLOAT_EQ(tray->transform().position().x, 0) << "already at maxX";
  // Measured from the pointer's last place at 460, not from the press at 360. The 3 units refused
  // at the bound are not stored up either, or the tray would end at -1.8 instead of -4.8.
  Pointer::MoveTo({300, 100});
  EXPECT_NEAR(tray->transform().position().x, -4.8f, 1e-4);  // 160 px x 0.03
  // 3300 pixels to the left would ask for another -99 units, far past the lower bound.
  Pointer::MoveTo({-3000, 100});
  EXPECT_FLOAT_EQ(tray->transform().position().x, -53.21f);
  Pointer::Release();
}

TEST_F(OblenthTest, DraggingATrayPartNeverScrollsTheTrayNorTurnsTheModel) {
  auto* part = Piece<ObjectPiece>("Part", {0, 0, -11}, &tray->transform());
  // The part reports its drag to the controller through this reference, which has to be set by
  // hand on the rig.
  part->stageController = controller;
  StepFrames(1);
  const Vector2 from = Px(part->transform().position());
  // Makes sure the press could have started a scroll; from a higher place isScrolling would be
  // false anyway and the test would prove nothing.
  ASSERT_LE(from.y, 256.f) << "in the bottom fifth";
  Pointer::Press(from);
  EXPECT_TRUE(controller->isObjectBeingDragged);
  EXPECT_FALSE(controller->isScrolling);
  for (int i = 1; i <= 20; ++i) {
    Pointer::MoveTo(from + Vector2(15.f * i, 30.f * i));  // sideways, and up into the turn zone
    EXPECT_FLOAT_EQ(tray->transform().position().x, 0);
    EXPECT_TRUE(Quaternion::Angle(model->transform().rotation(), Quaternion::identity()) < 1e-3f);
  }
  Pointer::Release();
  EXPECT_FALSE(controller->isObjectBeingDragged);
}

TEST_F(OblenthTest, TheClearStartsAtTheLastListedDeactivationAndShowsTheCanvasAfterTheShowTurn) {
  auto parts = List(3);
  StepFrames(1);
  EXPECT_FALSE(canvas->activeSelf());
  parts[0]->SetActive(false);
  parts[1]->SetActive(false);
  StepFrames(1);
  EXPECT_TRUE(playArea->activeSelf());
  EXPECT_EQ(log.Count("StageController: Object deactivated - Count: 2"), 1);
  // No frame is stepped before the checks below: the count, the log lines and the switch of
  // objects and cameras happen inside this very call. Only the canvas waits for the turn.
  parts[2]->SetActive(false);
  EXPECT_TRUE(log.Contains("StageController: All objects deactivated, game clear."));
  EXPECT_TRUE(log.Contains("ObjectDeactivator: Object has been deactivated - Part2"));
  EXPECT_FALSE(playArea->activeSelf());
  EXPECT_FALSE(finger->activeSelf());
  EXPECT_FALSE(play->activeSelf());
  EXPECT_TRUE(clear->activeSelf());
  // The canvas is due 1.05 s after the clear, so it must still be hidden at 1.0 s and shown by 1.1
  // s.
  StepSeconds(1.0);
  EXPECT_FALSE(canvas->activeSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(canvas->activeSelf()) << "1.05 s after the clear";
  EXPECT_NEAR(Yaw(model->transform()), 40, 1e-2);
  EXPECT_PRED2(Near, model->transform().localScale(), Vector3::one());

  // Switching a part back on does not lower the count, so switching it off again makes 4 of 3. The
  // clear must therefore fire on reaching the number, not at each deactivation beyond it.
  parts[0]->SetActive(true);
  parts[0]->SetActive(false);
  EXPECT_EQ(controller->inactiveObjectCount, 4);
  EXPECT_EQ(log.Count("StageController: All objects deactivated, game clear."), 1) << "past the count, nothing";
}

TEST_F(OblenthTest, AListedObjectWithoutADeactivatorIsWarnedAboutAndTheGameCannotClear) {
  // Two objects are listed and the second, Part1, has no deactivator, so the count can reach 1 of
  // 2 at most.
  auto parts = List(2, 1);
  StepFrames(1);
  EXPECT_TRUE(log.Contains(
      "ObjectDeactivator component is missing on Part1, it will not contribute to game clear conditions."));
  for (GameObject* p : parts) p->SetActive(false);
  // Longer than the 1.05 s the canvas takes after a clear, so a clear started by mistake would be
  // seen.
  StepSeconds(2);
  EXPECT_EQ(controller->inactiveObjectCount, 1);
  EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(OblenthTest, TheFingerImageFollowsThePointerAndPressesWithIt) {
  // A separate object from the rig's own finger, which only serves the controller.
  GameObject* hand = Create("Finger");
  auto* image = hand->AddComponent<engine::Image>();
  auto* pointer = Create("FingerPointer")->AddComponent<FingerPointer>();
  pointer->fingerImage = image;
  pointer->normalFingerSprite = "finger_normal";
  pointer->clickingFingerSprite = "finger_click";
  pointer->offset = {10, -20};
  StepFrames(1);
  EXPECT_EQ(image->sprite, "finger_normal");
  Pointer::Press({300, 500});
  EXPECT_EQ(image->sprite, "finger_click");
  // The image stands at the pointer plus the offset: 300 + 10 and 500 - 20.
  EXPECT_PRED2(Near, hand->transform().position(), Vector3(310, 480, 0));
  Pointer::Release();
  EXPECT_EQ(image->sprite, "finger_normal");
}

TEST_F(OblenthTest, TheFingerHidesTheSystemCursorWhileItIsShownAndGivesItBackWhenItGoes) {
  using engine::Cursor;
  // Cursor visibility is global state, so the test first makes sure that nothing before it left
  // the cursor hidden.
  ASSERT_TRUE(Cursor::visible());
  GameObject* finger = Create("FingerPointer");
  finger->AddComponent<FingerPointer>();
  StepFrames(1);
  EXPECT_FALSE(Cursor::visible());
  finger->SetActive(false);
  // Disabling gives the cursor back at once, with no frame stepped.
  EXPECT_TRUE(Cursor::visible());
  finger->SetActive(true);
  EXPECT_FALSE(Cursor::visible());
  // Destruction, unlike SetActive, is given a frame to take effect before the check.
  engine::Destroy(finger);
  StepFrames(1);
  EXPECT_TRUE(Cursor::visible());
}

}  // namespace
}  // namespace oblenth
