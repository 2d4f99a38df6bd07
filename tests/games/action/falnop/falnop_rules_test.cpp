// Falnop's walk and endings on a small course built in code: a floor, the character with a one-body ragdoll, and
// the manager with its screens and sounds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/assets.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/scene_fixture.h"
#include "games/action/falnop/falnop_manager.h"
#include "games/action/falnop/falnop_player.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// SetUp builds the character and the manager and links them in both directions, but leaves the
// manager inactive. A test adds its zones, blockers or missing links first and then activates the
// manager through Start(), or directly when the run must wait for a blocker. Endings are reached
// by calling the manager or by walking into tagged zones, and are read back from the log, the
// animator state, the recorded sounds and the two canvases.
class FalnopCourse : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    test_support::MakeFloor(60);

    player = Create("Player");
    // The box is 1.8 tall, so a centre at 0.9 puts its underside at y = 0 and the character begins
    // standing instead of dropping.
    player->transform().set_position({0, 0.9f, 0});
    auto* body = player->AddComponent<engine::Rigidbody>();
    // Frozen rotation keeps the tall box from tipping over while it walks. The facing then changes
    // only when a test sets it.
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    player->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
    player->AddComponent<engine::Animator>()->controller =
        engine::AssetDatabase::Load<engine::AnimatorController>("templates/falnop/character_animator.json");
    skin = Create("Skin", &player->transform());
    armature = Create("Armature", &player->transform());
    ragdoll = Create("Ragdoll", &player->transform());
    ragdoll->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    ragdoll->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // The ragdoll waits inactive and kinematic under the player, so seeing it active later means
    // that a swap has taken place.
    ragdoll->SetActive(false);
    character = player->AddComponent<falnop::FalnopPlayer>();
    character->playerSkins = {skin};
    character->playerArmature = armature;
    character->ragdollObject = ragdoll;

    GameObject* managerObject = Create("GameManager");
    managerObject->SetActive(false);  // created with its fields set, as a scene load does
    auto* source = managerObject->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    manager = managerObject->AddComponent<falnop::FalnopManager>();
    manager->player = player;
    manager->audioSource = source;
    manager->clearVoice = Clip("clearVoice");
    manager->hitSound = Clip("hitSound");
    manager->hitVoice = Clip("hitVoice");
    manager->fallVoice = Clip("fallVoice");
    clearCanvas = Create("ClearCanvas");
    clearCanvas->SetActive(false);
    gameOverCanvas = Create("GameOverCanvas");
    gameOverCanvas->SetActive(false);
    manager->clearCanvas = clearCanvas;
    manager->gameOverCanvas = gameOverCanvas;
    character->gameManager = manager;
  }

  engine::AudioClip* Clip(const std::string& name) {
    // The clip is a generated tone stored under a made-up asset path, so no sound file is needed.
    // The tests recognise a sound by this name in AudioLog.
    return static_cast<engine::AudioClip*>(
        engine::AssetDatabase::Add("tests/falnop/" + name + ".wav", engine::AudioClip::Tone(name, 440, 0.05f)));
  }
  /// Starts the manager (with no blockers listed the run begins on the first frame).
  void Start() {
    // Activation comes after the test has finished its links. The extra frame lets the gate see
    // its empty list and begin the run.
    manager->gameObject().SetActive(true);
    StepFrames(1);
  }
  bool InState(const std::string& state) {
    return player->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  /// A trigger box tagged `tag` centred `z` ahead on the course.
  void Zone(const std::string& tag, float z) {
    GameObject* zone = Create(tag + "Zone");
    zone->set_tag(tag);
    zone->transform().set_position({0, 1, z});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The box reaches from the floor to y = 2 and half a unit either way along z. With the
    // character's half depth of 0.4, contact comes 0.9 before the centre: a zone at 3 is met at z
    // = 2.1, about 0.7 s into a walk at speed 3.
    box->size = {4, 2, 1};
  }

  GameObject* player = nullptr;
  GameObject* skin = nullptr;
  GameObject* armature = nullptr;
  GameObject* ragdoll = nullptr;
  GameObject* clearCanvas = nullptr;
  GameObject* gameOverCanvas = nullptr;
  falnop::FalnopPlayer* character = nullptr;
  falnop::FalnopManager* manager = nullptr;
};

