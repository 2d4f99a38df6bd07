// The privacy state: the opt-in rule, the fallback without a consent tool, a tool's answers, the state before
// launch, re-opening the consent dialogue, and the privacy-accepted preference.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "sdk/privacy_data_manager.h"
#include "sdk/privacy_manager.h"
#include "sdk/sdk_initialize.h"
#include "sdk_test_support.h"

namespace sdk_test {
namespace {

using Data = rt::PrivacyManager::PrivacyData;
using PM = rt::PrivacyManager;

class Privacy : public SdkFixture {
 protected:
  /// Runs a task on the frame loop until it ends (or `maxSeconds` pass); answers whether it completed.
  template <class T>
  bool Finish(const engine::Task<T>& task, double maxSeconds = 2.0) {
    // The second check covers a task that ended although the wait reported a time-out. A task that
    // ended by throwing counts as completed too, so tests that care must also ask IsFaulted.
    return StepUntil([&] { return task.IsCompleted(); }, maxSeconds) || task.IsCompleted();
  }
};

struct OptInCase {
  const char* name;
  Data data;
  bool developmentBuild;
  std::int32_t atpId;
  bool expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OptInCase; failures then print the case name instead of raw bytes.
void PrintTo(const OptInCase& c, std::ostream* os) { *os << c.name; }

class OptInRule : public Privacy, public ::testing::WithParamInterface<OptInCase> {};

TEST_P(OptInRule, AnswersByPlatformRegionAndBuild) {
  // The build kind is device state, not part of the privacy data, so it has to be set before
  // IsOptIn is asked.
  engine::Device::set_isDevelopmentBuild(GetParam().developmentBuild);
  EXPECT_EQ(GetParam().data.IsOptIn(GetParam().atpId), GetParam().expected);
}

// The rows pin down an order of decisions. With Data's first flag set, the third flag alone
// answers, whatever the map or build says. Otherwise a release build with the second flag clear is
// opted in, even against a refusal in the map. In the remaining cases the map decides and a
// missing entry means no: with {89, true}, id 89 is in and id 5 is out. GoogleTest needs the
// generated names to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Privacy, OptInRule,
    ::testing::Values(
        OptInCase{"IosAuthorisedIgnoresTheMap", Data(true, true, true, {{89, false}}), false, 89, true},
        OptInCase{"IosUnauthorisedIgnoresTheMap", Data(true, false, false, {{89, true}}), false, 89, false},
        OptInCase{"IosInDevelopmentBuildStillFollowsTracking", Data(true, false, true, {}), true, 5, true},
        OptInCase{"AndroidReleaseOutsideEuropeIsOptedIn", Data(false, false, false, {}), false, -1, true},
        OptInCase{"AndroidReleaseIgnoresARefusalInTheMap", Data(false, false, false, {{0, false}}), false, 0, true},
        OptInCase{"GdprUserWithConsentIsOptedIn", Data(false, true, false, {{89, true}}), false, 89, true},
        OptInCase{"GdprUserWithoutAnEntryIsOptedOut", Data(false, true, false, {{89, true}}), false, 5, false},
        OptInCase{"GdprUserWhoRefusedIsOptedOut", Data(false, true, false, {{89, false}}), false, 89, false},
        OptInCase{"DevelopmentBuildUsesTheMap", Data(false, false, false, {{89, true}}), true, 89, true},
        OptInCase{"DevelopmentBuildWithoutAnEntryIsOptedOut", Data(false, false, false, {}), true, 89, false}),
    [](const ::testing::TestParamInfo<OptInCase>& info) { return std::string(info.param.name); });

TEST_F(Privacy, BeforeInitialiseEveryValueAndAnswerIsOptedOut) {
  // Nothing has called Initialize yet, so there is no stored data at all, and the questions below
  // must still answer without it.
  EXPECT_FALSE(PM::playerPrivacyData().has_value());
  for (std::int32_t id : {89, -1, 0}) EXPECT_FALSE(PM::IsOptIn(id)) << id;
  EXPECT_FALSE(PM::IsIos());
  EXPECT_FALSE(PM::IsRequireAtt());
  EXPECT_FALSE(PM::IsGDPRUser());
  EXPECT_FALSE(PM::IsRequireOptCheck());
}

TEST_F(Privacy, AndroidReleaseWithoutToolOptsEveryProviderIn) {
  engine::Device::set_platform(engine::RuntimePlatform::Android);
  engine::Device::set_isDevelopmentBuild(false);
  auto task = PM::Initialize();
  // Without a tool the task is already complete when the call returns, so no frame has to be
  // stepped; the tests below rely on that when they drop the task.
  ASSERT_TRUE(task.IsCompleted());
  for (std::int32_t id : {89, -1, 0}) EXPECT_TRUE(PM::IsOptIn(id)) << id;
  EXPECT_FALSE(PM::IsGDPRUser());
  EXPECT_FALSE(PM::IsEUUser());
  EXPECT_FALSE(PM::IsCalifolniaUser());
  EXPECT_FALSE(PM::IsRequireOptCheck());
  EXPECT_FALSE(PM::IsIos());
  EXPECT_FALSE(PM::IsRequireAtt());
  EXPECT_EQ(PM::checkTool(), nullptr);
}

TEST_F(Privacy, DevelopmentBuildWithoutToolOptsEveryProviderOut) {
  engine::Device::set_isDevelopmentBuild(true);
  PM::Initialize();
  // Same missing tool as in the release test above, but the development build consults the map,
  // which has no entry for these ids.
  for (std::int32_t id : {89, -1, 0}) EXPECT_FALSE(PM::IsOptIn(id)) << id;
}

TEST_F(Privacy, IosWithoutToolIsNotAuthorised) {
  engine::Device::set_platform(engine::RuntimePlatform::IPhonePlayer);
  PM::Initialize();
  EXPECT_TRUE(PM::IsIos());
  EXPECT_TRUE(PM::IsRequireAtt());
  EXPECT_FALSE(PM::IsOptIn(89));
}

TEST_F(Privacy, TheFirstToolDecidesForTheDiscoveredProviders) {
  auto* tool = AddResource<ScriptedCheckTool>("Privacy", "A_Tool");
  auto* other = AddResource<ScriptedCheckTool>("Privacy", "B_Tool");
  // Only id 89 has an entry, so id 5 of the second initialiser must come out as refused. The other
  // tool's data would give different answers if it were used.
  tool->checkResult = Data(false, true, false, {{89, true}});
  other->checkResult = Data(false, false, false, {});
  AddResource<ScriptedInitializer>("Initialize", "A")->atpId = 89;
  AddResource<ScriptedInitializer>("Initialize", "B")->atpId = 5;
  // Discovery runs before Initialize, so the ids 89 and 5 are known, in list order, when the tool
  // is asked.
  rt::SDKInitialize::LoadInitializer();

  auto task = PM::Initialize();
  ASSERT_TRUE(Finish(task));
  EXPECT_EQ(PM::checkTool(), tool);
  EXPECT_EQ(tool->lastIds, (std::vector<std::int32_t>{89, 5}));
  // An empty id list shows that the second tool was never called.
  EXPECT_TRUE(other->lastIds.empty());
  EXPECT_TRUE(PM::IsOptIn(89));
  EXPECT_FALSE(PM::IsOptIn(5));
  EXPECT_TRUE(PM::IsGDPRUser());
  EXPECT_TRUE(PM::IsEUUser());
  EXPECT_TRUE(PM::IsCalifolniaUser());
  EXPECT_TRUE(PM::IsRequireOptCheck());
}

TEST_F(Privacy, ReopeningWithoutToolCompletesAtOnceAndTellsNoSdk) {
  AddResource<ScriptedInitializer>("Initialize", "A");
  rt::SDKInitialize::LoadInitializer();
  PM::Initialize();
  // Drops the lines written by the set-up, so the check below sees only what re-opening logs.
  log.Clear();

  auto task = PM::ReOpenCmpFlow();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(Journal().empty());
}

TEST_F(Privacy, ReopeningAppliesTheDialogueToEverySdkInListOrder) {
  auto* tool = AddResource<ScriptedCheckTool>("Privacy", "Tool");
  // The first check leaves the map empty, so the final opt-in for 89 can only come from the
  // dialogue's result.
  tool->checkResult = Data(false, true, false, {});
  tool->dialogueResult = Data(false, true, false, {{89, true}, {5, false}});
  AddResource<ScriptedInitializer>("Initialize", "A")->atpId = 5;
  AddResource<ScriptedInitializer>("Initialize", "B")->atpId = 89;
  rt::SDKInitialize::LoadInitializer();
  ASSERT_TRUE(Finish(PM::Initialize()));
  // Removes the tool's CheckTarget entry from the launch check, which would otherwise head the
  // exact list compared below.
  Journal().clear();

  ASSERT_TRUE(Finish(PM::ReOpenCmpFlow()));
  // Initialiser A has id 5, which the dialogue refuses, and B has id 89, which it accepts; the
  // order follows the initialisers, not the ids.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Tool:LoadAndShowCmpFlow", "A:OptOut", "B:OptIn"}));
  EXPECT_EQ(log.Count("A Opt is False"), 1);
  EXPECT_EQ(log.Count("B Opt is True"), 1);
  EXPECT_TRUE(PM::IsOptIn(89));
}

TEST_F(Privacy, AFailedDialogueKeepsTheOldStateAndTellsNoSdk) {
  auto* tool = AddResource<ScriptedCheckTool>("Privacy", "Tool");
  tool->checkResult = Data(false, true, false, {{89, true}});
  tool->failDialogue = true;
  AddResource<ScriptedInitializer>("Initialize", "A")->atpId = 89;
  rt::SDKInitialize::LoadInitializer();
  ASSERT_TRUE(Finish(PM::Initialize()));
  Journal().clear();

  auto task = PM::ReOpenCmpFlow();
  // Finish answers true here although the dialogue throws, because a faulted task has ended; the
  // next line tells failure from success.
  ASSERT_TRUE(Finish(task));
  EXPECT_TRUE(task.IsFaulted());
  task.Error();
  // This consent was given by the first check and has to outlive the failed dialogue.
  EXPECT_TRUE(PM::IsOptIn(89));
  EXPECT_EQ(Journal(), std::vector<std::string>{"Tool:LoadAndShowCmpFlow"});
}

TEST_F(Privacy, AcceptedNoticeIsStoredUntilEveryPreferenceIsWiped) {
  EXPECT_FALSE(rt::PrivacyDataManager::IsPrivacyAccepted());
  rt::PrivacyDataManager::SetInit();
  EXPECT_TRUE(rt::PrivacyDataManager::IsPrivacyAccepted());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("priv_accept"), 1);
  engine::PlayerPrefs::DeleteAll();
  // The answer follows the stored preference: once the wipe removes it, no remembered copy may
  // keep the notice accepted.
  EXPECT_FALSE(rt::PrivacyDataManager::IsPrivacyAccepted());
}

}  // namespace
}  // namespace sdk_test
