/*
 * Checks what the UI hands to the renderer. Each test builds a small canvas tree, calls
 * CollectUiDrawList to flatten it into draw items, and inspects their order, colour, text or size;
 * the fill tests go one step further and turn an item into triangles with BuildImageTriangles. The
 * helpers measure those triangles by area and extent, so the tests do not depend on how a shape is
 * cut up. Items are matched to their components through the source pointer.
 */
#include "engine/ui/ui_draw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui_test {
namespace {

// Sums half the absolute cross product of two edges per triangle, so winding does not matter, but
// overlapping triangles would be counted twice. Writing the bound as i + 2 < size keeps an empty
// list from underflowing the unsigned count, and the area is then 0.
float Area(const std::vector<UiVertex>& tris) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector3 u = tris[i + 1].position - tris[i].position, v = tris[i + 2].position - tris[i].position;
    a += std::fabs(u.x * v.y - u.y * v.x) / 2;
  }
  return a;
}

// An empty list gives infinity here, and minus infinity in MaxY, so a shape with no triangles
// fails the extent checks instead of passing unnoticed.
float MinX(const std::vector<UiVertex>& t) {
  float m = INFINITY;
  for (auto& v : t) m = std::min(m, v.position.x);
  return m;
}
float MaxY(const std::vector<UiVertex>& t) {
  float m = -INFINITY;
  for (auto& v : t) m = std::max(m, v.position.y);
  return m;
}

// The result points into the list that was passed in, so that list has to outlive it. Null means
// the graphic produced no item.
const UiDrawItem* ItemOf(const std::vector<UiDrawItem>& list, const Graphic* g) {
  for (const auto& it : list)
    if (it.source == g) return &it;
  return nullptr;
}

using UiDraw = UiFixture;

TEST_F(UiDraw, FilledImageShowsItsShareFromTheOrigin) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float fill;
    float area;  // share of the rectangle covered
  };
  // Radial angles follow the rectangle's proportions, not true degrees. An eighth turn from the
  // bottom centre ends exactly at a corner, giving a triangle of 100 x 50 / 2 = 2500, which is
  // 0.125 of 20000; a true 45 degrees would cover only 50 x 50 / 2 = 1250. For the same reason
  // half of a radial 90 fill stops at the diagonal.
  const Case cases[] = {
      {"horizontal from left", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, 0.25f},
      {"horizontal from right", FillMethod::Horizontal, FillOrigin::Right, true, 0.4f, 0.4f},
      {"vertical from bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.7f, 0.7f},
      {"vertical from top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 0.5f},
      {"radial 360 half", FillMethod::Radial360, FillOrigin::Radial360Top, true, 0.5f, 0.5f},
      {"radial 360 quarter", FillMethod::Radial360, FillOrigin::Radial360Bottom, false, 0.25f, 0.25f},
      {"radial 360 eighth", FillMethod::Radial360, FillOrigin::Radial360Bottom, true, 0.125f, 0.125f},
      {"radial 180 half", FillMethod::Radial180, FillOrigin::Radial180Bottom, true, 0.5f, 0.5f},
      {"radial 90 half", FillMethod::Radial90, FillOrigin::BottomLeft, true, 0.5f, 0.5f},
      {"empty", FillMethod::Radial360, 0, true, 0, 0},
      {"full", FillMethod::Horizontal, 0, true, 1, 1},
      {"over full clamps", FillMethod::Vertical, 0, true, 3, 1},
  };
  Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    Image* img = MakeImage(c.what, canvas->transform(), {0, 0}, {200, 100});
    img->imageType = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.fill;
    auto list = CollectUiDrawList(720, 1280);
    const UiDrawItem* item = ItemOf(list, img);
    ASSERT_NE(item, nullptr) << c.what;
    // The tolerance is one square pixel out of the 20000 that the full rectangle covers.
    EXPECT_NEAR(Area(BuildImageTriangles(*item)), c.area * 200 * 100, 1) << c.what;
    // Switched off so that images from earlier cases do not pile up in later draw lists.
    img->gameObject().SetActive(false);
  }
}

TEST_F(UiDraw, FillCutsFromTheNamedSide) {
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage("bar", canvas->transform(), {0, 0}, {200, 100});  // pixels x 260..460, y 590..690
  img->imageType = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = FillOrigin::Right;
  img->fillAmount = 0.25f;
  // The temporary list lives until the end of this full expression, so the item pointer stays
  // valid while the triangles are built.
  auto tris = BuildImageTriangles(*ItemOf(CollectUiDrawList(720, 1280), img));
  // A quarter of 200 is 50, so the visible part starts at 460 - 50 = 410. The texture is cut and
  // not squeezed, which is why u has to start at 0.75.
  EXPECT_NEAR(MinX(tris), 410, 1e-3f);
  for (const auto& v : tris) EXPECT_GE(v.uv.x, 0.75f - 1e-6f);
  // A radial fill of a quarter clockwise from the top covers the top-right quarter only.
  img->fillMethod = FillMethod::Radial360;
  img->fillOrigin = FillOrigin::Radial360Top;
  img->fillClockwise = true;
  tris = BuildImageTriangles(*ItemOf(CollectUiDrawList(720, 1280), img));
  EXPECT_NEAR(MinX(tris), 360, 1e-3f);
  EXPECT_NEAR(MaxY(tris), 690, 1e-3f);
  for (const auto& v : tris) EXPECT_GE(v.position.y, 640 - 1e-3f);
}