TEST_F(FalnopCourse, TheRunStartsWhenTheLastBlockerIsGoneAndFollowsTheFacingAtEachStep) {
  // The blocker is a bare object with no tap component. The gate looks at its active flag, so
  // switching it off by hand is enough.
  GameObject* blocker = Create("Blocker");
  manager->tapObjects = {blocker};
  manager->gameObject().SetActive(true);
  StepSeconds(0.5);
  EXPECT_FALSE(manager->isMoving);
  EXPECT_NEAR(player->transform().position().z, 0, 0.01f);

  blocker->SetActive(false);
  StepFrames(1);
  EXPECT_TRUE(manager->isMoving);
  EXPECT_TRUE(log.Contains("移動開始: プレイヤーの forward = (0.00, 0.00, 1.00)"));
  StepSeconds(1);
  EXPECT_TRUE(InState("Run3"));
  EXPECT_NEAR(player->transform().position().z, 3, 0.15f) << "moveSpeed 3 along the facing";
  EXPECT_NEAR(player->transform().position().y, 0.9f, 0.05f) << "gravity keeps it on the floor";

  // A yaw of 90 degrees turns forward from +z to +x. The run must follow at once, which shows that
  // the direction is read anew at each step instead of being stored at the start.
  player->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
  // The distance is measured from here, so the first second's walk along z does not enter into it.
  const Vector3 turned = player->transform().position();
  StepSeconds(1);
  EXPECT_NEAR(player->transform().position().x - turned.x, 3, 0.15f);
  EXPECT_NEAR(player->transform().position().z, turned.z, 0.05f);
}

// One row of the ending table: how to trigger the ending and what it must leave behind. Slots left
// out of `clips` are null and are skipped, so a row may expect no sound, one or two.
struct Ending {
  const char* name;
  std::function<void(falnop::FalnopManager&)> reach;
  const char* state;        // animation played, "" for none
  const char* clips[2];     // sounds played, in order
  bool clears;              // the clear screen, else the game-over screen
};
// Without this, googletest would print the row as raw bytes in its messages, since it has no
// printer for the struct.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class FalnopEndings : public FalnopCourse, public ::testing::WithParamInterface<Ending> {};

