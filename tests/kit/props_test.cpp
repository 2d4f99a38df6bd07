// The kit's small scene props: dirt that pays, enemies and obstacles that answer bullets, rope, and rotators.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/content/scene_file.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/render/line_renderer.h"
#include "kit/dirt_object.h"
#include "kit/enemy_object.h"
#include "kit/game_manager.h"
#include "kit/obstacles.h"
#include "kit/rotate_object.h"
#include "tests/kit/kit_test_support.h"
#include "tests/support/kit_wallet.h"

namespace kit_test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

/// A wallet, a dirt patch at the origin and a kinematic player body waiting beside it.
class DirtPatch : public engine::testing::SceneFixture {
 protected:
  // Wires the patch to its wallet and effect before the first frame, then runs that frame so the
  // components have started before a test moves a body.
  void SetUp() override {
    SceneFixture::SetUp();
    wallet = test_support::MakeWallet("Coins");

    dirtObject = Create("Dirt");
    dirtObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
    dirt = dirtObject->AddComponent<kit::DirtObject>();
    dirt->playerMoneyManager = wallet;
    dirt->coinEffect = engine::LoadTemplate("templates/kit/coin_effect.json");

    player = MakeBody("Player", "Player");
    StepFrames(1);
  }
  // The body waits at x = 5, clear of the patch at the origin. Being kinematic, it stays where a
  // test puts it, and the tag decides whether the patch pays.
  GameObject* MakeBody(const std::string& name, const std::string& tag) {
    GameObject* go = Create(name);
    go->set_tag(tag);
    go->transform().set_position({5, 0, 0});
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    go->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    return go;
  }
  /// Moves the body and runs frames until two physics steps have passed (a step takes the move over, the pair
  /// reports from the next one).
  void MoveTo(GameObject* body, Vector3 p) {
    body->transform().set_position(p);
    // stepsSeen_ is a running total, so the goal is two more than the steps counted so far. A
    // frame may hold no step or several, which is why steps are counted and not frames.
    const int steps = stepsSeen_ + 2;
    StepUntil([&] { return (stepsSeen_ += engine::FrameLoop::physicsStepsThisFrame()) >= steps; }, 1);
  }

  kit::PlayerMoneyManager* wallet = nullptr;
  GameObject* dirtObject = nullptr;
  kit::DirtObject* dirt = nullptr;
  GameObject* player = nullptr;
  int stepsSeen_ = 0;
};

