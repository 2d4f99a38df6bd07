// Kesmor's judgement, its enemies' smash, the shattering glass and the impact sounds, on small rigs built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "games/action/kesmor/enemies.h"
#include "games/action/kesmor/kesmor_manager.h"
#include "games/action/kesmor/stage_shatter_object.h"
#include "tests/support/replay_scene.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds small Kesmor situations in code and steps simulated time past each deadline, checking
// state just before and just after it. The rig supplies a floor, silent audio and a manager wired
// to one support, two canvases and any number of enemy models. Deactivating the support opens the
// gate that starts the judgement, and deactivating a model counts as that enemy being down. The
// later tests leave the manager out and drive single components through real collisions, reading
// results from velocities, the time scale, the text log and the audio log.
class KesmorRig : public engine::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Nothing is sent to a sound device, yet AudioLog still counts what was played, and the sound
    // tests depend on those counts.
    engine::AudioSystem::set_output(engine::AudioOutput::Silent);
    test_support::MakeFloor(40, "Ground");
  }
  engine::AudioClip* Clip(const std::string& name) {
    // The cast holds because the asset added here is the AudioClip made by Tone. The clip's name
    // is also the key that the tests later pass to AudioLog::Count.
    return static_cast<engine::AudioClip*>(
        engine::AssetDatabase::Add("tests/kesmor/" + name + ".wav", engine::AudioClip::Tone(name, 440, 0.05f)));
  }
  /// A manager over one support and the given enemy model objects (each with the laugh animator).
  kesmor::KesmorManager* MakeManager(int enemyCount) {
    support = Create("Support");
    clear = Create("ClearCanvas");
    clear->SetActive(false);
    over = Create("GameOverCanvas");
    over->SetActive(false);
    auto* manager = Create("Manager")->AddComponent<kesmor::KesmorManager>();
    manager->tapObjects = {support};
    manager->clearCanvas = clear;
    manager->gameOverCanvas = over;
    for (int i = 0; i < enemyCount; ++i) {
      GameObject* model = Create("Goblin" + std::to_string(i + 1));
      model->AddComponent<engine::Animator>()->controller =
          engine::AssetDatabase::Load<engine::AnimatorController>("templates/kesmor/enemy_animator.json");
      // Both lists are filled in the same order, so models[0] is the manager's first enemy and
      // carries the name Goblin1, which is what the log texts show.
      models.push_back(model);
      manager->enemies.push_back(model);
    }
    return manager;
  }
  bool Laughing(GameObject* model) {
    return model->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Laugh");
  }

  GameObject* support = nullptr;
  GameObject* clear = nullptr;
  GameObject* over = nullptr;
  std::vector<GameObject*> models;
};

TEST_F(KesmorRig, AllEnemiesDownWithinTheJudgementDelayClearOnce) {
  kesmor::KesmorManager* manager = MakeManager(2);
  // The gate is still closed for these two frames, so it opens while the manager is already
  // running. The next two tests open it before the first frame instead.
  StepFrames(2);
  support->SetActive(false);
  StepFrames(1);
  EXPECT_TRUE(manager->allObjectsDisabled);
  StepSeconds(0.5);
  models[0]->SetActive(false);
  // Measured from the gate, the second enemy goes down at 0.5 + 0.6 = 1.1 s, late but still in
  // time. The checks then fall at 1.25 s, after the judgement but before the screen, and at 1.4 s,
  // after both.
  StepSeconds(0.6);
  models[1]->SetActive(false);
  StepSeconds(0.15);
  EXPECT_EQ(log.Count("All enemies are disabled!"), 1);
  EXPECT_TRUE(manager->allEnemiesDisabled);
  EXPECT_FALSE(clear->activeSelf()) << "the screen follows 0.1 s later";
  StepSeconds(0.15);
  EXPECT_TRUE(clear->activeSelf());
  // Three more seconds would expose a second judgement or a late game over.
  StepSeconds(3);
  EXPECT_FALSE(over->activeSelf());
  EXPECT_EQ(log.Count("All enemies are disabled!"), 1);
}

