// The shared drag-steering rule and the kit's three drag-steered players, driven by the pointer frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/assets.h"
#include "engine/core/screen.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "kit/drag_steering.h"
#include "kit/player_controller.h"
#include "tests/kit/kit_test_support.h"

namespace kit_test {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Pointer;
using kit::DragSteering;

// Feeds a simulated finger to the drag-steered players and to a small member of the same rule, and
// compares anchor, direction, velocity and animation state after each move. Pointer calls run a
// frame themselves, so their effect can be read at once; animation changes often show only a frame
// later, and body motion needs physics steps. The fixture tests cover the full controllers, and
// the later plain tests cover the rule's band, its shortest drag and its camera-relative
// direction.
void ExpectVec(Vector3 got, Vector3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// Holds the parts of the player made last. Each MakePlayer call overwrites these pointers, so a
// test that makes several players must finish with one before it makes the next.
class PlayerSteering : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The two sides differ on purpose: the threshold is a share of the height, 1920, while the
    // drag is divided by the width, 1080.
    engine::Screen::SetSize(1080, 1920);
  }

  /// A floating body (no gravity) with the controller of type T, its animator, dust and a step probe.
  template <class T>
  T& MakePlayer(float threshold, bool withBody = true) {
    engine::GameObject* go = Create("Player");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->controller =
        engine::AssetDatabase::Load<engine::AnimatorController>("templates/kit/player_animator.json");
    dust = Create("Dust", &go->transform());
    // The dust starts hidden, so finding it active later proves that the controller switched it
    // on.
    dust->SetActive(false);
    if (withBody) {
      body = go->AddComponent<engine::Rigidbody>();
      body->useGravity = false;
      go->AddComponent<engine::SphereCollider>();
    }
    probe = go->AddComponent<StepVelocityProbe>();
    // Without a body this stays null, as does the controller's rb below.
    probe->body = body;
    // The controller is added last and its fields are filled before the first frame, so its first
    // update already finds them set.
    T* c = go->AddComponent<T>();
    c->screenPositionFollowThreshold = threshold;
    c->moveSpeed = 10;
    c->rb = body;
    c->playerAnimator = animator;
    c->SmokeEffect = dust;
    player = go;
    StepFrames(1);
    return *c;
  }
  std::string State() { return player->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name; }

  engine::GameObject* player = nullptr;
  engine::GameObject* dust = nullptr;
  engine::Rigidbody* body = nullptr;
  StepVelocityProbe* probe = nullptr;
};

TEST_F(PlayerSteering, TheAnchorTrailsTheFingerAtTheThresholdAndTheBodyMovesByTheTrailingDrag) {
  auto& pc = MakePlayer<kit::PlayerController>(0.1f);
  Pointer::Press({500, 800});
  // The anchor is read straight after the press, so it must be set in the frame the press itself
  // runs.
  ExpectVec(pc.clickedScreenPosition, {500, 800, 0});
  Pointer::MoveTo({1000, 800});
  // T = 0.1 x 1920 = 192 px: the anchor sits 192 px behind the finger.
  ExpectVec(pc.clickedScreenPosition, {808, 800, 0});
  StepFrames(12);
  // The trailing drag is 192 px wide; 192 / 1080 × 10 is about 1.78 units per second.
  const float dv = 192.f / 1080.f * 10.f;
  ASSERT_FALSE(probe->velocities.empty());
  ExpectVec(probe->last(), {dv, 0, 0});
  ExpectVec(pc.lastDirection, {192.f / 1080.f, 0, 0});
  ExpectVec(player->transform().forward(), {1, 0, 0});
  EXPECT_EQ(State(), "Run");
  EXPECT_TRUE(dust->activeSelf());
  // Twelve frames are 0.2 seconds, so at 1.78 units per second the body covers about 0.36, a
  // little over the bound.
  EXPECT_GT(player->transform().position().x, 0.3f);
}

TEST_F(PlayerSteering, HoldingStillAtThePressPointRunsAndShowsDustButAddsNoMotionOrFacing) {
  auto& pc = MakePlayer<kit::PlayerController>(0.1f);
  // A turn of 30 degrees would be lost if a drag of no length still set the facing.
  player->transform().set_rotation(Quaternion::Euler(0, 30, 0));
  Pointer::Press({500, 800});
  StepFrames(10);
  EXPECT_EQ(State(), "Run");
  EXPECT_TRUE(dust->activeSelf());
  // Every recorded step is checked, not just the last, so a brief push at the press would be
  // caught.
  for (Vector3 v : probe->velocities) ExpectVec(v, Vector3::zero());
  ExpectVec(pc.lastDirection, Vector3::zero());
  EXPECT_NEAR(player->transform().eulerAngles().y, 30, 1e-3);
}

