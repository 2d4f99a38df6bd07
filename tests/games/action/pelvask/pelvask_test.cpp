// Pelvask on its shipped scene: the game-over replay, the bumper merge and drop, the kick, the shots, the arrival,
// the retry, and the bumper and speed upgrade buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/instantiate.h"
#include "engine/core/time.h"
#include "engine/input/testing/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/scene_fixture.h"
#include "engine/ui/text.h"
#include "games/action/pelvask/bullet_collector.h"
#include "games/action/pelvask/enemy_hit_point.h"
#include "games/action/pelvask/movable_bumper.h"
#include "games/action/pelvask/spawners.h"
#include "games/action/pelvask/upgrade_buttons.h"
#include "kit/player_money_manager.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;
using engine::testing::FindSceneObjects;
using engine::testing::IsSceneObjectActive;
using pelvask::MovableBumper;

// Drives the Pelvask scene by replay files, by pointer drags and by direct calls on its
// components, then reads the outcome from object names, positions, the wallet and stored
// preferences. Clones are recognised by template name plus "(Clone)", so merges and purchases show
// up as changes in those sets. Objects leave the scene on a later frame, which is why frames are
// stepped between an action and its check. Several tests switch off launchers or move enemies
// first, because the scene otherwise keeps running by itself.
class PelvaskScene : public test_support::ReplayScene {
 protected:
  PelvaskScene() : ReplayScene("Pelvask") {}
  void SetUp() override {
    ReplayScene::SetUp();
    // Each test body starts on a scene that has already run one frame.
    StepFrames(1);
  }
  MovableBumper& Bumper(const std::string& name) { return *Find(name).GetComponent<MovableBumper>(); }
  pelvask::BumperMergeManager& Merger() { return *Find("Managers").GetComponent<pelvask::BumperMergeManager>(); }
  kit::PlayerMoneyManager& Wallet() { return *Find("Managers").GetComponent<kit::PlayerMoneyManager>(); }
  pelvask::BulletCollector& Collector() { return *Find("Collector").GetComponent<pelvask::BulletCollector>(); }
  pelvask::EnemyHitPoint& Enemy(int i) {
    return *Find("Enemies/Enemy" + std::to_string(i)).GetComponent<pelvask::EnemyHitPoint>();
  }
  bool PlayerIn(const char* state) {
    return Find("Player").GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  /// A bumper of `level` from the scene's templates, at `at`.
  MovableBumper& NewBumper(int level, Vector3 at) {
    // Levels count from 1 and the template array from 0, so level 3 takes entry 2. Level 0 would
    // index before the array.
    GameObject* g = engine::Instantiate(*Merger().bumperPrefabs[level - 1], at, engine::Quaternion::Euler(90, 0, 0));
    return *g->GetComponent<MovableBumper>();
  }
  /// Screen pixel of a world point.
  static engine::Vector2 Screen(Vector3 world) {
    const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static size_t ExtraBalls() { return FindSceneObjects("Bullet(Clone)").size(); }
  /// Drags a bumper by the pointer so that it lands at `to` and releases it there.
  void DragBumper(MovableBumper& bumper, Vector3 to) {
    engine::testing::Pointer::Press(Screen(bumper.transform().position()));
    // A failed assertion leaves only this helper. The calling test runs on, with the bumper not
    // moved.
    ASSERT_TRUE(bumper.isDragging);
    // The bumper sits at the pointer point plus dragOffset, so the offset is subtracted from the
    // target. It belongs to the current drag and must be read after the press.
    const Vector3 aim = to - bumper.dragOffset;
    engine::testing::Pointer::MoveTo(Screen(aim));
    // The bumper needs a frame with the pointer at its new place, before the release ends the
    // drag.
    StepFrames(1);
    engine::testing::Pointer::Release(Screen(aim));
    StepSeconds(0.6);  // past a refused drop's return
  }
  /// Buys one bumper with coins given for it; the bought bumper.
  MovableBumper& BuyBumper() {
    auto& button = *Find("Canvas/UpGradeButton/BumperButton").GetComponent<pelvask::UpgradeButtonBumper>();
    // The price is read on each call, so the helper works at whatever level the button has
    // reached, and the coins given are the coins spent.
    Wallet().EarnMoney(button.Price());
    // Earlier purchases carry the same clone name, so the new bumper is found as the one pointer
    // missing from this list.
    const auto before = FindSceneObjects("Bumper1(Clone)");
    button.OnUpgradeButtonPressed();
    StepFrames(1);
    for (GameObject* g : FindSceneObjects("Bumper1(Clone)"))
      if (std::find(before.begin(), before.end(), g) == before.end()) return *g->GetComponent<MovableBumper>();
    // The return type is a reference, so a failed purchase is recorded and a scene bumper
    // returned, which lets the test go on without a null dereference.
    ADD_FAILURE() << "no bumper was bought";
    return Bumper("BumperA");
  }
  /// The one bumper of `level` made by a merge at `at`, or null.
  static MovableBumper* MergedAt(int level, Vector3 at) {
    // The level picks the name and the distance picks the object, so a bumper of the same level
    // elsewhere on the board isn't mistaken for the merge result.
    for (GameObject* g : FindSceneObjects("Bumper" + std::to_string(level) + "(Clone)"))
      if (Vector3::Distance(g->transform().position(), at) < 1e-3f) return g->GetComponent<MovableBumper>();
    return nullptr;
  }
};

TEST_F(PelvaskScene, TheGameOverReplayMergesBuysABumperAndEndsAtAnArrival) {
  Play("replays/pelvask_gameover.json");
  ASSERT_TRUE(StepUntil([] { return !FindSceneObjects("Bumper2(Clone)").empty(); }, 3)) << Story();
  EXPECT_TRUE(FindSceneObjects("BumperA").empty() && FindSceneObjects("BumperB").empty())
      << "both level-1 bumpers went";
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 120)) << Story();
  EXPECT_EQ(FindSceneObjects("Bumper1(Clone)").size(), 1u) << "the bumper bought after the first kill";
  // The stored level begins at 1 and rises by one per purchase, so 2 means a single bumper was
  // bought.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentPowerLevel"), 2);
  EXPECT_TRUE(PlayerIn("Dead"));
  EXPECT_TRUE(IsSceneObjectActive("GameOverEffect"));
  EXPECT_FALSE(IsSceneObjectActive("Canvas/UpGradeButton"));
  StepSeconds(1.1);
  EXPECT_EQ(Time::timeScale(), 0.f);

