// Ferlith: the diorama's press zone and its hold under a dragged object, the outcome scenes' timings and their
// missing-controller paths, and a placed object that ignores presses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/assets.h"
#include "games/find/ferlith/object_activation_handlers.h"
#include "games/find/ferlith/object_piece_drag.h"
#include "games/find/ferlith/stage_controller3_drag.h"
#include "tests/games/find/common/find_rig.h"

namespace ferlith {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using find_test::Pointer;

// Builds the characters, markers and canvases that an outcome scene needs, switches the scene on
// and measures the time until its last object shows. Such a scene sits on an inactive object and
// starts when that object is activated, which is also what a dropped piece does to its outcome.
// Scene() prepares the fields that the outcomes share, the test adds the others, and TimeUntil()
// starts and times the sequence. Two further tests cover the turning of the diorama and a piece
// that has already been placed.
class FerlithTest : public find_test::FindTest {
 protected:
  void SetUp() override {
    FindTest::SetUp();
    auto controller = std::make_unique<engine::AnimatorController>();
    controller->AddState("Idle");
    for (const char* s : {"sneak", "StageClear0", "SitDown", "Run", "Shoot", "Eat", "Attack"})
      controller->AddState(s, 1, false);
    // The asset database takes ownership of the controller. The fixture only borrows the pointer
    // and gives it to the animated characters.
    animatorController = static_cast<engine::AnimatorController*>(
        engine::AssetDatabase::Add("tests/ferlith/characters.json", std::move(controller)));
  }

  GameObject* Character(const std::string& name, bool animated) {
    GameObject* c = Create(name);
    // A character that is not animated gets no Animator at all, which is how the tests make the
    // missing-controller cases.
    if (animated) c->AddComponent<engine::Animator>()->controller = animatorController;
    return c;
  }
  GameObject* Point(const std::string& name, Vector3 at) {
    GameObject* p = Create(name);
    p->transform().set_localPosition(at);
    return p;
  }
  GameObject* Hidden(const std::string& name) {
    GameObject* o = Create(name);
    o->SetActive(false);
    return o;
  }
  /// An inactive after object carrying the scene T with the common fields set.
  template <class T>
  T* Scene(bool playerAnimated = true) {
    GameObject* after = Hidden(T().TypeName());
    // Added while the object is inactive, so the sequence waits and the test can still fill in the
    // fields of its own outcome.
    auto* scene = after->AddComponent<T>();
    // The fixture's pointers follow the newest scene: after a second call, player and the others
    // no longer mean the objects of the first.
    scene->player = player = Character("Player", playerAnimated);
    scene->playerTargetPosition = &Point("PlayerTarget", {2, 0, 0})->transform();
    scene->caption = caption = Create("Caption");
    scene->objectContainer = container = Create("Container");
    scene->finger = finger = Create("Finger");
    return scene;
  }
  /// Seconds from the after object's activation until `shown` holds (-1 when it never does within 10 s).
  double TimeUntil(GameObject& after, const std::function<bool()>& shown) {
    after.SetActive(true);
    // The canvases are made active, so a check before the first frame would hold at once and give
    // a time near 0. The clock starts before that frame and counts it in.
    const double start = engine::Time::unscaledTime();
    StepFrames(1);  // its Start hides its own canvas
    // The limit lies well above the longest sequence, 6.5 s, so -1 means that it stopped and not
    // that it was slow.
    if (!StepUntil(shown, 10)) return -1;
    return engine::Time::unscaledTime() - start;
  }