TEST_F(PlayerSteering, ReleaseStopsTheBodyHidesTheDustAndFacesTheLastDirection) {
  auto& pc = MakePlayer<kit::PlayerController>(0.1f);
  Pointer::Press({500, 800});
  // The finger goes up 300 px, more than the 192 px threshold, so the drag is held at 192 px. Up
  // the screen becomes +z in the world.
  Pointer::MoveTo({500, 1100});
  StepFrames(3);
  ExpectVec(player->transform().forward(), {0, 0, 1});
  // Something else turns the body during the hold; the release turns it back to the drag's direction.
  player->transform().set_rotation(Quaternion::Euler(0, -90, 0));
  // The velocity, facing and dust are checked with no further frame, so the release must settle
  // them in its own frame.
  Pointer::Release();
  ExpectVec(body->velocity(), Vector3::zero());
  ExpectVec(player->transform().forward(), {0, 0, 1});
  ExpectVec(pc.lastDirection, {0, 0, 192.f / 1080.f});
  EXPECT_FALSE(dust->activeSelf());
  // The idle state is visible only after the animator has had another frame.
  StepFrames(1);
  EXPECT_EQ(State(), "Idle_A");
}

TEST_F(PlayerSteering, ReleaseRightAfterAPressLeavesTheFacingAsItWas) {
  MakePlayer<kit::PlayerController>(0.1f);
  player->transform().set_rotation(Quaternion::Euler(0, 30, 0));
  // A tap has no movement in it, so no direction is recorded that the release could turn the
  // player to.
  Pointer::Tap({400, 400});
  StepFrames(1);
  EXPECT_NEAR(player->transform().eulerAngles().y, 30, 1e-3);
  EXPECT_EQ(State(), "Idle_A");
  ExpectVec(body->velocity(), Vector3::zero());
}

TEST_F(PlayerSteering, AZeroThresholdKeepsTheAnchorOnTheFingerSoTheBodyStays) {
  // A threshold of zero gives a trailing distance of 0 × 1920 = 0 px: the anchor lands on the
  // finger at each move and no drag is left.
  auto& pc = MakePlayer<kit::PlayerController>(0);
  Pointer::Press({500, 800});
  Pointer::MoveTo({900, 1200});
  StepFrames(10);
  ExpectVec(pc.clickedScreenPosition, {900, 1200, 0});
  ExpectVec(player->transform().position(), Vector3::zero());
}

TEST_F(PlayerSteering, TheAttackJumpHoldsTheAnimationsForASixthOfTheStateItReplaces) {
  auto& pc = MakePlayer<kit::PlayerController>(0.1f);
  // At rest the current state is Idle_A (1.2 s): the jump holds for 0.2 s.
  pc.PlayAttackAnimation();
  EXPECT_TRUE(pc.isSpinning);
  // The flag is set by the call itself, but the animator enters the jump only on the next frame.
  StepFrames(1);
  EXPECT_EQ(State(), "Jump");
  Pointer::Press({500, 800});
  Pointer::MoveTo({700, 800});
  EXPECT_EQ(State(), "Jump");  // steering goes on without cutting the jump
  auto* animator = player->GetComponent<engine::Animator>();
  // The progress is kept so that the check after the second call can tell a jump that went on from
  // one that began again.
  const float played = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  pc.PlayAttackAnimation();  // ignored: neither the jump nor the wait starts again
  Pointer::Release();
  EXPECT_EQ(State(), "Jump");
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, played);
  // Four frames have passed since the jump began: the single step, the press, the move and the
  // release. Taking them and 0.03 off the 0.2 seconds stops just before the end, and the 0.05 that
  // follows goes just past it.
  StepSeconds(0.2 - 4.0 / 60 - 0.03);
  EXPECT_TRUE(pc.isSpinning);
  StepSeconds(0.05);
  EXPECT_FALSE(pc.isSpinning);
  // The flag drops first; the return to idle shows one frame later.
  StepFrames(1);
  EXPECT_EQ(State(), "Idle_A");

  // While running the current state is Run (0.6 s): the jump holds for 0.1 s.
  Pointer::Press({500, 800});
  Pointer::MoveTo({700, 800});
  StepFrames(1);
  ASSERT_EQ(State(), "Run");
  pc.PlayAttackAnimation();
  // Now 0.08 seconds is still inside the hold of 0.1, and 0.04 more makes 0.12, which is past it.
  StepSeconds(0.08);
  EXPECT_TRUE(pc.isSpinning);
  StepSeconds(0.04);
  EXPECT_FALSE(pc.isSpinning);
}

