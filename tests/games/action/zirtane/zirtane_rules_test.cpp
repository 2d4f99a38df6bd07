// Zirtane's press rules, its shot and the outcome of hits, on a small rig: a camera on the drag rig looking down +z
// at a target, a second target and civilians standing elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/zirtane/rotate_with_drag.h"
#include "games/action/zirtane/sniper_bullet.h"
#include "games/action/zirtane/target_manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::IsSceneObjectActive;
using engine::testing::Pointer;
using zirtane::RotateWithDrag;
using zirtane::TargetManager;

// Presses start here, and the pixel distances in the cases are measured from this point.
constexpr engine::Vector2 kCentre{360, 640};

// Builds the whole game in code and steps past its opening, so a test begins with the rig at rest,
// facing TargetA and allowed to shoot. Tests aim by setting the rig's rotation and shoot with a
// short press.
class ZirtaneRig : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    // The flag is static and outlives a test, so a value left by the one before would decide
    // whether this one can shoot.
    RotateWithDrag::canShoot = true;
    GameObject* camera = Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    rig = Create("Rig");
    rig->transform().set_position({0, 1, -10});
    drag = rig->AddComponent<RotateWithDrag>();
    drag->mainCamera = AddCamera("Overview", 10);
    drag->playCamera = AddCamera("Play", 9);
    drag->shootCamera = AddCamera("Scope", 8);
    drag->shootHand = Create("Hand");
    drag->shootUI = Create("ShootUI");
    // As a child of the rig the spawn point turns with the sight. It sits 0.1 below and 0.5 ahead
    // of the rig's origin, so a bullet's path is not exactly the centre ray.
    GameObject* spawn = Create("Spawn", &rig->transform());
    spawn->transform().set_localPosition({0, -0.1f, 0.5f});
    drag->bulletSpawnPoint = &spawn->transform();
    drag->bulletPrefab = MakeBulletTemplate();

    manager = Create("Manager")->AddComponent<TargetManager>();
    // Straight ahead of the unturned rig: the capsule's centre is at height 1, the same as the
    // rig. The other three stand at least 30 to the side, so a shot without turning can only meet
    // this one.
    targetA = Person("TargetA", "Target", {0, 0, 2});
    targetB = Person("TargetB", "Target", {30, 0, 2});
    civilian = Person("Civilian", "Civilian", {-30, 0, 2});
    other = Person("Other", "Civilian", {-40, 0, 2});
    manager->civilians = {civilian, other};
    // Each record ties a person to the icon shown before the hit and the one shown after it. The
    // second starts hidden, and the tests find both by the person's name plus Icon or Done.
    for (GameObject* t : {targetA, targetB}) {
      zirtane::TargetInfo info{t, Create(t->name() + "Icon"), Create(t->name() + "Done")};
      info.uiIconAfter->SetActive(false);
      manager->targetInfos.push_back(info);
    }
    manager->clearUI = Inactive("Clear");
    manager->GameOverUI = Inactive("GameOver");
    manager->ScopeUI = Create("Scope UI");
    manager->FailEffect = Inactive("Fail");
    StepSeconds(4);  // the opening and its camera blend
  }

  engine::Ref<engine::VirtualCamera> AddCamera(const std::string& name, int priority) {
    auto* cam = Create(name, &rig->transform())->AddComponent<engine::VirtualCamera>();
    cam->Priority = priority;
    return cam;
  }
  GameObject* Inactive(const std::string& name) {
    GameObject* g = Create(name);
    g->SetActive(false);
    return g;
  }
  GameObject* MakeBulletTemplate() {
    GameObject* bullet = Create("BulletTemplate");  // parked far below, out of every line of sight
    bullet->transform().set_position({0, -100, 0});
    auto* body = bullet->AddComponent<engine::Rigidbody>();
    // Without gravity the bullet keeps the direction it was fired in, which the flight test
    // measures.
    body->useGravity = false;
    // Continuous detection keeps a fast, small bullet from passing through a person between two
    // physics steps.
    body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
    bullet->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    bullet->AddComponent<zirtane::SniperBullet>();
    return bullet;
  }
  GameObject* Person(const std::string& name, const std::string& tag, Vector3 at) {
    GameObject* p = Create(name);
    p->set_tag(tag);
    p->transform().set_position(at);
    auto* capsule = p->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 1, 0};
    controllers.push_back(std::make_unique<engine::AnimatorController>());
    controllers.back()->states = {{"Idle"}, {"Dead"}, {"Panic"}};
    // The animator gets a plain pointer while the vector owns the controller. When the vector
    // grows only the unique_ptrs move, so earlier pointers stay valid.
    p->AddComponent<engine::Animator>()->controller = controllers.back().get();
    return p;
  }
  std::vector<std::unique_ptr<engine::AnimatorController>> controllers;  // assets made by the test, kept to its end
  std::string State(GameObject* person) {
    return person->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
  }
  float Yaw() { return rig->transform().eulerAngles().y; }
  // Means a shot is running only while the game is on; after a game over canShoot stays false
  // without any shot.
  bool Shooting() { return !RotateWithDrag::canShoot; }
  /// Presses at the centre, moves `pixels` right in one frame, waits `hold` seconds and releases.
  void Press(float pixels, float hold) {
    Pointer::Press(kCentre);
    if (pixels != 0) Pointer::MoveTo({kCentre.x + pixels, kCentre.y});
    StepSeconds(hold);
    Pointer::Release();
  }

  GameObject* rig = nullptr;
  RotateWithDrag* drag = nullptr;
  TargetManager* manager = nullptr;
  GameObject *targetA = nullptr, *targetB = nullptr, *civilian = nullptr, *other = nullptr;
};

