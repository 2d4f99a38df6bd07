// The advertising and analytics facades, unbound and bound.
#include <gtest/gtest.h>

#include "sdk/analytics_manager.h"
#include "sdk/mobile_ads_manager.h"
#include "sdk_test_support.h"

namespace sdk_test {
namespace {

using Ads = rt::MobileAdsManager;
using Analytics = rt::AnalyticsManager;
using Calls = std::vector<std::string>;

// Calls the static advertising and analytics facades with and without adapters that record what
// reaches them in a shared journal. Advertising holds one adapter and initialises it when it is
// bound; analytics adds each adapter to those already bound and does not initialise it. Bindings
// are static while the adapters are locals passed by address, so the unbound tests need a start
// with no binding left from another test.
class Facades : public SdkFixture {};

TEST_F(Facades, UnboundAdvertisingDoesNothingAndIsNeverReady) {
  int actions = 0;
  // One counter serves all the callbacks, so a 0 at the end shows that neither a reward nor a
  // close was reported.
  Ads::ShowReward([&] { ++actions; }, [&] { ++actions; });
  Ads::ShowInter([&] { ++actions; });
  Ads::ShowBanner();
  Ads::HideBanner();
  Ads::ShowMRec();
  Ads::HideMRec();
  Ads::ResetInterval();
  EXPECT_EQ(actions, 0);
  EXPECT_FALSE(Ads::IsReadyReward());
  EXPECT_FALSE(Ads::IsReadyInter());
}

TEST_F(Facades, BoundAdvertisingForwardsEachCallOnce) {
  RecordingAdsAdapter adapter;
  adapter.set_name("Net");
  // The two ready answers differ, so a mix-up between them would show. The interstitial is still
  // shown below, as the facade forwards the call without asking whether it is ready.
  adapter.interReady = false;
  Ads::SetAction(&adapter);
  EXPECT_EQ(Journal(), Calls{"Net:Initialize"});

  int closed = 0;
  int rewarded = 0;
  Ads::ShowInter([&] { ++closed; });
  Ads::ShowReward([&] { ++rewarded; }, [&] { ++closed; });
  Ads::ShowBanner();
  Ads::HideBanner();
  Ads::ShowMRec();
  Ads::HideMRec();
  Ads::ResetInterval();
  // One close comes from the interstitial and one from the rewarded advertisement, which also
  // gives its reward once.
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(rewarded, 1);
  EXPECT_FALSE(Ads::IsReadyInter());
  EXPECT_TRUE(Ads::IsReadyReward());
  EXPECT_EQ(Journal(), (Calls{"Net:Initialize", "Net:ShowInter", "Net:ShowReward", "Net:ShowBanner",
                              "Net:HideBanner", "Net:ShowMRec", "Net:HideMRec", "Net:ResetInterval"}));
}

TEST_F(Facades, ALaterAdvertisingBindingReplacesTheEarlierOne) {
  RecordingAdsAdapter first;
  RecordingAdsAdapter second;
  first.set_name("First");
  second.set_name("Second");
  Ads::SetAction(&first);
  Ads::SetAction(&second);
  // Drops what the two bindings wrote, leaving only the banner call to compare.
  Journal().clear();
  Ads::ShowBanner();
  EXPECT_EQ(Journal(), Calls{"Second:ShowBanner"});
}

TEST_F(Facades, UnboundAnalyticsAnswersNoValueNotTheDefault) {
  Analytics::StartEvent(3);
  Analytics::StartEvent("stage");
  Analytics::DesignEvent("tap");
  Analytics::SetCustomDimension01("a");
  // The caller's fallback is not used while nothing is bound, so callers must handle an empty
  // result even when they pass a default.
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("key", "fallback"), std::nullopt);
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("key"), std::nullopt);
  EXPECT_EQ(Analytics::GetRemoteConfigsContentAsString(), std::nullopt);
  EXPECT_FALSE(Analytics::IsRemoteConfigsReady());
}

TEST_F(Facades, BoundAnalyticsReachesTheMatchingOverloadWithoutInitialising) {
  RecordingAnalyticsAdapter adapter;
  adapter.set_name("Stats");
  Analytics::SetAction(&adapter);
  EXPECT_TRUE(Journal().empty());

  // The journal marks the integer overload with # and the string overload with a colon, so 3 and
  // "3" stay apart.
  Analytics::StartEvent(3);
  Analytics::StartEvent("3");
  Analytics::FailedEvent(4);
  Analytics::CompleteEvent("boss");
  Analytics::SetCustomDimension02("b");
  EXPECT_EQ(Journal(), (Calls{"Stats:StartEvent#3", "Stats:StartEvent:3", "Stats:FailedEvent#4",
                              "Stats:CompleteEvent:boss", "Stats:Dimension02:b"}));
  // The adapter answers with its name and the key, so the default "1" must not come back.
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("speed", "1"), "Stats:speed");
  EXPECT_TRUE(Analytics::IsRemoteConfigsReady());
}

TEST_F(Facades, AnalyticsBindingsAddUpAndTheLastAnswers) {
  RecordingAnalyticsAdapter first;
  RecordingAnalyticsAdapter second;
  first.set_name("First");
  second.set_name("Second");
  Analytics::SetAction(&first);
  Analytics::SetAction(&second);

  Analytics::DesignEvent("tap");
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("k"), "Second:k");
  EXPECT_EQ(Analytics::GetRemoteConfigsContentAsString(), "Second:content");
  // Both adapters are asked for the value in binding order, and the first answer is dropped. The
  // content query leaves no journal line.
  EXPECT_EQ(Journal(), (Calls{"First:DesignEvent:tap", "Second:DesignEvent:tap", "First:Value:k", "Second:Value:k"}));
}

}  // namespace
}  // namespace sdk_test