  TapRetry();
  StepFrames(2);
  EXPECT_FALSE(IsSceneObjectActive("GameOverCanvas"));
  EXPECT_EQ(Time::timeScale(), 1.f) << "a retry after the frozen game over plays";
  // The scale alone doesn't show that the game runs, so the clock is also checked to advance by
  // nearly a full second.
  const float before = Time::time();
  StepSeconds(1);
  EXPECT_GT(Time::time(), before + 0.9f);
}

// Four level-1 bumpers go into one of level 3: the scene's two and the two bought ones each make a
// level 2, and those two merge in turn.
TEST_F(PelvaskScene, TheMergesReplayBuysTwoBumpersAndMergesThemUpToLevelThree) {
  Play("replays/pelvask_merges.json");
  ASSERT_TRUE(StepUntil([] { return !FindSceneObjects("Bumper3(Clone)").empty(); }, 40)) << Story();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentPowerLevel"), 3) << "two bumpers bought";
  EXPECT_TRUE(FindSceneObjects("Bumper1(Clone)").empty() && FindSceneObjects("Bumper2(Clone)").empty());
}

TEST_F(PelvaskScene, TryMergeBumpersAcceptsTwinsBelowTheTopLevelOnly) {
  struct Case {
    const char* what;
    int level1, level2;
    bool merges;
    bool logs;
  };
  // Equal levels merge only below the top. Two 4s are refused silently, while a pair of -1 is
  // refused with a log line that names the level.
  const Case cases[] = {{"same", 1, 1, true, false},
                        {"different", 1, 2, false, false},
                        {"top", 4, 4, false, false},
                        {"negative", -1, -1, false, true}};
  for (const Case& c : cases) {
    MovableBumper& a = NewBumper(1, {-2, 4, 0});
    MovableBumper& b = NewBumper(1, {2, 4, 0});
    // Both bumpers come from the level-1 template, so the decision rests on bulletAddition, not on
    // the template or its name.
    a.bulletAddition = c.level1;
    b.bulletAddition = c.level2;
    // These references turn null once their objects are destroyed, so they can be tested after the
    // frame step, when the plain references a and b may no longer be used.
    engine::Ref<GameObject> aRef(&a.gameObject()), bRef(&b.gameObject());
    // The log keeps growing over the cases, so the count before the call is subtracted afterwards.
    const int warnings = log.Count(pelvask::BumperMergeManager::kRefusedText + std::to_string(c.level1));
    EXPECT_EQ(Merger().TryMergeBumpers(&a, &b), c.merges) << c.what;
    StepFrames(1);
    EXPECT_EQ(!aRef && !bRef, c.merges) << c.what << ": both go only on a merge";
    EXPECT_EQ(log.Count(pelvask::BumperMergeManager::kRefusedText + std::to_string(c.level1)) - warnings,
              c.logs ? 1 : 0)
        << c.what;
    if (c.merges) {
      const auto made = FindSceneObjects("Bumper2(Clone)");
      ASSERT_EQ(made.size(), 1u);
      // The result takes the place of the first argument: x is -2, where a stood, not 2 or the
      // midpoint.
      EXPECT_LT(Vector3::Distance(made[0]->transform().position(), {-2, 4, 0}), 1e-4f);
      EXPECT_EQ(made[0]->GetComponent<MovableBumper>()->bulletAddition, 2);
      engine::Destroy(made[0]);
    } else {
      engine::Destroy(aRef.get());
      engine::Destroy(bRef.get());
    }
    StepFrames(1);
  }
  // An unset entry is refused too, with both bumpers kept.
  Merger().bumperPrefabs[1] = nullptr;
  MovableBumper& a = NewBumper(1, {-2, 4, 0});
  MovableBumper& b = NewBumper(1, {2, 4, 0});
  // Entry 1 holds the level-2 template, which is the result two level-1 bumpers need. The refusal
  // names the level of the pair, hence the "1" in the expected text.
  EXPECT_FALSE(Merger().TryMergeBumpers(&a, &b));
  EXPECT_EQ(log.Count(std::string(pelvask::BumperMergeManager::kRefusedText) + "1"), 1);
}