TEST_F(KesmorRig, AnEnemyStillStandingLosesAndEveryStandingEnemyLaughs) {
  kesmor::KesmorManager* manager = MakeManager(3);
  // With the second enemy gone before the judgement, the first and third are left standing, so the
  // laugh has to pick out those two and skip the one between them.
  support->SetActive(false);
  models[1]->SetActive(false);
  StepSeconds(1.35);
  EXPECT_TRUE(over->activeSelf());
  EXPECT_FALSE(manager->allEnemiesDisabled);
  // The laugh starts with the judgement; the extra frame gives the animators time to enter the
  // state that Laughing reads.
  StepFrames(1);
  EXPECT_TRUE(Laughing(models[0]));
  EXPECT_TRUE(Laughing(models[2]));
  EXPECT_EQ(log.Count("Goblin1 が Laugh アニメーションを再生"), 1);
  EXPECT_EQ(log.Count("Goblin3 が Laugh アニメーションを再生"), 1);
  EXPECT_FALSE(log.Contains("Goblin2 が Laugh"));

  // Clearing the board after the loss must not turn it into a win.
  models[0]->SetActive(false);
  models[2]->SetActive(false);
  StepSeconds(3);
  EXPECT_FALSE(clear->activeSelf()) << "the game is judged once";
}

TEST_F(KesmorRig, AnEmptyEnemyListClears1point3SecondsAfterTheGateOpens) {
  MakeManager(0);
  support->SetActive(false);
  // The two steps bracket the 1.3 s in the test's name: nothing at 1.25 s, the screen at 1.35 s.
  // With no enemies the condition holds from the start, yet the full delay still has to pass.
  StepSeconds(1.25);
  EXPECT_FALSE(clear->activeSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(clear->activeSelf());
}

/// An enemy standing on the floor at the origin, with a one-body ragdoll and a model.
kesmor::Enemies* MakeEnemy(GameObject*& model, GameObject*& ragdoll) {
  GameObject* root = GameObject::Create("Enemy");
  // The box is 1.6 tall, so a centre at 0.8 puts its underside at y 0.
  root->transform().set_position({0, 0.8f, 0});
  // Frozen rotation keeps the enemy upright when it is hit, so the box faces stay square to the
  // boulder's path.
  root->AddComponent<engine::Rigidbody>()->constraints = engine::RigidbodyConstraints::FreezeRotation;
  root->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.6f, 0.8f};
  model = GameObject::Create("Model", &root->transform());
  ragdoll = GameObject::Create("Ragdoll", &root->transform());
  ragdoll->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  // The ragdoll waits inactive and kinematic, so until the swap it neither falls nor collides with
  // the body around it.
  ragdoll->AddComponent<engine::Rigidbody>()->isKinematic = true;
  ragdoll->SetActive(false);
  GameObject* effect = GameObject::Create("Spark");
  effect->SetActive(false);
  auto* enemy = root->AddComponent<kesmor::Enemies>();
  enemy->playerObjects = {model};
  enemy->ragdollObject = ragdoll;
  enemy->hitEffectPrefab = effect;
  return enemy;
}

