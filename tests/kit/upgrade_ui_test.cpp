// The upgrade panel and its trigger, and the two hand-pointer overlays, in the kit scene and driven by the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "kit/finger_drag_ui_controller.h"
#include "kit/finger_uitest.h"
#include "kit/up_grade_ui.h"
#include "kit/upgrade_button_trigger.h"
#include "tests/kit/kit_test_support.h"

namespace kit_test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Pointer;

// Follows the upgrade panel from the player's position to the wallet: standing on the pad shows a
// button, its tap slides the panel up, and a button on the panel spends money. The trigger behind
// the pad is also tested alone, on a small zone built by hand, and the hand and arrow overlays are
// driven by pointer positions in pixels. Slides and squeezes take time, so the tests step past
// their ends before they compare final heights and scales, while open flags are read straight
// after the call or tap.
class UpgradePanel : public KitSceneFixture {
 protected:
  kit::UpGradeUI& Panel() { return Get<kit::UpGradeUI>("Canvas/UpgradePanel"); }
  float PanelY() { return Find("Canvas/UpgradePanel").transform().localPosition().y; }
  bool ButtonShown() { return Find("Canvas/UpgradeButton").activeInHierarchy(); }
  /// Puts the player on the pad or away from it and lets the physics see it.
  void PlacePlayer(Vector3 p) {
    Find("Player").transform().set_position(p);
    StepFrames(6);
  }
};

TEST_F(UpgradePanel, StandingOnThePadShowsTheButtonWhoseTapSlidesThePanelUpByItsHeight) {
  LoadKit();
  // Heights are measured from the panel's own hidden height, which is also where it rests after
  // the load.
  const float hideY = Panel()._hideY;
  EXPECT_FLOAT_EQ(hideY, PanelY());
  EXPECT_FALSE(ButtonShown());
  PlacePlayer({3.7f, 0, 5.2f});
  ASSERT_TRUE(ButtonShown());

  TapUi("Canvas/UpgradeButton");
  // The flag changes with the tap, before the slide has ended.
  EXPECT_TRUE(Panel().IsUIOpen());
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(PanelY(), hideY + 420);
  Panel().Show();  // a second show goes to the same height
  StepSeconds(0.6);
  // Had the second show counted from the current height, the panel would now be at hideY + 840.
  EXPECT_FLOAT_EQ(PanelY(), hideY + 420);
  EXPECT_TRUE(Panel().IsUIOpen());

  TapUi("Canvas/UpgradePanel/CloseButton");
  EXPECT_FALSE(Panel().IsUIOpen());
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(PanelY(), hideY);

  PlacePlayer({0, 0, -1});
  EXPECT_FALSE(ButtonShown());
}

TEST_F(UpgradePanel, TheLastCallDecidesWhereTheSlideEnds) {
  LoadKit();
  const float hideY = Panel()._hideY;
  // A hide soon after a show would end before the show's slide; the show's slide must not win afterwards.
  Panel().Show();
  // Three frames leave the first slide unfinished when the opposite call arrives.
  StepFrames(3);
  Panel().Hide();
  // One second is longer than either slide, so a slide left running would have moved the panel by
  // now.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), hideY);
  EXPECT_FALSE(Panel().IsUIOpen());

  // The reverse order: the panel is already down, and the show that follows two frames later must
  // win.
  Panel().Hide();
  StepFrames(2);
  Panel().Show();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(PanelY(), hideY + 420);
  EXPECT_TRUE(Panel().IsUIOpen());
}

TEST_F(UpgradePanel, TheSpendButtonOnThePanelPaysFromTheWallet) {
  engine::PlayerPrefs::SetInt("Money", 150);
  LoadKit();
  Panel().Show();
  // The panel finishes its slide first, so that the button is at rest when it is tapped.
  StepSeconds(0.6);
  TapUi("Canvas/UpgradePanel/SpendButton");
  // The button takes 100: 150 - 100 = 50. The second tap finds only 50, less than the price, so
  // the balance stays.
  EXPECT_EQ(CoinText(), "50");
  TapUi("Canvas/UpgradePanel/SpendButton");
  EXPECT_EQ(CoinText(), "50");
}

/// A trigger with an upgrade button, and two kinematic bodies tagged "Player".
class ButtonTrigger : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GameObject* zone = Create("Zone");
    zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
    trigger = zone->AddComponent<kit::UpgradeButtonTrigger>();
    button = Create("UpgradeButton");
    trigger->upgradeButton = button->AddComponent<engine::Button>();
    a = MakePlayer("A");
    b = MakePlayer("B");
    // The button is assigned before this first frame, after which the trigger has hidden it.
    StepFrames(1);
  }
  // Builds a body that starts at x = 5, outside the zone. Being kinematic, it is not moved by
  // forces or gravity and stays where Put leaves it.
  GameObject* MakePlayer(const char* name) {
    GameObject* go = Create(name);
    go->set_tag("Player");
    go->transform().set_position({5, 0, 0});
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    go->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    return go;
  }
  // Moves the body and steps six frames, so that the physics can report the entry or exit before
  // the test looks.
  void Put(GameObject* go, Vector3 p) {
    go->transform().set_position(p);
    StepFrames(6);
  }
  kit::UpgradeButtonTrigger* trigger = nullptr;
  GameObject* button = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
};

