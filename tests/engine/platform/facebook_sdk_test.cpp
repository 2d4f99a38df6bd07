/*
 * Exercises a simulated Facebook SDK that records and logs its calls and completes Init after a
 * delay. Init only schedules the completion, and the callback runs while the fixture steps frames,
 * so the tests step time before they look at the outcome. Static switches set the delay, make Init
 * throw or keep it from completing. This state belongs to the class as a whole, so each test
 * relies on the fixture to start with an empty record.
 */
#include "engine/platform/facebook_sdk.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/testing/scene_fixture.h"

namespace {

using engine::FacebookSdk;

// Flattens each record to its name, a space and its arguments, or to the bare name when there are
// none, so one comparison covers the calls, their order and their arguments.
std::vector<std::string> CallTexts() {
  std::vector<std::string> out;
  for (const auto& c : FacebookSdk::calls()) out.push_back(c.args.empty() ? c.name : c.name + " " + c.args);
  return out;
}

class FacebookStandIn : public engine::testing::SceneFixture {};

TEST_F(FacebookStandIn, RecordsAndLogsEveryCallInOrderWithItsArguments) {
  FacebookSdk::Init([] {});
  FacebookSdk::SetAutoLogAppEventsEnabled(false);
  FacebookSdk::SetAdvertiserIDCollectionEnabled(false);
  FacebookSdk::SetDataProcessingOptions({"LDU"}, 1, 1000);
  FacebookSdk::SetAutoLogAppEventsEnabled(true);
  FacebookSdk::SetAdvertiserIDCollectionEnabled(true);
  // With the two numbers left out, the recorded text holds just the list, "[]", instead of ending
  // in numbers as the "[LDU] 1 1000" call does.
  FacebookSdk::SetDataProcessingOptions({});
  FacebookSdk::ActivateApp();

  const std::vector<std::string> expected = {"Init",
                                             "SetAutoLogAppEventsEnabled False",
                                             "SetAdvertiserIDCollectionEnabled False",
                                             "SetDataProcessingOptions [LDU] 1 1000",
                                             "SetAutoLogAppEventsEnabled True",
                                             "SetAdvertiserIDCollectionEnabled True",
                                             "SetDataProcessingOptions []",
                                             "ActivateApp"};
  EXPECT_EQ(CallTexts(), expected);
  // Must hold before the loop, which indexes both lists together. It also shows that nothing
  // besides the calls was logged.
  ASSERT_EQ(log.lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.lines()[i].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[i].text, FacebookSdk::kLogPrefix + expected[i]);
  }
}

TEST_F(FacebookStandIn, InitCompletesOnTheMainThreadAfterTheRealTimeDelay) {
  FacebookSdk::SetInitDelaySeconds(0.5);
  engine::Time::set_timeScale(0);  // the delay is real time
  float calledAt = -1;
  int calledInFrame = -1;
  FacebookSdk::Init([&] {
    // The flag has to be set before the callback runs, so that code inside the callback can
    // already rely on it.
    EXPECT_TRUE(FacebookSdk::IsInitialized());
    calledAt = engine::Time::realtimeSinceStartup();
    calledInFrame = engine::Time::frameCount();
  });
  EXPECT_FALSE(FacebookSdk::IsInitialized());
  // Stops at 0.45 s, short of the 0.5 s delay, and the later step goes on to about 0.55 s, so the
  // two checks bracket the completion by more than a frame each way.
  StepSeconds(0.45);
  EXPECT_EQ(calledAt, -1);
  EXPECT_FALSE(FacebookSdk::IsInitialized());
  StepSeconds(0.1);
  EXPECT_TRUE(FacebookSdk::IsInitialized());
  EXPECT_NEAR(calledAt, 0.5, 1.0 / 60 + 1e-4);
  // The frame count starts at 0, so a larger value shows that the callback ran in a stepped frame
  // and not inside Init.
  EXPECT_GT(calledInFrame, 0);
  EXPECT_TRUE(log.Contains("Init completed"));
}

TEST_F(FacebookStandIn, TheDefaultDelayIsAFifthOfASecond) {
  EXPECT_EQ(FacebookSdk::initDelaySeconds(), 0.2);
  bool done = false;
  FacebookSdk::Init([&] { done = true; });
  EXPECT_TRUE(StepUntil([&] { return done; }, 1));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.2, 1.0 / 60 + 1e-4);
}

TEST_F(FacebookStandIn, AFailingInitThrowsOnceAndIsStillRecorded) {
  FacebookSdk::SetFailOnInit(true);
  bool done = false;
  EXPECT_THROW(FacebookSdk::Init([&] { done = true; }), std::runtime_error);
  // One second is well past the default delay of 0.2 s, so a completion left pending by the failed
  // Init would have run by now.
  StepSeconds(1);
  EXPECT_FALSE(done);
  EXPECT_FALSE(FacebookSdk::IsInitialized());

  // The failure switch is not turned off here, so this call succeeds only because the first throw
  // used it up.
  FacebookSdk::Init([&] { done = true; });
  StepSeconds(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(CallTexts(), (std::vector<std::string>{"Init", "Init"}));
}

TEST_F(FacebookStandIn, AnInitThatNeverCompletesNeverCallsBack) {
  FacebookSdk::SetNeverCompletes(true);
  bool done = false;
  FacebookSdk::Init([&] { done = true; });
  StepSeconds(30);
  EXPECT_FALSE(done);
  EXPECT_FALSE(FacebookSdk::IsInitialized());
}

TEST_F(FacebookStandIn, ResetDropsAPendingCompletionAndTheRecord) {
  bool done = false;
  FacebookSdk::Init([&] { done = true; });
  FacebookSdk::Reset();
  EXPECT_TRUE(FacebookSdk::calls().empty());
  // Steps past the default delay, at which the dropped completion would have fired.
  StepSeconds(1);
  EXPECT_FALSE(done);
  EXPECT_FALSE(FacebookSdk::IsInitialized());
}

TEST_F(FacebookStandIn, AThrowingCallbackIsLoggedAndTheSdkStaysInitialized) {
  FacebookSdk::Init([] { throw std::runtime_error("callback broke"); });
  StepSeconds(0.5);
  EXPECT_TRUE(FacebookSdk::IsInitialized());
  bool logged = false;
  for (const auto& l : log.lines()) logged = logged || (l.level == engine::LogLevel::Error &&
                                                        l.text.find("callback broke") != std::string::npos);
  EXPECT_TRUE(logged);
}

}  // namespace
