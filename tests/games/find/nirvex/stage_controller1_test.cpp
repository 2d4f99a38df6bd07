// Nirvex's StageController1: the press zone, tap against drag, pair finding, wrong taps and the clear.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/scene_lookup.h"
#include "games/find/nirvex/stage_controller1.h"
#include "tests/games/find/common/find_rig.h"

namespace nirvex {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using find_test::Pointer;

// Feeds pointer presses, moves and releases to a StageController1 and checks whether each becomes
// a turn, a found pair or a wrong tap. SetUp wires the controller to plain objects, and Pair adds
// two boxes and registers them as a group. Pairs are registered before the first frame, and the
// tests then follow remainingObjectGroups as taps empty it. Taps aim at world points turned into
// screen positions by Px.
class NirvexTest : public find_test::FindTest {
 protected:
  void SetUp() override {
    FindTest::SetUp();
    house = Create("House");
    garden = Create("Garden");
    canvas = Create("ClearCanvas");
    caption = Create("Caption");
    finger = Create("Finger");
    marker = Marker();
    // Copies carry the suffix that Effects looks for, so this source object is not counted.
    effect = engine::World::Get().CreateObject("Effect", nullptr, true);
    controller = Create("StageController1")->AddComponent<StageController1>();
    controller->objectToRotate = &house->transform();
    controller->objectToRotate2 = &garden->transform();
    controller->gameClearCanvas = canvas;
    controller->caption = caption;
    controller->fingerObject = finger;
    controller->wrongMarker = marker;
    controller->effectPrefab = effect;
    controller->playCamera = RigView("PlayCamera");
    controller->clearCamera = RigView("ClearCamera");
    // Starts switched off, so the clear test can see the two cameras swap.
    controller->clearCamera->gameObject().SetActive(false);
  }
  /// A pair of tappable boxes at the two points.
  ObjectGroup Pair(const std::string& name, Vector3 a, Vector3 b) {
    ObjectGroup group;
    // Each round creates one box and stores it through a pointer to its slot in the group. The
    // suffixes give names such as Apple1 and Apple2, which the log checks rely on.
    for (auto [slot, at, suffix] : {std::tuple{&group.object1, a, "1"}, std::tuple{&group.object2, b, "2"}}) {
      GameObject* o = Create(name + suffix);
      o->transform().set_position(at);
      o->AddComponent<engine::BoxCollider>();
      *slot = o;
    }
    // Added once both slots are filled, so the controller's list never holds half a pair.
    controller->objectGroups.push_back(group);
    return group;
  }
  static int Effects() { return static_cast<int>(engine::testing::FindSceneObjects("Effect(Clone)").size()); }

