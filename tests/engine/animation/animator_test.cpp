/*
 * Drives an Animator through whole frames and checks which state, normalised time, weights and
 * parameters its queries report. Play and CrossFade requests take effect when a frame runs, so the
 * tests run at least one frame between a request and its check. Engine state is shared by the
 * process, so it is reset around each test, by the fixture or by the test itself. Warnings are
 * checked through a LogCapture that lives as long as the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/blend_shape_weights.h"
#include "engine/content/assets.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/testing/engine_reset.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

// Gives each test a "Hero" whose controller has a base layer with three states, an "Upper" layer
// with one, and one parameter of each of four types.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::ResetEngineState();
    controller = std::make_unique<AnimatorController>();
    // Order matters: no default state is named, and the tests rely on Idle, added first, being the
    // one that starts.
    controller->AddState("Idle", 2.f).AddState("Jump", 0.6f, false).AddState("Run", 1.f);
    controller->AddLayer("Upper", 0.f).AddState("Hold", 1.f, true, 1);
    controller->AddParameter("isHolding", AnimatorParameterType::Bool)
        .AddParameter("speed", AnimatorParameterType::Float)
        .AddParameter("count", AnimatorParameterType::Int)
        .AddParameter("hit", AnimatorParameterType::Trigger);
    go = GameObject::Create("Hero");
    animator = go->AddComponent<Animator>();
    // The animator gets a raw pointer while the fixture owns the controller, which therefore still
    // exists during the reset in TearDown.
    animator->controller = controller.get();
  }
  void TearDown() override { engine::testing::ResetEngineState(); }

  std::string Current(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
  float Normalized(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  std::unique_ptr<AnimatorController> controller;
  GameObject* go = nullptr;
  Animator* animator = nullptr;
  LogCapture log;
};

TEST_F(AnimatorTest, StartsInTheDefaultStatesWithTheDefaultWeights) {
  EXPECT_EQ(Current(0), "Idle");
  EXPECT_EQ(Current(1), "Hold");
  EXPECT_EQ(animator->GetLayerWeight(0), 1.f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
  // IsName also accepts the name qualified by its layer, here "Base Layer".
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.f);
}

TEST_F(AnimatorTest, NormalisedTimeFollowsScaledTimeSpeedAndKeepsCountingPastTheEnd) {
  FrameLoop::RunSeconds(1);
  EXPECT_NEAR(Normalized(), 0.5f, 0.02f);  // Idle lasts 2 s
  animator->speed = 2;
  // One second at speed 2 plays 2 s of the 2 s Idle, adding 1.0 to the earlier 0.5. The result of
  // 1.5 shows that a looping state's time is not wrapped back to 0..1.
  FrameLoop::RunSeconds(1);
  EXPECT_NEAR(Normalized(), 1.5f, 0.03f);
  // With scaled time stopped, another second of frames must leave the value at 1.5.
  Time::set_timeScale(0);
  FrameLoop::RunSeconds(1);
  EXPECT_NEAR(Normalized(), 1.5f, 0.03f);
}

TEST_F(AnimatorTest, PlayingTheCurrentStateAgainDoesNotRestartItButANormalisedTimeDoes) {
  animator->Play("Run");
  FrameLoop::RunSeconds(0.5);
  EXPECT_EQ(Current(), "Run");
  const float before = Normalized();
  EXPECT_GT(before, 0.4f);
  // Without a start time, a request for the state already playing changes nothing.
  animator->Play("Run");
  FrameLoop::RunFrames(1);
  EXPECT_GT(Normalized(), before);  // kept running
  // An explicit time forces a restart even of the current state. Run lasts 1 s, so one frame of
  // 1/60 s moves it to 1/60.
  animator->Play("Run", 0, 0.f);
  FrameLoop::RunFrames(1);
  EXPECT_NEAR(Normalized(), 1.f / 60.f, 1e-4f);  // restarted as the frame began, then ran through it
  // Layer -1 lets the animator find the layer that has the state; the time here is normalised, so
  // 0.5 is halfway through.
  animator->Play("Run", -1, 0.5f);
  FrameLoop::RunFrames(1);
  EXPECT_NEAR(Normalized(), 0.5f + 1.f / 60.f, 1e-4f);
}

// Plays a state from its Update and records what the queries answer around it.
class Player : public Component {
 public:
  Animator* animator = nullptr;
  int frame = 0;
  std::vector<std::string> seen;
  float lengthAtPlay = 0;
  void Update() override {
    ++frame;
    // Frame 1 passes untouched, so Idle is already running when Jump is requested in frame 2.
    if (frame == 2) {
      animator->Play("Jump", 0, 0.f);
      seen.push_back("update:" + animator->GetCurrentAnimatorStateInfo(0).name);
      lengthAtPlay = animator->GetCurrentAnimatorStateInfo(0).length;
    } else if (frame == 3) {
      seen.push_back("next update:" + animator->GetCurrentAnimatorStateInfo(0).name);
    }
  }
  void LateUpdate() override {
    // LateUpdate runs after Update in the same frame, so this shows whether the request was
    // applied in between.
    if (frame == 2) seen.push_back("late update:" + animator->GetCurrentAnimatorStateInfo(0).name);
  }
};

TEST_F(AnimatorTest, AQueryInTheSameFrameAsAPlayReportsTheStateBeforeIt) {
  Player* p = go->AddComponent<Player>();
  p->animator = animator;
  FrameLoop::RunFrames(3);
  // The switch to Jump falls between frame 2's LateUpdate and frame 3's Update.
  EXPECT_EQ(p->seen, (std::vector<std::string>{"update:Idle", "late update:Idle", "next update:Jump"}));
  EXPECT_EQ(p->lengthAtPlay, 2.f);  // the length of Idle, as a game reading "the current state" then sees
}

TEST_F(AnimatorTest, TheLastRequestOfAFrameWins) {
  // Both requests are made before any frame runs, so the second replaces the first and Run never
  // becomes current.
  animator->Play("Run");
  animator->Play("Jump");
  FrameLoop::RunFrames(1);
  EXPECT_EQ(Current(), "Jump");
}

TEST_F(AnimatorTest, AMissingStateLogsAWarningAndKeepsTheCurrentOne) {
  animator->Play("Run");
  FrameLoop::RunFrames(1);
  animator->Play("Fly");
  animator->Play("Hold", 0);  // exists, but on another layer
  // Gives a wrongly accepted request the chance to take effect before the state is checked.
  FrameLoop::RunFrames(1);
  EXPECT_EQ(Current(), "Run");
  EXPECT_TRUE(log.Contains("state \"Fly\" could not be found on Hero"));
  EXPECT_TRUE(log.Contains("state \"Hold\" could not be found on Hero"));
  animator->Play("Hold");  // layer -1 finds it on the upper layer
  FrameLoop::RunFrames(1);
  EXPECT_EQ(Current(0), "Run");
  EXPECT_EQ(Current(1), "Hold");
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheNewStateThenMakesItCurrent) {
  animator->CrossFadeInFixedTime("Run", 0.25f);
  // Two frames are about 0.033 s of the 0.25 s blend. Until it ends, the old state stays current
  // and the target is reported only as the next state.
  FrameLoop::RunFrames(2);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Idle");
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Run");
  // Adds 18 frames to the 2 already run, which is past the 15 frames that 0.25 s takes at 60
  // frames a second.
  FrameLoop::RunSeconds(0.3);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Run");
  EXPECT_NEAR(Normalized(), 20.f / 60.f, 0.01f);  // Run has played since the blend began with frame 1
  // An empty name is the answer when no transition is under way.
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "");
}

TEST_F(AnimatorTest, LayersAreFoundByNameAndWeightsAreClamped) {
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
  EXPECT_EQ(animator->GetLayerIndex("Base Layer"), 0);
  EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
  // The weight of 1.5 is cut to 1 rather than rejected; only a bad layer index, as below, logs a
  // warning.
  animator->SetLayerWeight(animator->GetLayerIndex("Upper"), 1.5f);
  EXPECT_EQ(animator->GetLayerWeight(1), 1.f);
  animator->SetLayerWeight(5, 1.f);
  EXPECT_TRUE(log.Contains("invalid layer index 5"));
}

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndUnknownOrMistypedNamesWarn) {
  animator->SetBool("isHolding", true);
  animator->SetFloat("speed", 2.5f);
  animator->SetInteger("count", 3);
  animator->SetTrigger("hit");
  EXPECT_TRUE(animator->GetBool("isHolding"));
  EXPECT_EQ(animator->GetFloat("speed"), 2.5f);
  EXPECT_EQ(animator->GetInteger("count"), 3);
  // A trigger is read through GetBool and stays set until reset here, as no frame or transition
  // has used it.
  EXPECT_TRUE(animator->GetBool("hit"));
  animator->ResetTrigger("hit");
  EXPECT_FALSE(animator->GetBool("hit"));
  // Setting an unknown name does not create the parameter: it still reads as false afterwards.
  animator->SetBool("flying", true);
  EXPECT_FALSE(animator->GetBool("flying"));
  EXPECT_TRUE(log.Contains("parameter 'flying' does not exist on Hero"));
  // A call of the wrong type is refused rather than converted, so speed keeps its 2.5.
  animator->SetInteger("speed", 1);
  EXPECT_EQ(animator->GetFloat("speed"), 2.5f);
  EXPECT_TRUE(log.Contains("parameter 'speed' on Hero is of another type"));
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsAndStartsOverWhenEnabledAgain) {
  animator->Play("Run");
  animator->SetBool("isHolding", true);
  FrameLoop::RunSeconds(0.5);
  animator->set_enabled(false);
  const float held = Normalized();
  FrameLoop::RunSeconds(0.5);
  EXPECT_EQ(Normalized(), held);
  // Enabling again returns both states and parameters to their defaults at once; no frame runs
  // before the checks.
  animator->set_enabled(true);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_FALSE(animator->GetBool("isHolding"));

  // With this flag set the state survives. The second half switches the whole object off and on
  // instead of the component, so that route is covered too.
  animator->keepAnimatorStateOnDisable = true;
  animator->Play("Run");
  FrameLoop::RunFrames(1);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Current(), "Run");
}

TEST_F(AnimatorTest, WithoutAControllerPlayWarnsAndQueriesAnswerNothing) {
  GameObject* other = GameObject::Create("Bare");
  Animator* a = other->AddComponent<Animator>();
  a->Play("Idle");
  FrameLoop::RunFrames(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "");
  // The empty answer matches no name, not even the empty one, so a caller can't mistake it for a
  // state.
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName(""));
  EXPECT_TRUE(log.Contains("Bare has no controller"));
}

TEST(AnimatorControllerContent, LoadsStatesLayersAndParametersFromAJsonAsset) {
  engine::testing::ResetEngineState();
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("motion_anim_" + std::to_string(::getpid()));
  fs::create_directories(root / "anim");
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // loaded. The top-level states form layer 0 and "layers" adds more after it. Win is the default
  // although it is listed second, and Hold gives no length so that the fallback of 1 s can be
  // checked.
  std::ofstream(root / "anim" / "hero.json") << R"({
    "type": "AnimatorController",
    "states": [{"name": "Idle", "length": 1.5}, {"name": "Win", "length": 0.8, "loop": false}],
    "defaultState": "Win",
    "layers": [{"name": "Upper", "defaultWeight": 0.5, "states": [{"name": "Hold"}]}],
    "parameters": [{"name": "isHolding", "type": "Bool", "defaultBool": true}]
  })";
  const std::string oldRoot = AssetDatabase::contentRoot();
  AssetDatabase::set_contentRoot(root.string());
  auto* c = AssetDatabase::Load<AnimatorController>("anim/hero.json");
  // The old content root is put back before the first assertion, so a failed load can't leave
  // later tests reading from the temp folder.
  AssetDatabase::set_contentRoot(oldRoot);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->layerCount(), 2);
  EXPECT_EQ(c->LayerStates(0)[1].name, "Win");
  EXPECT_FALSE(c->LayerStates(0)[1].loop);
  EXPECT_EQ(c->LayerStates(1)[0].length, 1.f);

  GameObject* go = GameObject::Create("Hero");
  Animator* a = go->AddComponent<Animator>();
  a->controller = c;
  // The queries answer from the controller's defaults before any frame has run.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Win");
  EXPECT_EQ(a->GetLayerWeight(1), 0.5f);
  EXPECT_TRUE(a->GetBool("isHolding"));
  fs::remove_all(root);
  engine::testing::ResetEngineState();
}

TEST(BlendShapes, WeightsAreSetByIndexTweenableAndCheckedForRange) {
  engine::testing::ResetEngineState();
  LogCapture log;
  GameObject* go = GameObject::Create("Pack");
  auto* shapes = go->AddComponent<BlendShapeWeights>();
  // The names set the number of shapes: two names allow indices 0 and 1, and weights start at 0.
  shapes->blendShapeNames = {"Open1", "Open2"};
  EXPECT_EQ(shapes->blendShapeCount(), 2);
  EXPECT_EQ(shapes->GetBlendShapeIndex("Open2"), 1);
  EXPECT_EQ(shapes->GetBlendShapeWeight(1), 0.f);
  // The tween reaches the weight only through this getter and setter, going from the current 0 to
  // 100 in one second. The lambdas hold references to locals, so it must not run after the test
  // returns.
  Tweens::To([&] { return shapes->GetBlendShapeWeight(1); }, [&](float w) { shapes->SetBlendShapeWeight(1, w); },
             100.f, 1.f);
  // The extra 0.1 s takes the tween past its end, so the weight can be compared exactly with 100.
  FrameLoop::RunSeconds(1.1);
  EXPECT_EQ(shapes->GetBlendShapeWeight(1), 100.f);
  // One past the last index is refused with a warning, and the list does not grow to fit it.
  shapes->SetBlendShapeWeight(2, 5.f);
  EXPECT_EQ(shapes->blendShapeCount(), 2);
  EXPECT_TRUE(log.Contains("index 2 is out of range (2 shapes) on Pack"));
  engine::testing::ResetEngineState();
}

}  // namespace
