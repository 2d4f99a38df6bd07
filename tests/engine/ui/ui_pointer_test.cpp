/*
 * Drives the UI with a simulated pointer and checks what it hits, which hooks and click calls run,
 * and how buttons change colour. Input enters through the Pointer helper or
 * Input::FeedPointerMove, and frames are stepped where a hover result or a colour fade needs time
 * to settle. Results are read from the EventSystem, from components that record their calls, or
 * from the draw list. Positions are pixels on a 720 x 1280 screen, so an element at anchored
 * position (0, 0) is centred on (360, 640).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event_data.h"
#include "engine/input/testing/pointer.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "engine/testing/builders.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui_test {

ENGINE_REGISTER_COMPONENT(ClickSink)

namespace {

using engine::testing::Pointer;

/// Writes every UI pointer hook it gets, with the pointer position.
class PointerLog : public Component {
 public:
  std::vector<std::string> calls;
  void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Add("click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Add("begin", e); }
  void OnDrag(const PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Add("end", e); }

 private:
  // The cast drops the fraction, so entries compare as short strings such as "drag@380" and the
  // log holds both the order and the place of each hook.
  void Add(const char* what, const PointerEventData& e) {
    calls.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)));
  }
};

class UiPointer : public UiFixture {
 protected:
  void SetUp() override {
    // An override replaces the base set-up, so it has to be called by hand, and it runs before
    // anything is built on the fixture.
    UiFixture::SetUp();
    canvas = MakeCanvas();
  }
  // The move is only fed in as input; the frame that follows lets the event system act on it
  // before the test asks what is under the pointer.
  void PointAt(Vector2 px) {
    Input::FeedPointerMove(px);
    StepFrames(1);
  }
  // Collects a fresh list on each call, so the colour is the current one with any tint applied. A
  // missing graphic records a failure and returns a default colour, because the fatal gtest macros
  // cannot be used in a function that returns a value.
  Color DrawnColor(const Graphic* g) {
    for (const auto& it : CollectUiDrawList(720, 1280))
      if (it.source == g) return it.color;
    ADD_FAILURE() << "not drawn";
    return {};
  }
  // Image and Button share one object: the image is what the pointer hits and what the button
  // tints. The offset is from the screen centre, so {0, 0} covers x 310 to 410 and y 590 to 690.
  Button* MakeButton(const std::string& name, Vector2 at, Color color = Color::white()) {
    Image* img = MakeImage(name, canvas->transform(), at, {100, 100}, color);
    return img->gameObject().AddComponent<Button>();
  }

  Canvas* canvas = nullptr;
};

TEST_F(UiPointer, PointerIsOverOnlyRaycastTargetsThatBlock) {
  MakeImage("Target", canvas->transform(), {0, 0}, {100, 100});
  MakeImage("Decor", canvas->transform(), {-200, 0}, {100, 100})->raycastTarget = false;
  RectTransform* pass = MakeRect("PassThrough", canvas->transform(), {200, 0}, {100, 100});
  pass->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  MakeImage("UnderPassThrough", pass->transform(), {0, 0}, {100, 100});
  struct Case {
    const char* what;
    Vector2 px;
    bool over;
  };
  // The target ends at x 410 and y 690. Its edge counts as inside, so (410, 690) hits and 411
  // misses. Decor is centred at 360 - 200 = 160 and the pass-through panel at 360 + 200 = 560.
  const Case cases[] = {
      {"on the target", {360, 640}, true},
      {"on its edge", {410, 690}, true},
      {"just outside", {411, 640}, false},
      {"on a graphic that is no raycast target", {160, 640}, false},
      {"under a group that lets rays through", {560, 640}, false},
      {"on nothing", {50, 50}, false},
  };
  for (const Case& c : cases) {
    PointAt(c.px);
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over) << c.what;
  }
}

// At x 350 all three images overlap: Back spans 310 to 410, Front 330 to 430 and Popup 335 to 355.
// The canvas with the higher sort order comes first, then later siblings before earlier ones, the
// reverse of draw order.
TEST_F(UiPointer, RaycastFindsTheTopMostGraphicFirst) {
  Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {100, 100});
  Image* front = MakeImage("Front", canvas->transform(), {20, 0}, {100, 100});
  Canvas* top = MakeCanvas("Top", 1);
  Image* popup = MakeImage("Popup", top->transform(), {-15, 0}, {20, 20});
  auto hits = EventSystem::RaycastAll({350, 640});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject.get(), &popup->gameObject());
  EXPECT_EQ(hits[1].gameObject.get(), &front->gameObject());
  EXPECT_EQ(hits[2].gameObject.get(), &back->gameObject());
}

TEST_F(UiPointer, ButtonTintShowsDisabledPressedAndNormal) {
  const Color base(1, 0.5f, 0.5f, 1);
  Button* button = MakeButton("Upgrade", {0, 0}, base);
  const Graphic* img = button->GetComponent<Graphic>();
  button->colors.disabledColor = Color(0.3f, 0.3f, 0.3f, 0.8f);
  button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  StepFrames(1);
  EXPECT_EQ(DrawnColor(img), base);

  button->interactable = false;
  StepSeconds(0.2);
  EXPECT_EQ(DrawnColor(img), base * Color(0.3f, 0.3f, 0.3f, 0.8f));

  button->interactable = true;
  StepSeconds(0.2);
  EXPECT_EQ(DrawnColor(img), base);

  Pointer::Press({360, 640});
  StepSeconds(0.2);
  EXPECT_EQ(DrawnColor(img), base * Color(0.5f, 0.5f, 0.5f, 1));
  Pointer::Release();
  StepSeconds(0.2);
  EXPECT_EQ(DrawnColor(img), base);

  // Halfway through the fade the tint is between the two.
  button->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  StepSeconds(0.05);
  const Color mid = DrawnColor(img);
  // Green fades from 0.5 to 0.5 x 0.3 = 0.15. Only the bounds are checked, so the test does not
  // fix the shape of the fade.
  EXPECT_LT(mid.g, 0.5f);
  EXPECT_GT(mid.g, 0.5f * 0.3f);
  StepSeconds(0.2);
  EXPECT_EQ(DrawnColor(img), base * Color(0.3f, 0.3f, 0.3f, 0.8f));
  EXPECT_FALSE(button->IsInteractable());
}

TEST_F(UiPointer, ClickRunsContentCallsAndListenersOnlyWhenReleasedOverTheButton) {
  Button* button = MakeButton("Play", {0, 0});
  GameObject* sinkObj = Create("Sink");
  auto* sink = sinkObj->AddComponent<ClickSink>();
  // A content call names its method as a string on a target object, while a listener is a plain
  // callback. Both hang on the same onClick and have to fire once per click.
  ButtonCall call;
  call.target = sinkObj;
  call.method = "Count";
  button->onClick.calls.push_back(call);
  int listened = 0;
  button->onClick.AddListener([&] { ++listened; });

  Pointer::Tap({360, 640});
  EXPECT_EQ(sink->clicks, 1);
  EXPECT_EQ(listened, 1);

  Pointer::Press({360, 640});
  // The button's right edge is at 410, so 600 is well clear of it.
  Pointer::Release({600, 640});
  EXPECT_EQ(sink->clicks, 1) << "released away from the button";

  button->interactable = false;
  Pointer::Tap({360, 640});
  EXPECT_EQ(sink->clicks, 1) << "not interactable";
  button->interactable = true;

  // A press on the button's label reaches the button.
  RectTransform* label = MakeRect("Label", button->transform(), {0, 0}, {80, 30});
  label->gameObject().AddComponent<Text>()->text = "PLAY";
  Pointer::Tap({360, 640});
  // The count goes from 1 to 2, which also shows that the two rejected clicks above were dropped
  // and not held back until the button was interactable again.
  EXPECT_EQ(sink->clicks, 2);
  EXPECT_EQ(listened, 2);
}

TEST_F(UiPointer, ContentCallPassesTheNamedTransform) {
  Button* left = MakeButton("LeftButton", {0, 0});
  GameObject* sinkObj = Create("Player");
  auto* sink = sinkObj->AddComponent<ClickSink>();
  ButtonCall call;
  call.target = sinkObj;
  call.method = "TakeObject";
  call.argument = ButtonArgument::Transform;
  // The argument is given as an object, but the Transform kind makes the method receive that
  // object's transform, as the recorded text shows.
  call.objectArgument = &left->gameObject();
  left->onClick.calls.push_back(call);
  ButtonCall missing;
  missing.target = sinkObj;
  missing.method = "NoSuchMethod";
  // The bad call comes after the good one. It has to leave a log message naming both the object
  // and the method, and the good call's result has to stand.
  left->onClick.calls.push_back(missing);
  Pointer::Tap({360, 640});
  EXPECT_EQ(sink->lastArgument, "LeftButton (Transform)");
  EXPECT_TRUE(log.Contains("no component of 'Player' has a method 'NoSuchMethod'"));
}

TEST_F(UiPointer, DragStartsPastTheThresholdAndEndsAtRelease) {
  auto* logger = MakeRect("Pad", canvas->transform(), {0, 0}, {300, 300})->gameObject().AddComponent<PointerLog>();
  // The image gives the pad something for the pointer to hit; the logger on the same object then
  // gets the hooks.
  logger->gameObject().AddComponent<Image>();
  Pointer::Press({360, 640});
  Pointer::MoveTo({365, 640});  // under the 10-pixel threshold
  Pointer::MoveTo({380, 640});
  Pointer::MoveTo({390, 640});
  Pointer::Release({395, 640});
  // 365 is only 5 pixels from the press, so nothing is logged. 380 is 20 away and brings both
  // begin and drag in one move. The release adds no drag for 395, and a click still comes after
  // the drag, between up and end, because the pointer is let go over the same object.
  EXPECT_EQ(logger->calls, (std::vector<std::string>{"down@360", "begin@380", "drag@380", "drag@390", "up@395",
                                                     "click@395", "end@395"}));
}

TEST_F(UiPointer, ButtonInsideAGroupThatBlocksNothingIsNotPressed) {
  Button* button = MakeButton("Hidden", {0, 0});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* group = button->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Pointer::Tap({360, 640});
  EXPECT_EQ(clicks, 0);
  // The same tap now has to work, which shows that the group setting alone caused the miss.
  group->blocksRaycasts = true;
  Pointer::Tap({360, 640});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, WorldSpaceCanvasIsHitThroughTheMainCamera) {
  testing::MakeMainCamera({0, 0, -10});
  Canvas* world = MakeCanvas("WorldCanvas");
  world->renderMode = RenderMode::WorldSpace;
  world->transform().set_position({0, 0, 0});  // it was made as a screen canvas, centred on the screen
  world->transform().set_localScale({0.01f, 0.01f, 0.01f});
  world->rectTransform()->sizeDelta = {200, 200};  // 2 x 2 world units at the origin
  Image* sign = MakeImage("Sign", world->transform(), {0, 0}, {0, 0});
  // With the anchors at opposite corners and a zero size, the sign fills the whole canvas.
  sign->rectTransform()->anchorMin = {0, 0};
  sign->rectTransform()->anchorMax = {1, 1};
  // One world unit at 10 units in front of a 60-degree camera is 640 / tan(30 deg) / 10 pixels.
  const float unit = 640 / std::tan(30 * Mathf::Deg2Rad) / 10;
  EXPECT_NEAR(sign->rectTransform()->GetScreenRect().width, 2 * unit, 0.01f);
  PointAt({360 + unit - 2, 640});
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  PointAt({360 + unit + 2, 640});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  auto list = CollectUiDrawList(720, 1280);
  // The fixture's own canvas holds no graphics, so the sign is the only item.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].worldSpace);
  // Corners of a world-space item are in world units, not pixels: half of 200 x 0.01 is 1.
  EXPECT_NEAR(list[0].corners[2].x, 1, 1e-5f);
}

}  // namespace
}  // namespace engine::ui_test