TEST_F(PelvaskScene, ADropOntoABumperOfAnotherLevelReturnsInHalfASecond) {
  MovableBumper& dragged = Bumper("BumperA");
  MovableBumper& other = Bumper("BumperB");
  // Raising only the level field is enough to make the pair unequal and the drop refused.
  other.bulletAddition = 2;
  const Vector3 home = dragged.transform().position();
  engine::testing::Pointer::Press(Screen(home));
  StepFrames(1);
  ASSERT_TRUE(dragged.isDragging);
  EXPECT_FALSE(dragged.objectCollider->enabled()) << "a dragged bumper has no collider";
  EXPECT_TRUE(IsSceneObjectActive("DragArea"));
  // The pointer point lies at depth 10, so aim where the bumper lands on the other's centre.
  const Vector3 cam = engine::Camera::main()->transform().position();
  const float dz = other.transform().position().z - cam.z;
  // The pointer point lies on the camera ray at kPointerDepth, and the offset is the rest of the
  // way to the bumper. With dz at 20 the point is halfway, so the offset is half of home minus
  // cam. This holds while the camera looks along z and both bumpers share one depth.
  const Vector3 offset = (home - cam) * ((dz - MovableBumper::kPointerDepth) / dz);
  const Vector3 aim = other.transform().position() - offset;
  engine::testing::Pointer::MoveTo(Screen(aim));
  StepFrames(2);
  engine::testing::Pointer::Release(Screen(aim));
  StepFrames(1);
  EXPECT_FALSE(dragged.isDragging) << "the release reached the colliderless bumper";
  // The three distance checks follow the return: still far off one frame after the release, on the
  // way at 0.25 s, and home at about 0.55 s, just past the half second.
  EXPECT_GT(Vector3::Distance(dragged.transform().position(), home), 1.f);
  StepSeconds(0.25);
  EXPECT_GT(Vector3::Distance(dragged.transform().position(), home), 0.1f);
  StepSeconds(0.3);
  EXPECT_LT(Vector3::Distance(dragged.transform().position(), home), 1e-3f);
  EXPECT_TRUE(dragged.objectCollider->enabled());
  EXPECT_FALSE(Find("DropArea").GetComponent<engine::Collider>()->enabled());
}