  GameObject *house, *garden, *canvas, *caption, *finger, *marker, *effect;
  StageController1* controller;
};

TEST_F(NirvexTest, APressTurnsAboveATwentiethOfTheScreenAndTheBottomBandAlwaysTaps) {
  struct Case {
    float y;
    bool turns;
  };
  // A twentieth of 1001 is 50.05, so 50.5 lies just above the border and 50 just below it.
  engine::Screen::SetSize(720, 1001);
  StepFrames(1);
  for (const Case c : {Case{50.5f, true}, Case{50, false}}) {
    SCOPED_TRACE(testing::Message() << "y " << c.y);
    // Drops the lines of the previous case, which would otherwise satisfy this one.
    log.Clear();
    Pointer::Press({200, c.y});
    EXPECT_EQ(controller->isRotating, c.turns);
    Pointer::MoveTo({300, c.y});
    Pointer::Release();
    EXPECT_EQ(log.Contains("No Object Hit"), !c.turns) << "a press that never turns is a tap";
  }
  // The first case drags 100 pixels to the right and turns by -10 degrees, read as 350. The second
  // adds nothing, since its press lies in the bottom band.
  EXPECT_NEAR(house->transform().eulerAngles().y, 350, 1e-2);
  EXPECT_NEAR(garden->transform().eulerAngles().y, 350, 1e-2) << "both objects turn together";
}

TEST_F(NirvexTest, MovingMoreThanFivePixelsInOneFrameMakesTheReleaseSelectNothing) {
  const ObjectGroup pair = Pair("Apple", {0, 0, 0}, {4, 0, 0});
  StepFrames(1);
  const Vector2 at = Px({0, 0, 0});
  Pointer::Press(at);
  Pointer::MoveTo(at + Vector2(6, 0));
  // The release returns to the box, so the one jump of 6 pixels is what spoils the tap, not where
  // the finger ends.
  Pointer::Release(at);
  EXPECT_FALSE(log.Contains("Hit Object"));
  EXPECT_EQ(controller->remainingObjectGroups.size(), 1u);
  Pointer::Press(at);
  // Exactly 5 pixels is still a tap, as the limit has to be exceeded.
  Pointer::MoveTo(at + Vector2(5, 0));
  Pointer::Release(at);
  EXPECT_TRUE(log.Contains("Hit Object: Apple1"));
  EXPECT_TRUE(controller->remainingObjectGroups.empty());
}

TEST_F(NirvexTest, TappingAFoundPairAgainOrEmptySpaceIsAWrongTap) {
  Pair("Apple", {0, 0, 0}, {4, 0, 0});
  // A second pair keeps the game from clearing when the first is found.
  Pair("Duck", {-4, 0, 4}, {-4, 0, -4});
  StepFrames(1);
  Pointer::Tap(Px({0, 0, 0}));
  EXPECT_EQ(Effects(), 2) << "one effect at each object of the pair";
  EXPECT_FALSE(marker->activeSelf());
  Pointer::Tap(Px({4, 0, 0}));
  EXPECT_TRUE(log.Contains("Hit Object: Apple2"));
  EXPECT_TRUE(marker->activeSelf()) << "a found object keeps its collider: tapping it again is wrong";
  EXPECT_EQ(controller->remainingObjectGroups.size(), 1u);
  StepSeconds(1);
  // No box stands at this point, so the tap takes the other wrong path, hitting nothing at all.
  Pointer::Tap(Px({8, 0, 8}));
  EXPECT_TRUE(log.Contains("No Object Hit"));
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(NirvexTest, TheLastPairClearsTheGameAndTheControllerStopsHalfASecondLater) {
  Pair("Apple", {0, 0, 0}, {4, 0, 0});
  Pair("Duck", {-4, 0, 4}, {-4, 0, -4});
  StepFrames(1);
  EXPECT_FALSE(canvas->activeSelf());
  // Tapping the second object of a pair finds it just as the first does.
  Pointer::Tap(Px({4, 0, 0}));
  EXPECT_FALSE(canvas->activeSelf());
  Pointer::Tap(Px({-4, 0, -4}));
  EXPECT_EQ(Effects(), 4);
  EXPECT_TRUE(log.Contains("StageController: All objects deactivated, game clear."));
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_FALSE(caption->activeSelf());
  EXPECT_FALSE(finger->activeSelf());
  EXPECT_TRUE(controller->clearCamera->gameObject().activeSelf());
  EXPECT_FALSE(controller->playCamera->gameObject().activeSelf());
  // 0.4 s is before the half-second stop, and the next 0.15 s bring it to 0.55 s, just past it.
  StepSeconds(0.4);
  EXPECT_TRUE(controller->enabled());
  StepSeconds(0.15);
  EXPECT_FALSE(controller->enabled());
  // With the controller enabled, these 200 pixels would turn the house by about 20 degrees.
  Pointer::Drag({100, 600}, {300, 600}, 5);
  EXPECT_NEAR(house->transform().eulerAngles().y, 0, 1e-3) << "a disabled controller no longer turns";
}

}  // namespace
}  // namespace nirvex