TEST_F(PlayerSteering, AJumpCutOffByDeactivationDoesNotHoldTheAnimationsForGood) {
  auto& pc = MakePlayer<kit::PlayerController>(0.1f);
  pc.PlayAttackAnimation();
  player->SetActive(false);  // its routines stop with it
  StepSeconds(0.5);
  player->SetActive(true);
  // The wait that would clear the flag died with the deactivation, so the flag has to be cleared
  // some other way or steering could never change the animation again.
  EXPECT_FALSE(pc.isSpinning);
  Pointer::Press({500, 800});
  Pointer::MoveTo({700, 800});
  StepFrames(1);
  EXPECT_EQ(State(), "Run");
}

// The animation state names seen at three moments of one run, so the player variants can be
// compared side by side.
struct VariantStates {
  std::string held, released, afterJump;
};

// Runs the same press, release and jump on any controller type, so that a difference in the
// results comes from the controller alone.
class PlayerVariants : public PlayerSteering {
 protected:
  template <class T>
  VariantStates Play() {
    auto& pc = MakePlayer<T>(0.1f);
    VariantStates s;
    Pointer::Press({500, 800});
    Pointer::MoveTo({700, 800});
    StepFrames(1);
    s.held = State();
    Pointer::Release();
    StepFrames(1);
    s.released = State();
    pc.PlayAttackAnimation();
    // Half a second outlasts the jump hold, which is 0.2 seconds from Idle_A, and leaves time for
    // the state after it to show.
    StepSeconds(0.5);
    s.afterJump = State();
    return s;
  }
};

TEST_F(PlayerVariants, TheSwimCopyPlaysSwimWhereTheOthersRunAndIdle) {
  const VariantStates plain = Play<kit::PlayerController>();
  EXPECT_EQ(plain.held, "Run");
  EXPECT_EQ(plain.released, "Idle_A");
  EXPECT_EQ(plain.afterJump, "Idle_A");
  // The old player goes at once, before the next one is made; otherwise both would follow the same
  // pointer.
  DestroyImmediate(player);
  const VariantStates ufo = Play<kit::PlayerControllerUFO>();
  EXPECT_EQ(ufo.held, "Run");
  EXPECT_EQ(ufo.released, "Idle_A");
  EXPECT_EQ(ufo.afterJump, "Idle_A");
  DestroyImmediate(player);
  const VariantStates swim = Play<kit::PlayerControllerSwim>();
  EXPECT_EQ(swim.held, "Swim");
  EXPECT_EQ(swim.released, "Swim");
  EXPECT_EQ(swim.afterJump, "Swim");
}

