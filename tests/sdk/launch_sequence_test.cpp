// The launch of the loading scene, played on the virtual clock: network wait, initialiser start, adapter binding,
// after-start actions, minimum load time and the load of build index 1, and the failures that stop it.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "sdk/analytics_manager.h"
#include "sdk/mobile_ads_manager.h"
#include "sdk/sdk_initialize.h"
#include "sdk_test_support.h"

namespace sdk_test {
namespace {

using Mode = ScriptedInitializer::Mode;
using engine::LogLevel;

// Plays the launch from the boot scene to the load of build index 1 by registering resources,
// starting the scene and stepping the virtual clock until a load is seen or the limit passes.
// Initialisers and adapters leave their calls in a journal, and the log shows retries, starts and
// failures, so order can be read from both. Initialisers and after-start actions sit in static
// lists, which the tests fill or inspect directly. The parameterised part breaks one step at a
// time and checks how far the launch got. Time tolerances are given in frames of this length.
constexpr double kFrame = 1.0 / 60.0;

class LaunchSequence : public SdkFixture {
 protected:
  // Matches a fragment, so the text around a failure's message does not matter; lines below error
  // level are not counted.
  int CountErrorsContaining(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : log.lines())
      if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  // Gives the first line equal to the text, or -1. As -1 is smaller than any found index, an order
  // check means something only when the earlier line is known to be there.
  int IndexOf(const std::string& text) const {
    const auto texts = log.texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i] == text) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(LaunchSequence, WithoutInitialisersStillBindsTheAdapterAndLoadsBuildIndexOne) {
  AddResource<RecordingAdsAdapter>("Ads", "Ads1");
  StartBootScene();

  ASSERT_TRUE(RunUntilLoaded(5.0));
  EXPECT_EQ(loadedIndex, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "First");
  EXPECT_TRUE(rt::SDKInitialize::SDKInitializers.empty());
  EXPECT_TRUE(rt::SDKInitialize::ATPList.empty());
  EXPECT_FALSE(log.Contains(" initialize"));
  EXPECT_EQ(Journal(), std::vector<std::string>{"Ads1:Initialize"});
  // With nothing to wait for, the load still comes only after the minimum time, about 3 s here.
  EXPECT_NEAR(loadedAt, 3.0, 2 * kFrame);
}

TEST_F(LaunchSequence, ReadyAfterOnePointTwoSecondsHoldsTheSceneUntilTheMinimumTime) {
  auto* sdk = AddResource<ScriptedInitializer>("Initialize", "Quick");
  sdk->readySeconds = 1.2;
  sdk->atpId = 7;
  StartBootScene(3.0f);

  StepSeconds(2.9);
  // -1 means no load yet: the initialiser was ready after 1.2 s, but the 3 s minimum still holds
  // the scene at 2.9 s.
  EXPECT_EQ(loadedIndex, -1);
  EXPECT_NEAR(sdk->endedAt - sdk->startedAt, 1.2, 2 * kFrame);
  ASSERT_TRUE(RunUntilLoaded(1.0));
  EXPECT_EQ(loadedIndex, 1);
  EXPECT_NEAR(loadedAt, 3.0, 2 * kFrame);
  // The list holds the id of the one initialiser that was registered.
  EXPECT_EQ(rt::SDKInitialize::ATPList, std::vector<std::int32_t>{7});
  // Android release build without a consent tool: opted in.
  EXPECT_EQ(log.Count("___Quick (ScriptedInitializer) initialize"), 1);
  EXPECT_EQ(log.Count("___Quick (ScriptedInitializer) initialized with optInFlag:True"), 1);
  EXPECT_EQ(Journal().front(), "Quick:Initialize(True)");
}

TEST_F(LaunchSequence, ALaunchSlowerThanTheMinimumTimeLoadsWithoutExtraWait) {
  auto* sdk = AddResource<ScriptedInitializer>("Initialize", "Slow");
  // Longer than the 3 s minimum, so the load must follow the initialiser within three frames and
  // not wait another 3 s.
  sdk->readySeconds = 4.0;
  StartBootScene(3.0f);

  ASSERT_TRUE(RunUntilLoaded(6.0));
  EXPECT_GE(loadedAt, 4.0);
  EXPECT_LE(loadedAt, 4.0 + 3 * kFrame);
}

TEST_F(LaunchSequence, OfflineForTwoSecondsLogsAboutTwentyRetriesThenGoesOn) {
  engine::Device::SetOfflineForSeconds(2.0);
  auto* sdk = AddResource<ScriptedInitializer>("Initialize", "Net");
  StartBootScene(1.5f);

  ASSERT_TRUE(RunUntilLoaded(5.0));
  const int retries = log.Count("___Offline...Recconecting");
  // One retry about every 0.1 s gives 20 in 2 s; the range allows one more or fewer at the edges.
  EXPECT_GE(retries, 19);
  EXPECT_LE(retries, 21);
  // The return of the network may be noticed a whole retry interval late, hence 0.1 s plus two
  // frames.
  EXPECT_NEAR(TestTime(sdk->startedAt), 2.0, 0.1 + 2 * kFrame);
  // The minimum time is used up by the wait: the scene loads right after the SDKs.
  EXPECT_LE(loadedAt, TestTime(sdk->startedAt) + 3 * kFrame);
  EXPECT_LT(IndexOf("___Offline...Recconecting"), IndexOf("___Net (ScriptedInitializer) initialize"));
}

TEST_F(LaunchSequence, InitialisersStartInListOrderAndRunConcurrently) {
  auto* a = AddResource<ScriptedInitializer>("Initialize", "A");
  auto* b = AddResource<ScriptedInitializer>("Initialize", "B");
  a->readySeconds = 1.0;
  b->readySeconds = 1.0;
  // No minimum time, so the moment of the load shows the initialisers alone: about 1 s when they
  // run together, 2 s if one waited for the other.
  StartBootScene(0.0f);

  ASSERT_TRUE(RunUntilLoaded(3.0));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Initialize(True)", "B:Initialize(True)"}));
  // Exact equality: both start at the same clock time.
  EXPECT_DOUBLE_EQ(a->startedAt, b->startedAt);
  EXPECT_NEAR(loadedAt, 1.0, 3 * kFrame);
  EXPECT_LT(IndexOf("___A (ScriptedInitializer) initialize"), IndexOf("___B (ScriptedInitializer) initialize"));
}

TEST_F(LaunchSequence, FailingInitialisersAreLoggedAndTheLaunchGoesOn) {
  auto* atOnce = AddResource<ScriptedInitializer>("Initialize", "A_AtOnce");
  auto* later = AddResource<ScriptedInitializer>("Initialize", "B_Later");
  auto* fine = AddResource<ScriptedInitializer>("Initialize", "C_Fine");
  // The two kinds of failure: one throws from the call itself, the other returns a task that fails
  // after 0.5 s. The third initialiser needs 0.8 s, so it is still running when the second fails
  // and must be waited for.
  atOnce->mode = Mode::ThrowAtOnce;
  later->mode = Mode::FailLater;
  later->readySeconds = 0.5;
  fine->readySeconds = 0.8;
  AddResource<RecordingAdsAdapter>("Ads", "Ads1");
  bool actionRan = false;
  rt::SDKLoadSceneManager::OnInitializedSDK.push_back([&] { actionRan = true; });
  StartBootScene();

  ASSERT_TRUE(RunUntilLoaded(5.0));
  EXPECT_EQ(loadedIndex, 1);
  EXPECT_TRUE(actionRan);
  EXPECT_EQ(CountErrorsContaining("___A_AtOnce (ScriptedInitializer) initialize failed"), 1);
  EXPECT_EQ(CountErrorsContaining("___B_Later (ScriptedInitializer) initialize failed"), 1);
  EXPECT_EQ(log.Count("___C_Fine (ScriptedInitializer) initialized with optInFlag:True"), 1);
  // The line "initialize failed" does not contain "initialized", so these searches find only a
  // report of success.
  EXPECT_FALSE(log.Contains("A_AtOnce (ScriptedInitializer) initialized"));
  EXPECT_FALSE(log.Contains("B_Later (ScriptedInitializer) initialized"));
  // The failures are handled: nothing is reported as an unhandled task failure.
  EXPECT_EQ(CountErrorsContaining("lost its connection"), 0);
  EXPECT_EQ(CountErrorsContaining("refused to start"), 0);
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Ads1:Initialize"), Journal().end());
}

TEST_F(LaunchSequence, OnlyTheFirstAdvertisingAdapterIsBoundAndInitialised) {
  AddResource<RecordingAdsAdapter>("Ads", "Ads1");
  AddResource<RecordingAdsAdapter>("Ads", "Ads2");
  StartBootScene();

  ASSERT_TRUE(RunUntilLoaded(5.0));
  // The banner goes through the facade after the launch, and the journal shows that Ads2 was
  // neither initialised nor called.
  rt::MobileAdsManager::ShowBanner();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Ads1:Initialize", "Ads1:ShowBanner"}));
}

TEST_F(LaunchSequence, AnActionRegisteredByAnAfterStartActionIsNotRunAndIsDiscarded) {
  int first = 0;
  int further = 0;
  rt::SDKLoadSceneManager::OnInitializedSDK.push_back([&] {
    // The action adds to the list it was started from. The new entry is not run in this pass, and
    // the list is empty afterwards, so an action registered this late is lost.
    ++first;
    rt::SDKLoadSceneManager::OnInitializedSDK.push_back([&] { ++further; });
  });
  StartBootScene();

  ASSERT_TRUE(RunUntilLoaded(5.0));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(further, 0);
  EXPECT_TRUE(rt::SDKLoadSceneManager::OnInitializedSDK.empty());
}

TEST_F(LaunchSequence, TheLoadTimeCountsScaledFrameTime) {
  // A minimum of 10 s keeps the scene from being replaced while its manager is read.
  auto* manager = StartBootScene(10.0f);
  engine::Time::set_timeScale(0.5f);
  StepSeconds(1.0);
  // One second of steps at half speed adds 1.0 * 0.5 = 0.5 s to the load time.
  EXPECT_NEAR(manager->_loadTime, 0.5, kFrame);
}

// Failures outside the initialisers end the launch: reported as an unhandled failure, no later step, no load.
struct StopCase {
  const char* name;
  // Registers the broken part; it runs before the boot scene is started.
  std::function<void(SdkFixture&)> arrange;
  const char* message;  // the failure's text, expected in the unhandled-failure report
  bool sdkStarted;      // whether the launch got as far as starting the initialisers
  bool analyticsBound;  // whether binding got as far as the analytics adapter
};
// GoogleTest finds this function by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Adds the case parameter to the launch fixture, so its log helpers work in the parameterised test
// too.
class LaunchStops : public LaunchSequence, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LaunchStops, AtTheFailingStepAndStaysOnTheLoadingScene) {
  // Runs before the later action is registered, so a failing action is first in the list and the
  // check below shows that the ones behind it are not run.
  GetParam().arrange(*this);
  AddResource<RecordingAnalyticsAdapter>("Analytics", "Stats");
  auto* sdk = AddResource<ScriptedInitializer>("Initialize", "Sdk");
  bool laterActionRan = false;
  rt::SDKLoadSceneManager::OnInitializedSDK.push_back([&] { laterActionRan = true; });
  StartBootScene();