// The canvases are made in neither draw nor sort order, so creation order cannot pass by luck. The
// camera canvas comes first despite its sort order of 99, because sort order here only ranks the
// overlay canvases with each other. Within a canvas a parent is drawn before its child, and the
// child before the parent's next sibling.
TEST_F(UiDraw, OverlayCanvasesDrawOnTopInSortOrderThenHierarchyOrder) {
  Canvas* high = MakeCanvas("High", 5);
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* cam = MakeCanvas("CameraCanvas", 99);
  cam->renderMode = RenderMode::ScreenSpaceCamera;
  Image* a = MakeImage("A", high->transform(), {0, 0}, {10, 10});
  Image* b = MakeImage("B", low->transform(), {0, 0}, {10, 10});
  Image* bChild = MakeImage("BChild", b->transform(), {0, 0}, {10, 10});
  Image* b2 = MakeImage("B2", low->transform(), {0, 0}, {10, 10});
  Image* c = MakeImage("C", cam->transform(), {0, 0}, {10, 10});
  auto list = CollectUiDrawList(720, 1280);
  std::vector<const Graphic*> order;
  for (const auto& it : list) order.push_back(it.source);
  EXPECT_EQ(order, (std::vector<const Graphic*>{c, b, bChild, b2, a}));
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].order, static_cast<int>(i));
}

// Covers three separate ways to hide a graphic: a disabled component, an inactive object and a
// disabled canvas above it. The image under the nested canvas is itself enabled and active, so
// only its canvas can keep it out of the list.
TEST_F(UiDraw, HiddenThingsAreNotDrawn) {
  Canvas* canvas = MakeCanvas();
  Image* shown = MakeImage("Shown", canvas->transform(), {0, 0}, {10, 10});
  Image* off = MakeImage("Off", canvas->transform(), {0, 0}, {10, 10});
  off->set_enabled(false);
  Image* inactive = MakeImage("Inactive", canvas->transform(), {0, 0}, {10, 10});
  inactive->gameObject().SetActive(false);
  Canvas* nested = MakeRect("Nested", canvas->transform(), {0, 0}, {10, 10})->gameObject().AddComponent<Canvas>();
  MakeImage("UnderDisabledCanvas", nested->transform(), {0, 0}, {10, 10});
  nested->set_enabled(false);
  auto list = CollectUiDrawList(720, 1280);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].source, shown);
}

TEST_F(UiDraw, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {100, 100});
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = MakeRect("Inner", panel->transform(), {0, 0}, {50, 50});
  inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* img = MakeImage("Img", inner->transform(), {0, 0}, {10, 10}, Color(1, 0, 0, 0.8f));
  auto* own = MakeRect("Own", inner->transform(), {0, 0}, {10, 10})->gameObject().AddComponent<CanvasGroup>();
  own->alpha = 0.9f;
  own->ignoreParentGroups = true;
  Image* alone = own->gameObject().AddComponent<Image>();
  auto list = CollectUiDrawList(720, 1280);
  // The image's own 0.8 is multiplied by both groups: 0.8 x 0.5 x 0.5 = 0.2. Red stays at 1
  // because groups scale alpha only.
  EXPECT_NEAR(ItemOf(list, img)->color.a, 0.8f * 0.25f, 1e-6f);
  EXPECT_EQ(ItemOf(list, img)->color.r, 1);
  // ignoreParentGroups cuts off both outer groups, leaving the 0.9 of the group on the same
  // object.
  EXPECT_NEAR(ItemOf(list, alone)->color.a, 0.9f, 1e-6f);
}

TEST_F(UiDraw, TextItemsCarryTheirStringAndPixelFontSize) {
  Canvas* canvas = MakeCanvas();
  canvas->scaleFactor = 2;
  RectTransform* rt = MakeRect("Label", canvas->transform(), {0, 0}, {100, 20});
  auto* text = rt->gameObject().AddComponent<Text>();
  text->text = "Now Loading";
  text->fontSize = 30;
  text->alignment = TextAnchor::MiddleCenter;
  auto list = CollectUiDrawList(720, 1280);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(list[0].text, "Now Loading");
  // Font size and rectangle are both already in pixels: 30 x 2 = 60 and 100 x 2 = 200.
  EXPECT_FLOAT_EQ(list[0].fontSize, 60);
  EXPECT_EQ(list[0].alignment, TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(list[0].rect.width, 200);
  // A text item yields no image triangles, so its glyphs have to be drawn by other means.
  EXPECT_TRUE(BuildImageTriangles(list[0]).empty());
}

}  // namespace
}  // namespace engine::ui_test