TEST_F(DirtPatch, APlayerTouchPaysTheWholeCoinsShowsTheEffectAndRemovesThePatchSoon) {
  dirt->moneyEarned = 99.9f;
  engine::Ref<GameObject> patch = dirtObject;
  GameObject* stranger = MakeBody("Ball", "Untagged");
  // The stranger proves that the tag matters: it enters the same trigger and the wallet stays at
  // 0.
  MoveTo(stranger, {0, 0, 0});
  EXPECT_EQ(wallet->money(), 0);

  // The player stops off centre so that the effect's position tells the player's place, x = 0.2,
  // from the patch's own, x = 0.
  MoveTo(player, {0.2f, 0, 0});
  EXPECT_EQ(wallet->money(), 99);
  GameObject* effect = GameObject::Find("CoinEffect(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), (Vector3{0.2f, 0, 0}));
  EXPECT_EQ(effect->transform().rotation(), Quaternion::identity());
  engine::Ref<GameObject> effectRef = effect;

  // Out and in again within the 0.25 s: the patch pays a second time, then goes.
  MoveTo(player, {5, 0, 0});
  MoveTo(player, {-0.2f, 0, 0});
  // Two entries pay 99 each. The fraction is dropped per payment; dropping it from the sum of
  // 199.8 would give 199.
  EXPECT_EQ(wallet->money(), 198);
  EXPECT_TRUE(patch);
  StepSeconds(0.25);
  EXPECT_FALSE(patch);
  // The effect has its own lifetime: it outlives the patch and goes within the next 1.3 s.
  EXPECT_TRUE(effectRef);
  StepSeconds(1.3);
  EXPECT_FALSE(effectRef);
}

TEST_F(DirtPatch, PaymentDropsTheFractionAndHoldsTo32Bits) {
  const struct {
    float earned;
    // Fractions drop towards zero, so -2.7 pays -2 and not -3. Amounts beyond the int range stop
    // at its ends, because converting such a float directly is undefined in C++. The lowest int is
    // written as a subtraction since 2147483648 does not fit in an int.
    int paid;
  } cases[] = {{100, 100}, {99.9f, 99}, {0.5f, 0}, {-2.7f, -2}, {3e9f, 2147483647}, {-3e9f, -2147483647 - 1}};
  for (const auto& c : cases) {
    dirt->moneyEarned = c.earned;
    EXPECT_EQ(dirt->Payment(), c.paid) << c.earned;
  }
}

class BulletTargets : public KitSceneFixture {};

TEST_F(BulletTargets, FallingBulletsHitTheEnemyAndTheObstacleOfTheKitScene) {
  // The audio log is shared between tests, so plays from earlier ones would otherwise be counted
  // below.
  engine::AudioLog::Clear();
  LoadKit();
  auto& enemy = Get<kit::EnemyObject>("Enemy");
  EXPECT_FALSE(enemy.isKilled);
  StepSeconds(2);
  EXPECT_TRUE(enemy.isKilled);
  EXPECT_EQ(Get<engine::Animator>("Enemy").GetCurrentAnimatorStateInfo(0).name, kit::EnemyObject::kHitState);
  GameObject* kill = GameObject::Find("KillEffect(Clone)");
  ASSERT_NE(kill, nullptr);
  // At the first contact point: on top of the enemy, where the ball came down.
  EXPECT_NEAR(kill->transform().position().x, -3.5f, 0.3f);
  EXPECT_NEAR(kill->transform().position().y, 2.f, 0.3f);
  GameObject* hit = GameObject::Find("HitEffect(Clone)");
  ASSERT_NE(hit, nullptr);
  EXPECT_NEAR(hit->transform().position().y, 1.2f, 0.3f);
  int enemyPlays = 0, obstaclePlays = 0;
  for (const auto& p : engine::AudioLog::PlaysOf("hit")) {
    // Enemy and obstacle play the same clip, so the source name tells them apart; each comparison
    // adds 0 or 1.
    enemyPlays += p.source == "Enemy";
    obstaclePlays += p.source == "Obstacle";
  }
  // A ball may bounce and hit again, so the count has a lower bound and no exact value.
  EXPECT_GE(enemyPlays, 1);
  EXPECT_GE(obstaclePlays, 1);
}

// Calls the collision handlers directly with hand-made collisions, so each condition fails alone:
// first a bullet without a contact point, then a contact by something that is not a bullet. No
// fixture is used, so the test resets the engine state itself at both ends.
TEST(BulletTargetRules, OnlyBulletsWithAContactPointCount) {
  engine::testing::ResetEngineState();
  GameObject* enemyObject = GameObject::Create("Enemy");
  auto* enemy = enemyObject->AddComponent<kit::EnemyObject>();
  enemy->killEffect1 = engine::LoadTemplate("templates/kit/kill_effect.json");
  auto* obstacle = GameObject::Create("Obstacle")->AddComponent<kit::Obstacles>();
  obstacle->hitEffect = engine::LoadTemplate("templates/kit/hit_effect.json");
  GameObject* bullet = GameObject::Create("Bullet");
  bullet->set_tag("Bullet");
  GameObject* rock = GameObject::Create("Rock");

  engine::Collision noPoint;
  noPoint.gameObject = bullet;
  enemy->OnCollisionEnter(noPoint);
  obstacle->OnCollisionEnter(noPoint);
  EXPECT_FALSE(enemy->isKilled);

  engine::Collision byRock;
  byRock.gameObject = rock;
  // Only the point is given; the remaining members of the contact take their defaults.
  byRock.contacts.push_back({{1, 2, 3}});
  enemy->OnCollisionEnter(byRock);
  obstacle->OnCollisionEnter(byRock);
  EXPECT_FALSE(enemy->isKilled);
  // No effect exists yet, which covers both rejected calls at once.
  EXPECT_EQ(GameObject::Find("KillEffect(Clone)"), nullptr);
  EXPECT_EQ(GameObject::Find("HitEffect(Clone)"), nullptr);

  // The copy keeps the rock's contact and changes just the object, so the tag alone makes the
  // difference.
  engine::Collision byBullet = byRock;
  byBullet.gameObject = bullet;
  enemy->OnCollisionEnter(byBullet);
  obstacle->OnCollisionEnter(byBullet);
  EXPECT_TRUE(enemy->isKilled);
  ASSERT_NE(GameObject::Find("KillEffect(Clone)"), nullptr);
  EXPECT_EQ(GameObject::Find("KillEffect(Clone)")->transform().position(), (Vector3{1, 2, 3}));
  ASSERT_NE(GameObject::Find("HitEffect(Clone)"), nullptr);
  EXPECT_EQ(GameObject::Find("HitEffect(Clone)")->transform().position(), (Vector3{1, 2, 3}));
  engine::testing::ResetEngineState();
}

TEST_F(BulletTargets, TheRopeRunsFromItsPostToThePlayerEveryFrame) {
  LoadKit();
  auto& line = Get<engine::LineRenderer>("Rope");
  ASSERT_EQ(line.positionCount(), 2);
  Find("Player").transform().set_position({2, 0, 3});
  // The rope has to follow within this single frame, and both ends are compared exactly, so a rope
  // lagging one frame behind would fail.
  StepFrames(1);
  EXPECT_EQ(line.GetPosition(0), Find("RopePost/Top").transform().position());
  EXPECT_EQ(line.GetPosition(1), Find("Player/RopeHook").transform().position());
}

/// A game manager with its four layers and a spinner with a switched-off collider below it.
class Rotators : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GameObject* gm = Create("GameManager");
    manager = gm->AddComponent<kit::GameManager>();
    manager->menuUI = Create("Menu");
    manager->gameClearUI = Create("Clear");
    manager->gameOverUI = Create("Over");
    manager->tapButtonUI = Create("Tap");
    GameObject* spinnerObject = Create("Spinner");
    spinner = spinnerObject->AddComponent<kit::RotateObject>();
    collider = Create("Blade", &spinnerObject->transform())->AddComponent<engine::BoxCollider>();
    // The blade starts switched off, so finding it on later shows that the game start enabled it.
    collider->set_enabled(false);
  }
  // The angle wraps at 360, so tests that compare it with an expected turn stay well below a full
  // one.
  float Yaw() { return spinner->transform().localEulerAngles().y; }

  kit::GameManager* manager = nullptr;
  kit::RotateObject* spinner = nullptr;
  engine::BoxCollider* collider = nullptr;
};