  // Twice the usual 3 s load time, long enough for a load that is merely late to show up.
  EXPECT_FALSE(RunUntilLoaded(6.0));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Boot");
  EXPECT_FALSE(laterActionRan);
  // The facade answers false while no analytics adapter is bound, so the ready flag tells whether
  // binding got that far.
  EXPECT_EQ(rt::AnalyticsManager::IsRemoteConfigsReady(), GetParam().analyticsBound);
  // Exactly one report: the failure is neither swallowed nor repeated.
  EXPECT_EQ(CountErrorsContaining(GetParam().message), 1);
  // The start time stays negative until the initialiser is called.
  EXPECT_EQ(sdk->startedAt >= 0, GetParam().sdkStarted);
}

// The cases follow the order of the launch. The consent tool fails before any initialiser starts,
// the advertising adapter after they started but before analytics is bound, and the action after
// both. The names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchStops,
    ::testing::Values(
        StopCase{"ConsentTool",
                 [](SdkFixture& t) { t.AddResource<ScriptedCheckTool>("Privacy", "Tool")->failCheck = true; },
                 "consent store unreadable", false, false},
        StopCase{"AdvertisingAdapter",
                 [](SdkFixture& t) { t.AddResource<RecordingAdsAdapter>("Ads", "Ads1")->failInitialize = true; },
                 "Ads1 has no placement ids", true, false},
        StopCase{"AfterStartAction",
                 [](SdkFixture&) {
                   rt::SDKLoadSceneManager::OnInitializedSDK.push_back(
                       [] { throw std::runtime_error("action broke"); });
                 },
                 "action broke", true, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdk_test