// The cases sit around both limits: 10 pixels for 0.1 s still shoots and does not turn the view,
// 0.25 s is too long, and 11 pixels is already a drag, turning 11 * 2 = 22 degrees.
TEST_F(ZirtaneRig, APressShootsOnlyWhenShortAndStill) {
  struct Case {
    float pixels, hold;
    bool shoots;
    float turn;  // degrees of yaw
  } cases[] = {{10, 0.1f, true, 0}, {0, 0.25f, false, 0}, {11, 0.05f, false, 22}};
  for (const Case& c : cases) {
    const float before = Yaw();
    Press(c.pixels, c.hold);
    StepFrames(2);
    EXPECT_EQ(Shooting(), c.shoots) << c.pixels << " px held " << c.hold << " s";
    // DeltaAngle takes the short way round, so a turn from 0 to 338 counts as 22. The sign is
    // dropped because the direction is not tested here.
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(before, Yaw())), c.turn, 0.01f) << c.pixels << " px";
    // Lets a shot run out, so that canShoot is true again for the next case.
    StepSeconds(2.5);
    rig->transform().set_rotation(engine::Quaternion::identity());
  }
}

TEST_F(ZirtaneRig, DragsTurnTheSightButNeverRollItNorCarryItIntoTheSkyOrTheGround) {
  struct Drag {
    const char* what;
    std::vector<engine::Vector2> moves;  // pointer offsets from the centre, one a frame
  } drags[] = {
      {"circles", {{40, 0}, {40, 40}, {0, 40}, {-40, 40}, {-40, 0}, {-40, -40}, {0, -40}, {40, -40}, {40, 0}}},
      {"a flick up past the zenith", {{0, 20}, {0, 260}}},
      {"a flick down past the nadir", {{0, -20}, {0, -300}}},
      {"up and sideways", {{0, 20}, {0, 60}, {60, 60}, {120, 60}, {120, 120}}},
  };
  // The rig is not turned back between drags, so each one starts from where the last left the view
  // and the limits must hold from there too.
  for (const Drag& d : drags) {
    Pointer::Press(kCentre);
    for (engine::Vector2 m : d.moves) Pointer::MoveTo(kCentre + m);
    Pointer::Release();
    StepFrames(2);
    const engine::Transform& sight = rig->transform();
    // The right vector has no vertical part exactly when the view is not rolled.
    EXPECT_NEAR(sight.right().y, 0, 1e-3f) << d.what << ": the horizon stays level";
    // Pitch in degrees, positive below the horizon: a forward y of -0.5 gives 30. The two limits
    // are checked separately, since looking up and down have their own.
    const float down = engine::Mathf::Rad2Deg * std::asin(-sight.forward().y);
    EXPECT_LE(down, RotateWithDrag::kMaxLookDown + 0.01f) << d.what;
    EXPECT_GE(down, -RotateWithDrag::kMaxLookUp - 0.01f) << d.what;
    StepSeconds(2.5);  // any shot ends
  }
  rig->transform().set_rotation(engine::Quaternion::identity());
  // 30 pixels at 2 degrees a pixel make 60.
  Press(30, 0.05f);
  EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(0, Yaw())), 60, 0.01f) << "a level sideways drag turns as before";
}

TEST_F(ZirtaneRig, ATapDuringAShotDoesNothing) {
  Press(0, 0.05f);
  StepSeconds(0.6);
  // Proves that the first shot is still running, so the tap really falls inside it.
  ASSERT_TRUE(drag->shootHand->activeSelf());
  Pointer::Tap(kCentre);
  // Long enough for the first shot to end, but not for one started by the tap, which would still
  // show the hand.
  StepSeconds(1.2);
  EXPECT_FALSE(drag->shootHand->activeSelf());
  EXPECT_TRUE(RotateWithDrag::canShoot) << "the tap in the shot started none";
}