TEST_F(Rotators, TheSpinnerTurnsFromTheGameStartAndStopsWhereItIsAtTheClear) {
  StepFrames(1);  // the manager announces GAME on its first frame
  EXPECT_TRUE(spinner->rotateTween.IsActive());
  EXPECT_TRUE(collider->enabled());
  StepSeconds(0.25);
  // The loop makes one turn per second and has also run for the frame before, so 0.25 s + 1/60 s
  // gives 96 degrees.
  EXPECT_NEAR(Yaw(), 360.f * (0.25f + 1.f / 60) , 1.5f);
  manager->SetLevelCompleteState();
  EXPECT_FALSE(spinner->rotateTween.IsActive());
  const float stopped = Yaw();
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Yaw(), stopped);
  // The clear stops the turning but leaves the collider on.
  EXPECT_TRUE(collider->enabled());
}

TEST_F(Rotators, RepeatedGameNoticesKeepASingleLoopThatTheNextPhaseStops) {
  StepFrames(1);
  manager->SetGameState();
  manager->SetMenuState();
  manager->SetGameState();
  // Two GAME notices in a row: if the second started a new loop without ending the first, the
  // spinner would lose its handle on the old one and could not stop it.
  manager->SetGameState();
  StepSeconds(0.2);
  manager->SetGameOverState();
  const float stopped = Yaw();
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Yaw(), stopped) << "a loop left running from an earlier notice";
  // This asks the tween system about the transform itself, so it also catches a loop that
  // rotateTween no longer refers to.
  EXPECT_FALSE(engine::Tweens::IsTweening(&spinner->transform()));
}

TEST_F(Rotators, ADisabledSpinnerStopsListening) {
  StepFrames(1);
  // The loop is stopped first, so an active one after the next GAME could only come from a notice
  // that was heard.
  manager->SetLevelCompleteState();
  spinner->set_enabled(false);
  manager->SetGameState();
  EXPECT_FALSE(spinner->rotateTween.IsActive());
  // Enabling takes up listening again at once, with no frame needed, but the loop waits for the
  // next GAME notice.
  spinner->set_enabled(true);
  manager->SetGameState();
  EXPECT_TRUE(spinner->rotateTween.IsActive());
}

TEST_F(Rotators, TheWheelTurnsAboutItsXAxisFromItsFirstFrameAndItsLoopDiesWithIt) {
  GameObject* wheel = Create("Wheel");
  auto* turner = wheel->AddComponent<kit::RotateObjectY>();
  // Set before the first frame, because the loop starts on that frame.
  turner->duration = 2;
  StepFrames(1);
  // A copy of the handle is kept because the component that holds it is destroyed below.
  engine::Tween loop = turner->rotateTween2;
  ASSERT_TRUE(loop.IsActive());
  StepSeconds(0.5);
  const Quaternion q = wheel->transform().localRotation();
  // One turn takes 2 s, so 0.5 s plus one frame gives 93 degrees, below the 180 at which the angle
  // between two rotations peaks.
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity()), 360.f * (0.5f + 1.f / 60) / 2, 1.5f);
  // A turn about x leaves the x axis where it is, whereas a turn about y or z would tilt it.
  const Vector3 axle = q * Vector3::right();
  EXPECT_NEAR(axle.x, 1, 1e-4);
  engine::Destroy(wheel);
  // Destroy takes effect with the frame, and the loop must end with its target.
  StepFrames(1);
  EXPECT_FALSE(loop.IsActive());
}

}  // namespace
}  // namespace kit_test
