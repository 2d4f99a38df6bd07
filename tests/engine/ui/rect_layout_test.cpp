/*
 * Checks where UI rectangles land on the screen: anchors, pivot, size and canvas scale go in, and
 * the resulting rectangle or transform position is compared with numbers worked out by hand. The
 * numbers assume a 720 x 1280 screen with its origin at the bottom left, until a test calls
 * Screen::SetSize. Some tests read a result straight after a write and others call StepFrames
 * first, so together they pin down which changes show at once and which may wait for a layout
 * pass.
 */
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/screen.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui_test {
namespace {

// The four checks are non-fatal, so one bad edge does not hide the others. The label matters
// because a failure is reported at these lines, not at the caller's.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

using RectLayout = UiFixture;

// Size is the anchor span plus sizeDelta, and anchoredPosition offsets the pivot from the anchors.
// For the top bar the width is 720 - 20 = 700 and the pivot sits at (360, 1270), so the rectangle
// starts at x 360 - 350 = 10 and y 1270 - 80 = 1190.
TEST_F(RectLayout, AnchorsPivotAndSizePlaceTheRectangleOnTheScreen) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;
  };
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {500, 1150, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {"stretched both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 680, 1220}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 80}, {10, 1190, 700, 80}},
  };
  Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    RectTransform* rt = MakeRect(c.what, canvas->transform(), {0, 0}, {0, 0});
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.anchoredPosition);
    // No frame is stepped before this read, so GetScreenRect has to reflect the plain field writes
    // above right away.
    ExpectRect(rt->GetScreenRect(), c.screen, c.what);
  }
}

// The halfway row tells a geometric mean from an arithmetic one: the ratios are 2160 / 1080 = 2
// and 960 / 1920 = 0.5, which combine to 1, while a plain average would give 1.25.
TEST_F(RectLayout, ScaleWithScreenSizeMatchesWidthHeightOrBoth) {
  struct Case {
    const char* what;
    int w, h;
    float match, scale;
  };
  const Case cases[] = {
      {"portrait, match width", 720, 1280, 0, 720.f / 1080.f},
      {"landscape, match height", 1280, 720, 1, 720.f / 1920.f},
      {"twice as wide, half as high, halfway", 2160, 960, 0.5f, 1},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    Canvas* canvas = MakeCanvas(c.what);
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scale(), c.scale, 1e-5f) << c.what;
    // A corner element keeps its reference-pixel margin, scaled.
    RectTransform* rt = MakeRect("corner", canvas->transform(), {-30, -30}, {300, 150}, {1, 1}, {1, 1});
    const float s = c.scale;
    // 330 is the 30 margin plus the 300 width, and 180 is the 30 margin plus the 150 height, both
    // in reference units.
    ExpectRect(rt->GetScreenRect(), {c.w - 330 * s, c.h - 180 * s, 300 * s, 150 * s}, c.what);
  }
}

TEST_F(RectLayout, AnchoredElementFollowsItsCornerWhenTheScreenChangesSize) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("badge", canvas->transform(), {-20, -30}, {200, 100}, {1, 1}, {1, 1});
  StepFrames(1);
  Screen::SetSize(1080, 1920);
  StepFrames(1);
  ExpectRect(rt->GetScreenRect(), {860, 1790, 200, 100}, "after resize");
  EXPECT_EQ(rt->anchoredPosition, Vector2(-20, -30));
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPositionAndBack) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("panel", canvas->transform(), {0, 0}, {100, 100}, {0, 0}, {0.5f, 0.5f});
  // Code (or a tween) places the element by its transform in screen pixels.
  rt->transform().set_position({100, 200, 0});
  StepFrames(1);
  EXPECT_EQ(rt->anchoredPosition, Vector2(100, 200));
  // Code sets the anchored position: the transform follows at once.
  rt->SetAnchoredPosition({50, 60});
  EXPECT_EQ(rt->transform().position(), Vector3(50, 60, 0));
  // A plain field write is picked up by the next layout pass.
  rt->anchoredPosition = {70, 80};
  StepFrames(1);
  EXPECT_EQ(rt->transform().position(), Vector3(70, 80, 0));
}

TEST_F(RectLayout, InstantiateAtAPointKeepsThatPoint) {
  Canvas* canvas = MakeCanvas();
  RectTransform* original = MakeRect("popup", canvas->transform(), {50, 50}, {80, 40});
  GameObject* copy =
      Instantiate(original->gameObject(), Vector3(200, 300, 0), Quaternion::identity(), &canvas->transform());
  ASSERT_NE(copy, nullptr);
  StepFrames(1);
  EXPECT_EQ(copy->transform().position(), Vector3(200, 300, 0));
  // The anchors sit at the screen centre, (360, 640), so the kept point reads as (-160, -340) from
  // there.
  EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition, Vector2(200 - 360, 300 - 640));
  // Without a point the copy lands where the original sits.
  GameObject* second = Instantiate(original->gameObject(), &canvas->transform());
  StepFrames(1);
  EXPECT_EQ(second->transform().position(), original->transform().position());
}

TEST_F(RectLayout, ScreenPointBecomesALocalPointOfAScaledCanvas) {
  Canvas* canvas = MakeCanvas();
  canvas->scaleFactor = 0.5f;
  RectTransform* rt = MakeRect("pad", canvas->transform(), {0, 0}, {400, 400});
  Vector2 local;
  // The point lies (100, -50) pixels from the centre, and dividing by the 0.5 scale gives (200,
  // -100). On screen the pad spans x 260 to 460, so 460 is on the edge, which counts as inside,
  // and 461 is out.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {460, 590}, nullptr, local));
  EXPECT_NEAR(local.x, 200, 1e-3f);
  EXPECT_NEAR(local.y, -100, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {460, 590}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {461, 590}));
}

}  // namespace
}  // namespace engine::ui_test