TEST_F(PelvaskScene, AKickAddsLevelBallsWhoseColliderPauseOutlivesTheBumper) {
  MovableBumper& bumper = NewBumper(3, {4, 3, 0});
  StepFrames(1);
  GameObject* patty = engine::Instantiate(*Find("BulletLauncher").GetComponent<pelvask::BulletSpawner>()->bulletPrefab,
                                          Vector3(4, 4, 0), engine::Quaternion::identity());
  engine::Collision hit;
  hit.gameObject = patty;
  hit.rigidbody = patty->GetComponent<engine::Rigidbody>();
  // The contact normal points down while the ball is above the bumper, so a kick along the
  // reversed normal sends it up. The collision is built by hand and given to the handler directly,
  // without waiting for physics.
  hit.contacts.push_back({{4, 3.5f, 0}, {0, -1, 0}, nullptr, nullptr, 0});
  const size_t before = ExtraBalls();
  bumper.OnCollisionEnter(hit);
  bumper.OnCollisionEnter(hit);  // within 0.1 s: no second kick
  const auto extras = FindSceneObjects("Bullet(Clone)");
  // A level-3 bumper adds three balls per kick. Had the second call counted as well, there would
  // be six.
  ASSERT_EQ(extras.size() - before, 3u);
  for (GameObject* e : extras) EXPECT_FALSE(e->GetComponent<engine::Collider>()->enabled());
  // Copied out first, because the bumper that owns the field is destroyed on the next line.
  const double pause = bumper.spawnProtectionTime;
  engine::Destroy(&bumper.gameObject());  // merged away meanwhile
  // The two steps bracket the end of the pause, 0.05 s before and 0.05 s after it. The colliders
  // must come back although the bumper that started the pause is gone.
  StepSeconds(pause - 0.05);
  for (GameObject* e : FindSceneObjects("Bullet(Clone)")) EXPECT_FALSE(e->GetComponent<engine::Collider>()->enabled());
  StepSeconds(0.1);
  for (GameObject* e : FindSceneObjects("Bullet(Clone)")) EXPECT_TRUE(e->GetComponent<engine::Collider>()->enabled());
  EXPECT_GT(hit.rigidbody->velocity().y, 0.f) << "-n kicks the ball away from the bumper";
}

TEST_F(PelvaskScene, ShotsSkipDyingEnemiesAndEndTwoSecondsAfterTheLast) {
  Enemy(1).transform().set_position({0, -2, -1.5f});
  Enemy(2).transform().set_position({2, -2, -1.5f});
  Enemy(1).hitPoint = 0;  // dying
  EXPECT_EQ(Collector().NearestEnemy(), &Enemy(2));
  // Only the balls below are shot.
  for (const char* source : {"BulletLauncher", "BumperA", "BumperB"}) Find(source).SetActive(false);
  for (const char* ball : {"Patty(Clone)", "Bullet(Clone)"})
    for (GameObject* g : FindSceneObjects(ball)) engine::Destroy(g);
  StepFrames(1);

  auto* ballTemplate = Bumper("BumperA").bulletPrefab.get();
  const Vector3 at = Find("Collector").transform().position();
  engine::Instantiate(*ballTemplate, at + Vector3(0, 0.5f, 0), engine::Quaternion::identity());
  // The gap keeps the two balls apart, so the second reaches the collector as a shot of its own
  // and the animator goes on to "Shoot 0".
  StepSeconds(0.3);
  engine::Instantiate(*ballTemplate, at + Vector3(0, 0.5f, 0), engine::Quaternion::identity());
  ASSERT_TRUE(StepUntil([&] { return PlayerIn("Shoot"); }, 1));
  ASSERT_TRUE(StepUntil([&] { return PlayerIn("Shoot 0"); }, 1)) << "the second shot";
  size_t seen = 0, fired = 0;
  float lastShot = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The number of live shots can fall as well as rise, so only increases are added: counts
        // of 1, 2, 1, 2 give three fired. One shot vanishing in the step where another appears
        // would hide it, so the total is checked as a minimum.
        const size_t now = FindSceneObjects("Shot(Clone)").size();
        if (now > seen) {
          lastShot = Time::time();
          fired += now - seen;
        }
        seen = now;
        return PlayerIn("ShootEnd");
      },
      6));
  EXPECT_GE(fired, 2u);
  EXPECT_NEAR(Time::time() - lastShot, 2.0, 0.15);
  EXPECT_FALSE(Collector().isShooting);
}