TEST_F(ButtonTrigger, OneExitHidesTheButtonHoweverManyEntered) {
  EXPECT_FALSE(button->activeSelf());
  Put(a, {0, 0, 0});
  EXPECT_TRUE(button->activeSelf());
  Put(b, {0.1f, 0, 0});
  // B is still inside at x = 0.1 when A leaves. The button hides all the same, so its state
  // follows the latest event and not the number of bodies inside.
  Put(a, {5, 0, 0});
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(ButtonTrigger, WithoutAButtonEntriesAndExitsDoNothing) {
  // The reference is cleared after the set-up frame, so the button is already hidden and the entry
  // must not bring it back.
  trigger->upgradeButton = nullptr;
  Put(a, {0, 0, 0});
  Put(a, {5, 0, 0});
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(button->activeSelf());
}

class FingerOverlays : public KitSceneFixture {
 protected:
  GameObject& DragHand() { return Find("Canvas/FingerOverlay/DragHand"); }
  GameObject& ReleaseHand() { return Find("Canvas/FingerOverlay/ReleaseHand"); }
  // Compares a hand's position with a pointer position in pixels, allowing a thousandth of a pixel
  // for rounding.
  void ExpectAt(GameObject& g, Vector2 px) {
    EXPECT_NEAR(g.transform().position().x, px.x, 1e-3);
    EXPECT_NEAR(g.transform().position().y, px.y, 1e-3);
  }
};

TEST_F(FingerOverlays, TheDragHandFollowsTheFingerAndTheReleaseHandStaysWhereItLifted) {
  LoadKit();
  auto& overlay = Get<kit::FingerDragUIController>("Canvas/FingerOverlay");
  EXPECT_FALSE(DragHand().activeSelf());
  EXPECT_FALSE(ReleaseHand().activeSelf());
  Pointer::Press({300, 500});
  EXPECT_TRUE(overlay.isDragging);
  EXPECT_TRUE(DragHand().activeSelf());
  ExpectAt(DragHand(), {300, 500});
  // Two moves in a row: the hand must end at the last position, not at the press or between the
  // two.
  Pointer::MoveTo({360, 620});
  Pointer::MoveTo({400, 700});
  ExpectAt(DragHand(), {400, 700});
  Pointer::Release();
  EXPECT_FALSE(overlay.isDragging);
  EXPECT_FALSE(DragHand().activeSelf());
  EXPECT_TRUE(ReleaseHand().activeSelf());
  // The release hand appears at the lift point (400, 700), not at the press point (300, 500), and
  // the next press hides it.
  ExpectAt(ReleaseHand(), {400, 700});
  Pointer::Press({200, 450});
  EXPECT_FALSE(ReleaseHand().activeSelf());
}

TEST_F(FingerOverlays, WithoutAReleaseImageALiftOnlyHidesTheDragHand) {
  LoadKit();
  // Only the overlay's reference is cleared; the image object stays in the scene, so the test can
  // still check that it is inactive.
  Get<kit::FingerDragUIController>("Canvas/FingerOverlay").fingerReleaseImage = nullptr;
  Pointer::Press({300, 500});
  Pointer::Release();
  EXPECT_FALSE(DragHand().activeSelf());
  EXPECT_FALSE(ReleaseHand().activeSelf());
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(FingerOverlays, TheArrowPointsFromTheBottomMiddleToThePointerAndSqueezesOnEachPress) {
  LoadKit();
  GameObject& arrow = Find("Canvas/FingerArrow");
  // The pointer moves without a press, so the arrow has to follow it while no button is held.
  engine::Input::FeedPointerMove({560, 200});
  StepFrames(1);
  ExpectAt(arrow, {560, 200});
  // atan2(200, 560 - 360) = 45 degrees; minus 90.
  EXPECT_NEAR(arrow.transform().eulerAngles().z, 315, 1e-3);
  engine::Input::FeedPointerMove({100, 300});
  StepFrames(1);
  // Left of the middle, 100 - 360 = -260 and atan2 gives about 130.9 degrees; minus 90 leaves
  // about 40.9. The earlier result, 45 - 90 = -45, was read back as 315.
  EXPECT_NEAR(arrow.transform().eulerAngles().z, std::atan2(300.f, -260.f) * 57.2957795f - 90, 1e-3);

  Pointer::Press({100, 300});
  StepSeconds(0.1);
  // The absolute difference accepts growing as well as shrinking: only a visible change is
  // required here.
  EXPECT_GT(std::abs(arrow.transform().localScale().x - 1), 0.01f);
  Pointer::Release();
  // A second press mid-squeeze: the scale still comes back to exactly 1.
  Pointer::Press({100, 300});
  Pointer::Release();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(arrow.transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(arrow.transform().localScale().y, 1);
}

}  // namespace
}  // namespace kit_test