TEST_F(PlayerSteering, AMissingBodyIsReportedOnceAndTheFingerStillTurnsThePlayer) {
  MakePlayer<kit::PlayerController>(0.1f, /*withBody=*/false);
  Pointer::Press({500, 800});
  Pointer::MoveTo({500, 400});
  Pointer::Release();
  // Press, move and release each run the controller, yet the missing body is reported once, and
  // the next check shows that nothing else was logged.
  EXPECT_EQ(log.Count(kit::PlayerControllerBase::kMissingBody), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  // The finger moved down the screen, which is -z in the world; turning goes through the transform
  // and needs no body.
  ExpectVec(player->transform().forward(), {0, 0, -1});
}

/// A member of the family as later games add them: a lower-half band that gates holds too, a fixed anchor, a
/// translation, and no release facing.
class SlidingMember : public engine::Component, private DragSteering::Member {
 public:
  std::vector<kit::DragBranch> branches;
  int stops = 0, faces = 0, refused = 0;
  Vector3 anchor, lastDirection;
  // The rule works on this object's own anchor and lastDirection, so tests read its state straight
  // from these fields. Both are declared before the rule and are therefore constructed first.
  DragSteering rule{*this, anchor, lastDirection, {.bandDivisor = 2, .bandGatesHold = true, .faceOnRelease = false}};

  // One entry is added per frame, so the last one tells what the rule did with the latest pointer
  // action.
  void Update() override { branches.push_back(rule.Step()); }

 private:
  void MoveBody(const kit::DragFrame& f) override {
    // The step is a fixed 0.1 times the direction per frame, with no frame time in it, so the
    // expected position follows from the number of held frames.
    transform().Translate(f.direction * 0.1f, engine::Space::World);
    // The facing is set only when RecordDirection accepts the direction.
    if (rule.RecordDirection(f.direction)) transform().set_forward(f.direction);
  }
  // These overrides only count their calls, which shows when the rule asks for a stop or a turn
  // and when it refuses a press.
  void StopBody() override { ++stops; }
  void Face(Vector3) override { ++faces; }
  void OnRefusedPress(Vector3) override { ++refused; }
};

TEST(DragSteeringRule, APressCountsOnlyAtOrBelowTheBandEdgeOfWholePixels) {
  // Plain tests have no fixture to tidy up for them, so the engine state is reset at the start and
  // again at the end.
  engine::testing::ResetEngineState();
  engine::Screen::SetSize(720, 1281);  // 1281 / 2 = 640, the remainder dropped
  auto* m = engine::GameObject::Create("Slider")->AddComponent<SlidingMember>();
  // 640.5 is exactly half of 1281 but lies above the whole-pixel edge of 640, so the press is
  // refused. The next press, at 640, sits on the edge and counts.
  Pointer::Press({300, 640.5f});
  EXPECT_EQ(m->branches.back(), kit::DragBranch::None);
  ExpectVec(m->anchor, Vector3::zero());
  EXPECT_EQ(m->refused, 1) << "the member hears of the refused press";
  Pointer::Release();
  Pointer::Press({300, 640});
  EXPECT_EQ(m->branches.back(), kit::DragBranch::Press);
  ExpectVec(m->anchor, {300, 640, 0});
  // A fixed anchor stays at the press however far the finger goes.
  Pointer::MoveTo({300, 100});
  EXPECT_EQ(m->branches.back(), kit::DragBranch::Hold);
  ExpectVec(m->anchor, {300, 640, 0});
  const Vector3 moved = m->transform().position();
  // The drag from 640 to 100 points straight down with unit length, and the one held frame moves
  // the object by 0.1.
  ExpectVec(moved, {0, -0.1f, 0});
  // Holds above the band are ignored too.
  Pointer::MoveTo({300, 900});
  // A gated hold reports None and moves nothing, yet the press is not forgotten: the release that
  // follows is still reported as one.
  EXPECT_EQ(m->branches.back(), kit::DragBranch::None);
  ExpectVec(m->transform().position(), moved);
  Pointer::Release();
  EXPECT_EQ(m->branches.back(), kit::DragBranch::Release);
  // The release stops the body whatever the band: also after the ignored press above.
  EXPECT_EQ(m->stops, 2);
  // faceOnRelease is off, so neither release may call Face, although a direction was recorded.
  EXPECT_EQ(m->faces, 0);
  EXPECT_EQ(m->refused, 1) << "counted presses and ignored holds are no refused presses";
  engine::testing::ResetEngineState();
}

TEST(DragSteeringRule, ADragOf1eMinus5PixelsOrLessHasNoDirection) {
  // The lengths lie on both sides of the limit. 1e-5 itself still has no direction, while 1.5e-5
  // already gives a full unit vector.
  const struct {
    float length;
    bool hasDirection;
  } cases[] = {{0, false}, {1e-6f, false}, {1e-5f, false}, {1.5e-5f, true}, {3, true}};
  for (const auto& c : cases) {
    const kit::DragFrame f = DragSteering::Measure({c.length, 0, 0}, Vector3::zero());
    // The length is reported as measured even where the direction is zero.
    EXPECT_FLOAT_EQ(f.length, c.length);
    ExpectVec(f.direction, c.hasDirection ? Vector3{1, 0, 0} : Vector3::zero(), 1e-6f);
  }
}

TEST(DragSteeringRule, CameraRelativeDirectionUsesTheFlattenedForwardAndTheRightVectorAsItIs) {
  engine::testing::ResetEngineState();
  auto* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
  const struct {
    Vector3 euler;
    Vector2 drag;
    Vector3 world;
  } cases[] = {
      {{30, 90, 0}, {0, 1}, {1, 0, 0}},                 // pitched down, facing +x: up the screen is +x
      {{30, 90, 0}, {1, 0}, {0, 0, -1}},                // its right is -z
      {{90, 0, 0}, {0, 1}, {0, 0, 0}},                  // straight down: no forward left to follow
      {{0, 0, 0}, {0.6f, 0.8f}, {0.6f, 0, 0.8f}},
  };
  // With a pitch of 30 degrees the forward vector has a downward part. The first case expects
  // exactly (1, 0, 0), so that part is dropped and the rest brought back to unit length. In the
  // last case right is +x and forward +z, so (0.6, 0.8) becomes (0.6, 0, 0.8).
  for (const auto& c : cases) {
    cam->transform().set_rotation(Quaternion::Euler(c.euler));
    ExpectVec(DragSteering::CameraRelativeDirection(c.drag, cam), c.world, 1e-4f);
  }
  // Without a camera there is nothing to be relative to, and the result is zero rather than a
  // world-axis direction.
  ExpectVec(DragSteering::CameraRelativeDirection({0, 1}, nullptr), Vector3::zero());
  engine::testing::ResetEngineState();
}

}  // namespace
}  // namespace kit_test