TEST_F(PelvaskScene, AnArrivalStopsTheCollectorThenKillsThePlayerThenShowsTheCanvas) {
  auto& enemy = Enemy(1);
  enemy.moveDuration = 0.5f;
  enemy.startDelay = 0;
  ASSERT_TRUE(StepUntil([&] { return enemy.hasArrived(); }, 5));
  // These delays run on the scaled clock. At scale 0.5 the 0.4 s until the death take 0.8 real
  // seconds.
  const float t0 = Time::time();
  EXPECT_TRUE(Collector().isPlayerDead);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverEffect"); }, 2));
  EXPECT_NEAR(Time::time() - t0, 0.4, 0.05);
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 2));
  EXPECT_NEAR(Time::time() - t0, 0.9, 0.05);
  // The last wait, from canvas to freeze, is timed on the real clock instead, and the slowed scale
  // doesn't stretch it.
  const float real = Time::realtimeSinceStartup();
  ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0.f; }, 2));
  EXPECT_NEAR(Time::realtimeSinceStartup() - real, 1.0, 0.05);
}

TEST_F(PelvaskScene, ABallFlyingInWhenThePlayerDiesLeavesThePlayerDead) {
  auto& enemy = Enemy(1);  // arrives 0.5 s after the start; the player dies 0.4 s later
  enemy.moveDuration = 0.01f;
  // With each phase lasting a full second, the intake can't finish before the death at about 0.9
  // s.
  Collector().moveDuration = Collector().shrinkDuration = 1;  // so this ball's intake ends after that
  GameObject* ball = engine::Instantiate(*Bumper("BumperA").bulletPrefab, Find("Collector").transform().position(),
                                         engine::Quaternion::identity());
  StepFrames(2);
  // A kinematic body marks a ball that the collector has taken over. Without this check the test
  // could pass with no intake running at all.
  ASSERT_TRUE(ball->GetComponent<engine::Rigidbody>()->isKinematic) << "the intake has begun";
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 3));
  EXPECT_FALSE(ball && ball->activeInHierarchy() && ball->GetComponent<engine::MeshRenderer>()->enabled())
      << "the intake has ended";
  EXPECT_TRUE(PlayerIn("Dead"));
}