TEST_P(FalnopEndings, StopTheRunLogAndShowTheirScreenOneAndAHalfSecondsLater) {
  const Ending& e = GetParam();
  Start();
  StepSeconds(0.3);
  // Sounds from the start of the run are dropped, so the comparison below covers the ending alone.
  engine::AudioLog::Clear();
  e.reach(*manager);
  // These checks come before any further frame, so stopping and logging must happen inside the
  // call itself and not on a later update.
  EXPECT_FALSE(manager->isMoving);
  EXPECT_EQ(log.Count("移動停止"), 1);
  EXPECT_EQ(log.Count(e.clears ? "ゲームクリア！" : "ゲームオーバー！"), 1);
  // An empty string marks an ending without an animation, and its first character is the
  // terminating zero. The frame inside gives the animator time to enter the new state.
  if (*e.state) {
    StepFrames(1);
    EXPECT_TRUE(InState(e.state));
  }
  std::vector<std::string> played;
  for (const auto& play : engine::AudioLog::plays()) played.push_back(play.clip);
  std::vector<std::string> expected;
  for (const char* clip : e.clips)
    if (clip) expected.push_back(clip);
  // Comparing whole lists catches a missing sound, an extra one and a wrong order. The hit ending
  // depends on this, with its sound before its voice.
  EXPECT_EQ(played, expected);

  const Vector3 stoppedAt = player->transform().position();
  // At 1.4 s neither screen may show yet. The next 0.15 s brings the total to 1.55 s, just past
  // the delay of 1.5 s.
  StepSeconds(1.4);
  EXPECT_FALSE(clearCanvas->activeSelf());
  EXPECT_FALSE(gameOverCanvas->activeSelf());
  // The position is compared after the wait too, so a run that had merely lost its flag but kept
  // its speed would fail.
  EXPECT_NEAR((player->transform().position() - stoppedAt).magnitude(), 0, 0.05f);
  StepSeconds(0.15);
  EXPECT_EQ(clearCanvas->activeSelf(), e.clears);
  EXPECT_EQ(gameOverCanvas->activeSelf(), !e.clears);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FalnopEndings,
    ::testing::Values(Ending{"GameClear", [](auto& m) { m.GameClear(); }, "StageClear", {"clearVoice", nullptr}, true},
                      Ending{"UnmovableGameOver", [](auto& m) { m.UnmovableGameOver(); }, "GameOver", {}, false},
                      Ending{"FallGameOver", [](auto& m) { m.FallGameOver(); }, "", {"fallVoice", nullptr}, false},
                      Ending{"HitGameOver", [](auto& m) { m.HitGameOver(); }, "", {"hitSound", "hitVoice"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FalnopCourse, AToiletClearOpensTheLidSeatsTheCharacterAndShowsTheClearScreen) {
  GameObject* toilet = Create("Toilet");
  GameObject* lid = Create("Lid", &toilet->transform());
  GameObject* seat = Create("Seat");
  // The seat is well off the walking line and turned around, so ending up there can only come from
  // being placed on it.
  seat->transform().SetPositionAndRotation({5, 0.5f, 5}, engine::Quaternion::Euler(0, 180, 0));
  manager->toiletLid = &lid->transform();
  manager->toiletPosition = &seat->transform();
  Start();
  manager->GameClearToilet();
  EXPECT_TRUE(log.Contains("ゲームクリア (トイレ)！"));
  EXPECT_TRUE(log.Contains("プレイヤーをトイレに移動"));
  // No frame has passed since the call, so the move to the seat must be immediate. The lid is
  // given 0.3 s before it is checked.
  EXPECT_NEAR((player->transform().position() - Vector3(5, 0.5f, 5)).magnitude(), 0, 1e-3f);
  StepSeconds(0.3);
  EXPECT_NEAR((lid->transform().localPosition() - Vector3(-2.7093f, -0.0173f, 0.007f)).magnitude(), 0, 1e-3f);
  EXPECT_TRUE(InState("Sit"));
  // With the 0.3 s above this makes 1.6 s, past the same 1.5 s delay as the other endings.
  StepSeconds(1.3);
  EXPECT_TRUE(clearCanvas->activeSelf());
}

TEST_F(FalnopCourse, AToiletWithoutLidOnlyStopsTheRunAndLogs) {
  Start();
  manager->GameClearToilet();
  EXPECT_FALSE(manager->isMoving);
  EXPECT_TRUE(log.Contains("toiletLid が設定されていません！"));
  // The wait is longer than the screen delay, so a clear screen that was still scheduled in spite
  // of the missing lid would show up.
  StepSeconds(2);
  EXPECT_FALSE(clearCanvas->activeSelf());
}

TEST_F(FalnopCourse, DroppingBelowTheFallLimitStopsTheRunAndLogsEveryFrameWithoutAScreen) {
  player->transform().set_position({0, -6, 0});
  // The player starts below the floor. Without gravity it stays at that height, and the fall
  // condition holds on each frame counted below.
  player->GetComponent<engine::Rigidbody>()->useGravity = false;
  Start();
  EXPECT_FALSE(manager->isMoving);
  // Start() already stepped one frame, and nine more make the ten log entries expected.
  StepFrames(9);
  EXPECT_EQ(log.Count("ゲームオーバー: 落下しました！"), 10);
  StepSeconds(2);
  EXPECT_FALSE(gameOverCanvas->activeSelf());
}

TEST_F(FalnopCourse, AGoalZoneAheadClearsTheGameAndAStuckZoneLosesIt) {
  Zone("Goal", 3);
  Start();
  ASSERT_TRUE(StepUntil([&] { return log.Contains("ゴール到達！"); }, 3));
  EXPECT_FALSE(manager->isMoving);
  StepSeconds(1.6);
  EXPECT_TRUE(clearCanvas->activeSelf());
  // The run has stopped, so the character can no longer walk into a zone. This one is built around
  // it, and the new overlap alone has to set off the ending.
  Zone("Stuck", player->transform().position().z);
  StepSeconds(1.7);
  EXPECT_TRUE(log.Contains("移動不可！"));
  EXPECT_TRUE(gameOverCanvas->activeSelf()) << "a later ending shows its screen too";
}

TEST_F(FalnopCourse, AnObstacleHitPlaysBothSoundsOnceAndThrowsTheRagdollBackAndUp) {
  GameObject* wall = Create("Wall");
  wall->set_tag("Obstacle");
  wall->transform().set_position({0, 1, 2});
  // The near face is at z = 1.75, so the character's front meets it with its centre at 1.35, about
  // 0.45 s into the run.
  wall->AddComponent<engine::BoxCollider>()->size = {4, 2, 0.5f};
  Start();
  ASSERT_TRUE(StepUntil([&] { return ragdoll->activeSelf(); }, 3));
  EXPECT_FALSE(skin->activeSelf());
  EXPECT_FALSE(armature->activeSelf());
  auto* body = ragdoll->GetComponent<engine::Rigidbody>();
  // The throw reaches the ragdoll's velocity in a physics step, so one step is awaited. Waiting
  // longer would let gravity bend the result away from the expected direction.
  const float before = engine::Time::fixedTime();
  ASSERT_TRUE(StepUntil([&] { return engine::Time::fixedTime() > before; }, 0.1));
  // The direction (0, 1.2, -1) has length about 1.56, so it normalises to roughly (0, 0.77,
  // -0.64). The throw is therefore steeper than it is long, with `knockBackForce` as its total
  // speed.
  const Vector3 expected = (Vector3::up() * 1.2f - Vector3::forward()).normalized() * character->knockBackForce;
  EXPECT_NEAR((body->velocity() - expected).magnitude(), 0, 0.3f) << body->velocity().ToString();
  StepSeconds(1.6);
  EXPECT_TRUE(gameOverCanvas->activeSelf());
  // The character may stay in touch with the wall after the hit, so these counts, taken at the
  // end, show that the reaction is not repeated.
  EXPECT_EQ(engine::AudioLog::Count("hitSound"), 1);
  EXPECT_EQ(engine::AudioLog::Count("hitVoice"), 1);
  EXPECT_EQ(log.Count("Ragdoll にノックバック適用"), 1);
}

TEST_F(FalnopCourse, TheFallSwapSpinsTheRagdollAndKeepsItsFallSpeed) {
  // The ragdoll already falls when the fall swap reaches it; only a spin is added.
  ragdoll->SetActive(true);
  ragdoll->GetComponent<engine::Rigidbody>()->isKinematic = false;
  // With gravity off, any change from the speed of -4 set below must come from the swap itself.
  ragdoll->GetComponent<engine::Rigidbody>()->useGravity = false;
  // Detached from the player, the ragdoll no longer moves with its parent, and at x = 10 it falls
  // clear of the character.
  ragdoll->transform().SetParent(nullptr);
  ragdoll->transform().set_position({10, 5, 0});
  ragdoll->GetComponent<engine::Rigidbody>()->set_velocity({0, -4, 0});
  // The zone surrounds the starting point, so the fall ending begins with the first physics steps
  // and needs no walk.
  Zone("Fall", 0);
  Start();
  StepSeconds(0.2);
  EXPECT_TRUE(log.Contains("落下！"));
  auto* body = ragdoll->GetComponent<engine::Rigidbody>();
  EXPECT_NEAR(body->velocity().y, -4, 0.01f);
  EXPECT_GT(body->angularVelocity().magnitude(), 0.1f);
  StepSeconds(1.5);
  EXPECT_TRUE(gameOverCanvas->activeSelf());
}

TEST_F(FalnopCourse, ACharacterWithoutManagerSkipsTheEndingsAndSaysSoOnce) {
  character->gameManager = nullptr;
  Zone("Goal", 1);
  // With no ending to stop the run, the character goes on from the goal zone into this one. It
  // meets them at z = 0.1 and z = 0.6, both well within the second stepped below.
  Zone("Stuck", 1.5f);
  Start();
  StepSeconds(1);
  EXPECT_TRUE(log.Contains("ゴール到達！"));
  EXPECT_TRUE(log.Contains("移動不可！"));
  // Two endings are skipped but the text appears once, so the character has to remember that it
  // has already reported the missing manager.
  EXPECT_EQ(log.Count(falnop::FalnopPlayer::kNoManagerText), 1);
  StepSeconds(2);
  EXPECT_FALSE(clearCanvas->activeSelf());
}

TEST_F(FalnopCourse, TheSceneStartsAtNormalSpeedEvenAfterAFrozenScreen) {
  // Time scale is global and outlives a scene, so a screen that froze the game would leave the
  // next run at a standstill unless the start resets it.
  engine::Time::set_timeScale(0);
  Start();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