  engine::AnimatorController* animatorController = nullptr;
  GameObject *player = nullptr, *caption = nullptr, *container = nullptr, *finger = nullptr;
};

TEST_F(FerlithTest, APressAboveAFifthTurnsTheDioramaButNotUnderADraggedObject) {
  GameObject* street = Create("Street");
  auto* stage = Create("Stage")->AddComponent<StageController3Drag>();
  stage->objectToRotate = &street->transform();
  auto* box = Piece<ObjectPieceDrag>("Box", {0, 0, 0});
  // Through this link the box tells the stage that an object is being dragged.
  box->stageController = stage;
  // A fifth of 1001 is 200 in whole pixels. The press at exactly 200 does not count and the one at
  // 200.5 does, so the limit itself is outside the zone.
  engine::Screen::SetSize(720, 1001);
  StepFrames(1);
  Pointer::Press({100, 200});
  EXPECT_FALSE(stage->isRotating);
  Pointer::Release();
  Pointer::Press({100, 200.5f});
  EXPECT_TRUE(stage->isRotating) << "H div 5 is 200";
  Pointer::MoveTo({110, 200.5f});
  Pointer::Release();
  // Ten pixels to the right are -1 degree, read as 359.
  EXPECT_NEAR(street->transform().eulerAngles().y, 359, 1e-3);

  const Vector2 at = Px(box->transform().position());
  Pointer::Press(at);
  // The press on the box still starts a rotation; it is the drag flag that keeps the angle.
  EXPECT_TRUE(stage->isRotating && stage->isObjectBeingDragged);
  // Without the hold, 100 pixels would turn the street by another -10 degrees, to 349.
  Pointer::MoveTo(at + Vector2(100, 0));
  EXPECT_NEAR(street->transform().eulerAngles().y, 359, 1e-3) << "the diorama holds still under the box";
  Pointer::Release();
}

TEST_F(FerlithTest, EachOutcomeSceneReachesItsEndAfterItsOwnTime) {
  {
    SCOPED_TRACE("box on the wrong spot: game over");
    auto* s = Scene<ObjectActivationHandler>();
    s->police = Character("Police", true);
    s->policeTargetPosition = &Point("PoliceTarget", {-2, 0, 0})->transform();
    s->gameOverCanvas = Create("GameOverCanvas");
    // Gun, finish and mark start hidden, so finding them active proves that the sequence switched
    // them on.
    s->gun = Hidden("Gun");
    s->objectFinish = Hidden("Finish");
    s->exclamationMark = Hidden("Mark");
    const double t = TimeUntil(s->gameObject(), [&] { return s->gameOverCanvas->activeSelf(); });
    EXPECT_NEAR(t, 4.8, 0.05);
    EXPECT_TRUE(s->gun->activeSelf() && s->objectFinish->activeSelf() && s->exclamationMark->activeSelf());
    EXPECT_FALSE(caption->activeSelf() || container->activeSelf() || finger->activeSelf());
    EXPECT_PRED2(find_test::Near, s->police->transform().localPosition(), Vector3(-2, 0, 0));
    EXPECT_TRUE(log.Contains("Player object is assigned: Player"));
    EXPECT_TRUE(log.Contains("Police object is assigned: Police"));
    EXPECT_TRUE(log.Contains("Police moving to target position"));
  }
  {
    SCOPED_TRACE("box on the right spot: the meat comes");
    auto* s = Scene<ObjectActivationHandlerClear1>();
    s->meat = Hidden("Meat");
    s->gameOverCanvas = Create("GameOverCanvas2");
    // This outcome ends with the meat and not with a canvas, because the game goes on with a
    // second piece. For the same reason the container and finger stay visible, unlike at game
    // over.
    const double t = TimeUntil(s->gameObject(), [&] { return s->meat->activeSelf(); });
    EXPECT_NEAR(t, 4.5, 0.05);
    EXPECT_FALSE(s->gameOverCanvas->activeSelf()) << "only hidden at start";
    EXPECT_TRUE(container->activeSelf() && finger->activeSelf());
    EXPECT_PRED2(find_test::Near, player->transform().localPosition(), Vector3(2, 0, 0));
  }
  {
    SCOPED_TRACE("meat on the right spot: clear");
    auto* s = Scene<ObjectActivationMeatClear>();
    s->dog = Character("Dog", true);
    // This outcome has a second target for the player, who walks off and is hidden before the
    // canvas comes.
    s->playerTargetPositionEnd = &Point("PlayerEnd", {6, 0, 0})->transform();
    s->gameClearCanvas = Create("ClearCanvas");
    const double t = TimeUntil(s->gameObject(), [&] { return s->gameClearCanvas->activeSelf(); });
    EXPECT_NEAR(t, 6.5, 0.05);
    EXPECT_FALSE(player->activeSelf()) << "the character has left";
  }
  {
    SCOPED_TRACE("meat on the wrong spot: failure");
    auto* s = Scene<ObjectActivationMeatFail>();
    s->dog = Character("Dog2", true);
    s->police = Character("Police2", true);
    s->policeTargetPosition = &Point("PoliceTarget2", {-2, 0, 0})->transform();
    s->gameFailureCanvas = Create("FailureCanvas");
    // The two trash objects start in opposite states, and the sequence must swap them.
    s->trashBefore = Create("Trash");
    s->trashAfter = Hidden("TrashFallen");
    const double t = TimeUntil(s->gameObject(), [&] { return s->gameFailureCanvas->activeSelf(); });
    EXPECT_NEAR(t, 3.0, 0.05);
    EXPECT_TRUE(s->trashAfter->activeSelf());
    EXPECT_FALSE(s->trashBefore->activeSelf());
  }
}

TEST_F(FerlithTest, AMissingPlayerControllerSkipsOnlyItsMovesWhileAMissingDogOrPoliceControllerStops) {
  {
    SCOPED_TRACE("wrong box, no player controller");
    // The player has no Animator here. The 4.8 s must stay the same, as only the player's own
    // moves drop out and the police still carry the scene to its end.
    auto* s = Scene<ObjectActivationHandler>(false);
    s->police = Character("Police", true);
    s->policeTargetPosition = &Point("PoliceTarget", {-2, 0, 0})->transform();
    s->gameOverCanvas = Create("GameOverCanvas");
    EXPECT_NEAR(TimeUntil(s->gameObject(), [&] { return s->gameOverCanvas->activeSelf(); }), 4.8, 0.05);
    EXPECT_TRUE(log.Contains("Player animator is null"));
    // Still at the origin, where it was created, and not at its target (2, 0, 0).
    EXPECT_PRED2(find_test::Near, player->transform().localPosition(), Vector3::zero());
  }
  {
    SCOPED_TRACE("right meat, no player controller");
    auto* s = Scene<ObjectActivationMeatClear>(false);
    s->dog = Character("Dog", true);
    // No second target is set for the player, since its moves are skipped.
    s->gameClearCanvas = Create("ClearCanvas");
    EXPECT_NEAR(TimeUntil(s->gameObject(), [&] { return s->gameClearCanvas->activeSelf(); }), 6.5, 0.05);
  }
  {
    SCOPED_TRACE("wrong box, no police controller");
    auto* s = Scene<ObjectActivationHandler>();
    s->police = Character("Police3", false);
    s->gameOverCanvas = Create("GameOverCanvas3");
    // The canvas does not come within the limit, so TimeUntil() returns -1: without the police
    // Animator the sequence ends early.
    EXPECT_LT(TimeUntil(s->gameObject(), [&] { return s->gameOverCanvas->activeSelf(); }), 0);
    EXPECT_TRUE(log.Contains("Police animator is null"));
  }
  {
    SCOPED_TRACE("right meat, no dog controller");
    auto* s = Scene<ObjectActivationMeatClear>();
    s->dog = Character("Dog4", false);
    s->gameClearCanvas = Create("ClearCanvas4");
    // The same for the dog: the sequence stops before the clear canvas, though the player is
    // animated.
    EXPECT_LT(TimeUntil(s->gameObject(), [&] { return s->gameClearCanvas->activeSelf(); }), 0);
  }
}

TEST_F(FerlithTest, APlacedObjectIgnoresAPressSoNoSecondOutcomeStarts) {
  auto* box = Piece<ObjectPieceDrag>("Box", {0, 0, -10});
  GameObject* right = Spot("Right", {0, 0, 0});
  // The spot for the wrong outcome lies where the second drag ends, so a box that still reacted
  // would have something to land on.
  GameObject* wrong = Spot("Wrong", {6, 0, -10});  // under the box's later press
  box->objectBefore1 = right;
  box->objectBeforeFail = wrong;
  box->objectAfter1 = Hidden("RightAfter");
  box->objectAfterFail = Hidden("WrongAfter");
  StepFrames(1);
  const Vector2 at = Px(box->transform().position());
  Pointer::Press(at);
  // 250 pixels up the screen carry the box from z = -10 to the right spot at z = 0.
  for (int i = 1; i <= 10; ++i) Pointer::MoveTo(at + Vector2(0, 25.f * i));
  StepFrames(3);
  Pointer::Release();
  ASSERT_TRUE(box->objectAfter1->activeSelf());
  // Lets the placement finish, so that the second press meets a box at rest.
  StepSeconds(1);
  // An inactive box could not take a press anyway, and the rest of the test would prove nothing.
  ASSERT_TRUE(box->gameObject().activeSelf()) << "stays, invisible, where the play goes on";
  const Vector2 placed = Px(box->transform().position());
  Pointer::Press(placed);
  // 300 pixels to the right and 250 down, from the right spot towards the wrong one.
  for (int i = 1; i <= 10; ++i) Pointer::MoveTo(placed + Vector2(30.f * i, -25.f * i));
  StepFrames(3);
  Pointer::Release();
  EXPECT_FALSE(box->objectAfterFail->activeSelf());
  EXPECT_FALSE(wrong->activeSelf());
}

}  // namespace
}  // namespace ferlith