TEST_F(PelvaskScene, TheBumperAndSpeedButtonsPriceTintAndRefuse) {
  auto& bumper = *Find("Canvas/UpGradeButton/BumperButton").GetComponent<pelvask::UpgradeButtonBumper>();
  auto& speed = *Find("Canvas/UpGradeButton/SpeedButton").GetComponent<pelvask::UpgradeButtonSpeed>();
  auto label = [&](const char* button, const char* part) {
    return Find(std::string("Canvas/UpGradeButton/") + button + "/" + part).GetComponent<engine::Text>()->text;
  };
  // Short of coins: the bumper button greys and disables itself, the speed button stays pressable untinted.
  EXPECT_EQ(label("BumperButton", "Cost/CostText"), "25");
  EXPECT_EQ(label("SpeedButton", "Cost/CostText"), "200");
  EXPECT_FALSE(bumper.upgradeButton->interactable);
  EXPECT_FLOAT_EQ(bumper.buttonImage->color.a, 0.8f);
  EXPECT_TRUE(speed.upgradeButton->interactable);
  // The speed button accepts the press even when coins are short, so both the press and the
  // refusal are logged.
  speed.OnUpgradeButtonPressed();
  EXPECT_EQ(log.Count("Button Pressed!"), 1);
  EXPECT_EQ(log.Count("お金が足りません！"), 1);

  // A full board: nothing spent.
  Wallet().EarnMoney(1000);
  // One bumper on each spawn point leaves the button nowhere to place a new one.
  for (auto& point : bumper.spawnPoints) NewBumper(1, point->position());
  StepFrames(2);
  bumper.OnUpgradeButtonPressed();
  EXPECT_EQ(log.Count("No empty spawn points available!"), 1);
  // The search for a free point has to come before the payment, or a refused purchase would still
  // cost coins.
  EXPECT_EQ(Wallet().money(), 1000);
  // No template: nothing spent either.
  bumper.bumperPrefab = nullptr;
  bumper.OnUpgradeButtonPressed();
  EXPECT_EQ(Wallet().money(), 1000);

  speed.OnUpgradeButtonPressed();
  // The first speed upgrade takes 200 of the 1000 coins, and the label then moves on to the next
  // price, 400.
  EXPECT_EQ(Wallet().money(), 800);
  EXPECT_EQ(label("SpeedButton", "Level"), "Level 2");
  EXPECT_EQ(label("SpeedButton", "Cost/CostText"), "400");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentSpeedLevel"), 2);
  StepSeconds(0.05);
  // The press shrinks the button at first. The later check, at about 0.35 s, catches a pulse that
  // ends at the wrong size.
  EXPECT_LT(speed.transform().localScale().x, 1.f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(speed.transform().localScale().x, 1.f) << "the speed pulse returns to uniform 1";

  Load("Pelvask");
  StepFrames(1);
  // The load replaces the scene's objects, so the button is looked up again and the earlier
  // references must not be used.
  auto& speedAgain = *Find("Canvas/UpGradeButton/SpeedButton").GetComponent<pelvask::UpgradeButtonSpeed>();
  EXPECT_EQ(speedAgain.GetCurrentSpeedLevel(), 2) << "the speed level is kept over a load";
  // Both bumper purchases were refused, so its level is still 1.
  EXPECT_EQ(Find("Canvas/UpGradeButton/BumperButton").GetComponent<pelvask::UpgradeButtonBumper>()->GetCurrentLevel(),
            1);
}

TEST_F(PelvaskScene, TheBumperButtonSpendsAndPlacesAtTheFirstFreePoint) {
  auto& bumper = *Find("Canvas/UpGradeButton/BumperButton").GetComponent<pelvask::UpgradeButtonBumper>();
  // Occupies the first point, so the button has to pass over it.
  NewBumper(1, bumper.spawnPoints[0]->position());
  StepFrames(2);
  Wallet().EarnMoney(25);
  // The button updates its state on a frame, not at the moment the coins arrive.
  StepFrames(1);
  EXPECT_TRUE(bumper.upgradeButton->interactable);
  bumper.OnUpgradeButtonPressed();
  EXPECT_EQ(Wallet().money(), 0);
  EXPECT_EQ(bumper.GetCurrentLevel(), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentPowerLevel"), 2);
  // The occupying bumper and the bought one share a clone name, so it is enough that one of them
  // stands at the second point.
  bool atSecond = false;
  for (GameObject* g : FindSceneObjects("Bumper1(Clone)"))
    atSecond |= Vector3::Distance(g->transform().position(), bumper.spawnPoints[1]->position()) < 1e-3f;
  EXPECT_TRUE(atSecond) << "the first point was taken, so the second one is used";
}

TEST_F(PelvaskScene, BumpersMadeInPlayArePlacedAndMergedLevelAfterLevel) {
  // Keep the board still: no balls fall and no enemy comes.
  for (const char* source : {"BulletLauncher", "PooLauncher", "Enemies"}) Find(source).SetActive(false);
  const Vector3 placeA{-2, 6, 0}, placeB{2, 6, 0};

  MovableBumper& bought = BuyBumper();
  DragBumper(bought, placeA);
  ASSERT_LT(Vector3::Distance(bought.transform().position(), placeA), 1e-3f) << "a bought bumper can be placed";
  // An accepted drop also moves the bumper's stored home, so initialPosition must match the new
  // place and not the spawn point.
  EXPECT_LT(Vector3::Distance(bought.initialPosition, placeA), 1e-3f);
  DragBumper(Bumper("BumperA"), placeA);
  MovableBumper* levelTwo = MergedAt(2, placeA);
  ASSERT_NE(levelTwo, nullptr) << "the scene bumper merged onto the bought one";

  MovableBumper& second = BuyBumper();
  DragBumper(second, placeB);
  DragBumper(Bumper("BumperB"), placeB);
  ASSERT_NE(MergedAt(2, placeB), nullptr);

  // Both level-2 bumpers were made in play: the merge loop goes on.
  DragBumper(*levelTwo, placeB);
  // The merge removed both level-2 bumpers, so levelTwo must not be used from here on. The result
  // is looked up at placeB, where the drop ended.
  MovableBumper* levelThree = MergedAt(3, placeB);
  ASSERT_NE(levelThree, nullptr) << "a merge result merges again";
  DragBumper(*levelThree, {0, 8, 0});
  EXPECT_LT(Vector3::Distance(levelThree->transform().position(), {0, 8, 0}), 1e-3f) << "and is placed again";
  // The drag helpers are switched on for a drag, so they must be off again after the last drop.
  EXPECT_FALSE(IsSceneObjectActive("DragArea"));
  EXPECT_FALSE(Find("DropArea").GetComponent<engine::Collider>()->enabled());
}

TEST_F(PelvaskScene, BallsNoRuleTakesAreDrainedAndExtraBallsStayOnTheBoard) {
  Enemy(1).startDelay = 1000;  // the game runs on with no enemy arriving
  // A level-3 bumper at the edge of the drop area sends its extra balls toward the wall.
  DragBumper(Bumper("BumperA"), {-4.4f, 4, 0});
  MovableBumper& edge = NewBumper(3, {4.4f, 6, 0});
  // This bumper is made straight from a template, so it is handed the areas that a scene bumper
  // already has.
  edge.SetAreas(Bumper("BumperA").Areas());
  float outermost = 0;
  // Positions are sampled once a second for a minute, and outermost keeps the largest distance
  // from the centre on either side.
  for (int s = 0; s < 60; ++s) {
    StepSeconds(1);
    for (GameObject* ball : FindSceneObjects("Bullet(Clone)"))
      outermost = std::max(outermost, std::abs(ball->transform().position().x));
  }
  EXPECT_LT(outermost, 6.5f) << "an extra ball left the board through a wall";
  size_t onTheFloor = 0;
  // A ball counts as on the floor once its height is below -0.1. Each comparison adds 0 or 1.
  for (const char* name : {"Patty(Clone)", "Poo(Clone)", "Bullet(Clone)"})
    for (GameObject* g : FindSceneObjects(name)) onTheFloor += g->transform().position().y < -0.1f;
  // Up to two are allowed, since a ball may be low on the board at the moment of the count without
  // any pile forming.
  EXPECT_LE(onTheFloor, 2u) << "balls pile up on the floor";
}

TEST_F(PelvaskScene, ABulletWhoseEnemyIsGoneFliesTowardThePointTakenAtFiring) {
  // All four enemies move far off to x 21 through 24, then the first is brought back, which makes
  // it the nearest target.
  for (int i = 1; i <= 4; ++i) Enemy(i).transform().set_position({20.f + i, -2, -1.5f});
  Enemy(1).transform().set_position({3, -2, 4});
  // Copied by value, because the enemy is destroyed before the direction is worked out.
  const Vector3 firedAt = Enemy(1).transform().position();
  Collector().FireBullet();
  const auto shots = FindSceneObjects("Shot(Clone)");
  ASSERT_EQ(shots.size(), 1u);
  engine::Destroy(&Enemy(1).gameObject());
  StepSeconds(0.15);
  const Vector3 v = shots[0]->GetComponent<engine::Rigidbody>()->velocity();
  const Vector3 gun = Find("Player/Gun").transform().position();
  // The expected direction runs from the gun to the saved point. Its x and z parts times
  // bulletSpeed give the velocity to compare, while the vertical part must be exactly zero.
  const Vector3 d = (firedAt - gun).normalized();
  EXPECT_NEAR(v.x, d.x * Collector().bulletSpeed, 0.2f);
  EXPECT_NEAR(v.z, d.z * Collector().bulletSpeed, 0.2f);
  EXPECT_EQ(v.y, 0.f);
}

TEST_F(PelvaskScene, AnArrivalWithoutACollectorIsLoggedAndTheGameStillEnds) {
  // With the collector gone, the arriving enemy has nothing to stop. The message must appear once
  // and the canvas must still show.
  engine::Destroy(&Find("Collector"));
  auto& enemy = Enemy(1);
  enemy.moveDuration = 0.3f;
  ASSERT_TRUE(StepUntil([] { return IsSceneObjectActive("GameOverCanvas"); }, 5)) << Story();
  EXPECT_EQ(log.Count(pelvask::EnemyHitPoint::kNoCollectorText), 1);
}

}  // namespace