TEST_F(ZirtaneRig, AShotAtTheSkyFliesTowardTheFarPointAlongTheCentreRayAndIsGoneAfterItsLifetime) {
  // Looks 60 degrees up, over everyone's head, so that only the lifetime can end the bullet.
  rig->transform().set_rotation(engine::Quaternion::Euler(-60, 0, 0));
  StepFrames(2);
  Press(0, 0.05f);
  engine::GameObject* bullet = nullptr;
  // The bullet appears some time after the press. The condition stores what it finds, so the
  // pointer is set as soon as the wait succeeds.
  ASSERT_TRUE(StepUntil([&] { return (bullet = engine::testing::FindSceneObject("BulletTemplate(Clone)")); }, 1.5));
  engine::Ref<GameObject> shot = bullet;
  const Vector3 ray = rig->transform().forward();
  const Vector3 flight = bullet->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(flight.magnitude(), RotateWithDrag::kBulletSpeed, 0.01f);
  // Compared loosely, because the bullet starts beside the ray and closes in on it only at the far
  // point.
  EXPECT_GT(Vector3::Dot(flight.normalized(), ray), 0.99f) << "toward the point 1000 along the centre ray";
  // Looks 0.2 s before the lifetime ends and then 0.2 s after it.
  StepSeconds(RotateWithDrag::kBulletLifetime - 0.2f);
  EXPECT_TRUE(shot) << "still flying";
  StepSeconds(0.4);
  EXPECT_FALSE(shot) << "a bullet that meets nothing does not fly for ever";
}

TEST_F(ZirtaneRig, TheLastTargetSwapsItsIconAtOneSecondAndClearsAtTwoAndAHalf) {
  // Leaves TargetA as the only one standing, so that hitting it clears the stage.
  targetB->SetActive(false);
  Press(0, 0.05f);
  ASSERT_TRUE(StepUntil([&] { return State(targetA) == "Dead"; }, 2));
  // Times count from the hit. The checks fall at 0.95 and 1.05 s around the icon swap, then at
  // 2.45 and 2.55 s around the clear screen.
  StepSeconds(0.95);
  EXPECT_FALSE(IsSceneObjectActive("TargetADone"));
  StepSeconds(0.1);
  EXPECT_TRUE(IsSceneObjectActive("TargetADone"));
  EXPECT_FALSE(IsSceneObjectActive("TargetAIcon"));
  StepSeconds(1.4);
  EXPECT_FALSE(IsSceneObjectActive("Clear"));
  StepSeconds(0.1);
  EXPECT_TRUE(IsSceneObjectActive("Clear"));
  EXPECT_FALSE(targetA->activeSelf());
  EXPECT_EQ(log.Count("ステージクリア！"), 1);
}

TEST_F(ZirtaneRig, ACivilianHitPanicsTheOthersAndEndsTheGameOnItsSchedule) {
  // The yaw follows from the positions: the civilian is 30 to the left and 12 ahead of the rig,
  // and atan(30 / 12) is 68.199 degrees.
  rig->transform().set_rotation(engine::Quaternion::Euler(0, -68.199f, 0));  // facing the civilian at (-30, 0, 2)
  StepFrames(2);
  Press(0, 0.05f);
  ASSERT_TRUE(StepUntil([&] { return State(civilian) == "Dead"; }, 3));
  EXPECT_EQ(State(other), "Panic");
  EXPECT_EQ(State(targetA), "Idle");
  EXPECT_EQ(log.Count("ゲームオーバー"), 1);
  // Checked at 0.95 and 1.05 s after the hit for the game-over screen, and at 1.55 s for the fail
  // effect.
  StepSeconds(0.95);
  EXPECT_FALSE(IsSceneObjectActive("GameOver"));
  StepSeconds(0.1);
  EXPECT_TRUE(IsSceneObjectActive("GameOver"));
  EXPECT_FALSE(IsSceneObjectActive("Scope UI"));
  StepSeconds(0.5);
  EXPECT_TRUE(IsSceneObjectActive("Fail"));

  // The shot that hit ran on; after it no tap fires again.
  StepSeconds(2);
  EXPECT_FALSE(RotateWithDrag::canShoot);
  Press(0, 0.05f);
  StepSeconds(1);
  EXPECT_FALSE(drag->shootHand->activeSelf());
}

TEST_F(ZirtaneRig, ABulletWithoutAManagerOnlyShowsItsEffectAndARecordWithoutAPersonIsSkipped) {
  // An empty record has no person. If it counted as standing, the hit on TargetA would not be the
  // last and the clear screen would never come.
  manager->targetInfos.push_back({});  // never counted as standing
  targetB->SetActive(false);
  // Reports the hit straight to the manager, without a bullet, and then waits just past the 2.5 s
  // of the clear.
  manager->TargetHit(*targetA);
  StepSeconds(2.6);
  EXPECT_TRUE(IsSceneObjectActive("Clear"));

  engine::Destroy(&manager->gameObject());
  StepFrames(1);
  // Set by hand so that the next press can shoot although the stage has already been cleared.
  RotateWithDrag::canShoot = true;
  rig->transform().set_rotation(engine::Quaternion::Euler(0, -68.199f, 0));
  StepFrames(2);
  Press(0, 0.05f);
  StepSeconds(2);
  // The bullet reaches the civilian, but with no manager nobody dies and no game over is logged.
  EXPECT_EQ(State(civilian), "Idle");
  EXPECT_EQ(log.Count("ゲームオーバー"), 0);
}

}  // namespace