TEST_F(KesmorRig, ASmashedEnemyFliesAwayFromTheObstacleInSlowMotion) {
  GameObject* model = nullptr;
  GameObject* ragdoll = nullptr;
  kesmor::Enemies* enemy = MakeEnemy(model, ragdoll);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  GameObject* boulder = Create("Boulder");
  boulder->set_tag("Obstacle");
  // Centres 2 apart with half widths of 0.4 each leave a gap of 1.2, which the boulder crosses in
  // 0.2 s at speed 6. Without gravity it stays at the enemy's height, which keeps the contact
  // normals horizontal.
  boulder->transform().set_position({2, 0.8f, 0});
  boulder->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
  auto* body = boulder->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->set_velocity({-6, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return enemy->swapStarted(); }, 2));
  EXPECT_TRUE(log.Contains("障害物に衝突！"));
  int sparks = 0;
  // The comparison adds 1 for each exact match, so the template, named plain Spark, is not
  // counted.
  for (auto* t : engine::FindObjectsOfType<engine::Transform>(true)) sparks += t->gameObject().name() == "Spark(Clone)";
  EXPECT_GE(sparks, 1) << "one effect per contact point";

  ASSERT_TRUE(StepUntil([&] { return ragdoll->activeSelf(); }, 0.2));
  EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f) << "the slow motion waits 0.01 real s";
  // The throw can be read from the velocity once a physics step has run, hence the wait for
  // fixedTime to move on from the value at the swap.
  const float before = engine::Time::fixedTime();
  ASSERT_TRUE(StepUntil([&] { return engine::Time::fixedTime() > before; }, 0.5));
  // The normals point from the boulder toward the enemy (−x); the throw rises by upwardForce.
  const Vector3 expected = Vector3(-1, enemy->upwardForce, 0).normalized();
  const Vector3 v = ragdoll->GetComponent<engine::Rigidbody>()->velocity();
  // Direction and speed are checked apart: unit vectors first, then the length against
  // knockBackForce.
  EXPECT_NEAR((v.normalized() - expected).magnitude(), 0, 0.08f) << v.ToString();
  EXPECT_NEAR(v.magnitude(), enemy->knockBackForce, 0.3f);
  EXPECT_EQ(engine::Time::timeScale(), 0.05f);
  // Long enough for the slow motion to end and the normal scale to be restored.
  StepSeconds(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(KesmorRig, NoContactNormalsCountAsAZeroMean) {
  GameObject* model = nullptr;
  GameObject* ragdoll = nullptr;
  kesmor::Enemies* enemy = MakeEnemy(model, ragdoll);
  // An empty list must not lead to a division by zero; only the upward part remains, which
  // normalises to straight up.
  const Vector3 d = enemy->ThrowDirection({});
  EXPECT_NEAR((d - Vector3::up()).magnitude(), 0, 1e-5f);
  // The mean of the two normals is (0.5, 0, 0.5), and the upward part adds 1.5 to y before
  // normalising.
  const Vector3 mean = enemy->ThrowDirection({{1, 0, 0}, {0, 0, 1}});
  EXPECT_NEAR((mean - Vector3(0.5f, 1.5f, 0.5f).normalized()).magnitude(), 0, 1e-5f);
}

// Adds a breakable slab with its prepared shards, and heavy boxes to drop on it.
class ShatterRig : public KesmorRig {
 protected:
  /// A glass slab 2 above the floor with four loose shards under a prepared broken version.
  kesmor::StageShatterObject* MakeGlass() {
    GameObject* glass = Create("Glass");
    glass->transform().set_position({0, 2, 0});
    glass->AddComponent<engine::BoxCollider>()->size = {4, 0.2f, 2};
    broken = Create("GlassBroken");
    for (int i = 0; i < 4; ++i) {
      GameObject* shard = Create("Shard", &broken->transform());
      // Centres at x -1.5, -0.5, 0.5 and 1.5 with a width of 0.9 leave gaps of 0.1, so the shards
      // do not overlap and push each other apart when they wake.
      shard->transform().set_position({-1.5f + i, 2, 0});
      shard->AddComponent<engine::BoxCollider>()->size = {0.9f, 0.2f, 1.8f};
      shard->AddComponent<engine::Rigidbody>();
    }
    // Inactive until the break, so the loose shards do not fall while the slab is whole.
    broken->SetActive(false);
    // The source sits on an object of its own, because the glass is deactivated when it breaks and
    // would take its source with it.
    auto* source = Create("Sounds")->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* shatter = glass->AddComponent<kesmor::StageShatterObject>();
    shatter->shatteredPrefab = broken;
    shatter->audioSource = source;
    shatter->shatterSound = Clip("shatter");
    return shatter;
  }
  GameObject* Drop(const char* tag, Vector3 at) {
    // The half height is 0.3, so a box dropped from y 3 starts 0.6 above the slab's top at 2.1.
    GameObject* anvil = Create("Anvil");
    anvil->set_tag(tag);
    anvil->transform().set_position(at);
    anvil->AddComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    anvil->AddComponent<engine::Rigidbody>()->mass = 10;
    return anvil;
  }
  GameObject* broken = nullptr;
};

TEST_F(ShatterRig, AStagePieceShattersOnceAndBurstsItsShardsFromTheContact) {
  kesmor::StageShatterObject* glass = MakeGlass();
  // It lands on the right end, clear of the left end where the breaking bodies come down.
  Drop("Untagged", {1.5f, 3, 0});
  StepSeconds(1);
  EXPECT_FALSE(glass->isShattered) << "only a \"Shatter\" body breaks it";
  // Two equal boxes fall side by side, 0.4 apart, and reach the slab together, so the second hit
  // tests that a broken piece does not break again.
  Drop("Shatter", {-1.5f, 3, 0.5f});
  Drop("Shatter", {-1.5f, 3, -0.5f});
  ASSERT_TRUE(StepUntil([&] { return glass->isShattered; }, 2));
  EXPECT_FALSE(glass->gameObject().activeSelf());
  EXPECT_TRUE(broken->activeSelf());
  const float before = engine::Time::fixedTime();
  ASSERT_TRUE(StepUntil([&] { return engine::Time::fixedTime() > before; }, 0.1));
  EXPECT_EQ(engine::AudioLog::Count("shatter"), 1);
  // One step of the burst from the first contact point, at the left end: the shards fly right, the nearer ones
  // faster (linear fall-off).
  auto shards = broken->GetComponentsInChildren<engine::Rigidbody>();
  ASSERT_EQ(shards.size(), 4u);
  // The shards are listed from left to right. The loop starts at 1 because shard 0 lies around the
  // contact itself, where the sideways direction of the push is not fixed.
  for (std::size_t i = 1; i < shards.size(); ++i) {
    EXPECT_GT(shards[i]->velocity().x, 0) << i;
    EXPECT_GT(shards[i - 1]->velocity().magnitude(), shards[i]->velocity().magnitude()) << i;
  }
  StepSeconds(1);
  EXPECT_EQ(engine::AudioLog::Count("shatter"), 1);
}

TEST_F(KesmorRig, EachTagSoundsOncePerObject) {
  auto* source = Create("Box")->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  GameObject* box = &source->gameObject();
  box->transform().set_position({0, 1, 0});
  box->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  auto* body = box->AddComponent<engine::Rigidbody>();
  auto* sound = box->AddComponent<kesmor::ObjectHitSound>();
  sound->groundSound = Clip("ground");
  sound->enemySound = Clip("enemy");
  StepSeconds(1);
  EXPECT_TRUE(sound->hasPlayed["Ground"]);
  // Under a gravity of 9.81 a launch at 6 comes back down after about 1.2 s, so the 1.5 s below
  // include a second landing, which must stay silent.
  body->set_velocity({0, 6, 0});  // bounce it off the floor again
  StepSeconds(1.5);
  EXPECT_EQ(engine::AudioLog::Count("ground"), 1);
  EXPECT_EQ(engine::AudioLog::Count("enemy"), 0);
  EXPECT_FALSE(log.Contains(kesmor::ObjectHitSound::kMissingSourceText));
}

TEST_F(KesmorRig, AHitSoundWithoutAnAudioSourceSaysSo) {
  // No frame is stepped here, so the message has to be logged while the component is being added.
  Create("Lonely")->AddComponent<kesmor::ObjectHitSound>();
  EXPECT_EQ(log.Count(kesmor::ObjectHitSound::kMissingSourceText), 1);
}

}  // namespace
