// The Facebook initialiser on the engine's Facebook SDK stand-in: the order of its switches and the activation,
// the 0.1 s completion test, and a failing SDK during launch.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/facebook_sdk.h"
#include "sdk/face_book_initializer.h"
#include "sdk_test_support.h"

namespace sdk_test {
namespace {

using Calls = std::vector<std::string>;

class FaceBookInit : public SdkFixture {
 protected:
  /// The shipped initialiser asset, read from the app's content.
  rt::FaceBookInitializer* ShippedAsset() {
    // The content root is shared by the whole process, so it is put back to the fixtures before
    // returning; later loads would otherwise read the app's content.
    engine::AssetDatabase::set_contentRoot(VELTRA_SOURCE_DIR "/content");
    auto* asset = engine::AssetDatabase::Load<rt::FaceBookInitializer>(
        "resources/Initialize/FaceBookInitializer.json");
    engine::AssetDatabase::set_contentRoot(VELTRA_SOURCE_DIR "/tests/sdk/fixtures/content");
    return asset;
  }
  // Joins name and arguments with a space, so a call without arguments keeps a trailing one, as in
  // "ActivateApp ".
  static Calls CallTexts() {
    Calls out;
    for (const auto& c : engine::FacebookSdk::calls()) out.push_back(c.name + " " + c.args);
    return out;
  }
};

TEST_F(FaceBookInit, ShippedAssetIsTheFacebookProvider) {
  rt::FaceBookInitializer* fb = ShippedAsset();
  ASSERT_NE(fb, nullptr);
  EXPECT_EQ(fb->GetATPID(), 89);
}

TEST_F(FaceBookInit, OptedInSetsFullDataUseThenActivates) {
  rt::FaceBookInitializer fb;
  auto task = fb.Initialize(true);
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 2.0));
  EXPECT_FALSE(task.IsFaulted());
  const Calls calls = CallTexts();
  ASSERT_EQ(calls.size(), 5u);
  // Only the name of the first call is checked; the four after it are compared in full and in
  // order.
  EXPECT_EQ(calls[0].rfind("Init", 0), 0u);
  EXPECT_EQ(Calls(calls.begin() + 1, calls.end()),
            (Calls{"SetAutoLogAppEventsEnabled True", "SetAdvertiserIDCollectionEnabled True",
                   "SetDataProcessingOptions []", "ActivateApp "}));
}

TEST_F(FaceBookInit, OptedOutLimitsDataUseThenStillActivates) {
  rt::FaceBookInitializer fb;
  auto task = fb.Initialize(false);
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 2.0));
  const Calls calls = CallTexts();
  ASSERT_EQ(calls.size(), 5u);
  // Opting out turns both switches off and passes the LDU option, but activation still comes last.
  EXPECT_EQ(Calls(calls.begin() + 1, calls.end()),
            (Calls{"SetAutoLogAppEventsEnabled False", "SetAdvertiserIDCollectionEnabled False",
                   "SetDataProcessingOptions [LDU] 1 1000", "ActivateApp "}));
}

// A derived initialiser's switches apply: the completion callback goes through the virtual operations.
class QuietFaceBookInitializer : public rt::FaceBookInitializer {
 public:
  // The base version is not called, so none of its switches reach the SDK.
  void OptOut() override { Journal().push_back("QuietOptOut"); }
};

TEST_F(FaceBookInit, TheCallbackUsesTheDerivedSwitches) {
  QuietFaceBookInitializer fb;
  auto task = fb.Initialize(false);
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 2.0));
  EXPECT_EQ(Journal(), Calls{"QuietOptOut"});
  EXPECT_EQ(CallTexts().back(), "ActivateApp ");
}

TEST_F(FaceBookInit, CompletesAtTheFirstTestAfterTheCallback) {
  struct Case {
    double callbackAfter;
    double completesAt;
  };
  // The test repeats every 0.1 s. A callback at 0.05 s is noticed at 0.1 s; one at 0.25 s is
  // missed at 0.1 s and 0.2 s and noticed at 0.3 s.
  for (Case c : {Case{0.05, 0.1}, Case{0.25, 0.3}}) {
    SCOPED_TRACE(c.callbackAfter);
    // The reset comes before the new delay is set, so the second case does not begin with the
    // first one's finished start.
    engine::FacebookSdk::Reset();
    engine::FacebookSdk::SetInitDelaySeconds(c.callbackAfter);
    rt::FaceBookInitializer fb;
    const double start = Now();
    auto task = fb.Initialize(true);
    bool sawCallbackBeforeCompletion = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          // Looks at both states on each step to catch the gap in which the SDK is ready but the
          // task is not yet complete.
          if (engine::FacebookSdk::IsInitialized() && !task.IsCompleted()) sawCallbackBeforeCompletion = true;
          return task.IsCompleted();
        },
        2.0));
    EXPECT_NEAR(Now() - start, c.completesAt, 2.0 / 60.0);
    EXPECT_TRUE(sawCallbackBeforeCompletion);
  }
}

TEST_F(FaceBookInit, AFailingSdkIsLoggedAndTheLaunchGoesOn) {
  engine::FacebookSdk::SetFailOnInit(true);
  rt::FaceBookInitializer* fb = AddResource<rt::FaceBookInitializer>("Initialize", "FaceBookInitializer");
  StartBootScene();

  ASSERT_TRUE(RunUntilLoaded(5.0));
  // The next scene loads although the SDK failed.
  EXPECT_EQ(loadedIndex, 1);
  bool loggedAsError = false;
  for (const auto& line : log.lines())
    loggedAsError |= line.level == engine::LogLevel::Error &&
                     line.text == "___" + fb->ToString() + " initialize failed";
  EXPECT_TRUE(loggedAsError);
  // The text is the asset's name followed by its type in brackets; here the two are the same.
  EXPECT_EQ(fb->ToString(), "FaceBookInitializer (FaceBookInitializer)");
}

TEST_F(FaceBookInit, ADevelopmentBuildLaunchStartsItOptedOut) {
  // Set before the boot scene starts, because the launch picks the opt-in flag while it runs.
  engine::Device::set_isDevelopmentBuild(true);
  AddResource<rt::FaceBookInitializer>("Initialize", "FaceBookInitializer");
  StartBootScene();

  ASSERT_TRUE(RunUntilLoaded(5.0));
  EXPECT_EQ(log.Count("___FaceBookInitializer (FaceBookInitializer) initialized with optInFlag:False"), 1);
  const Calls calls = CallTexts();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetDataProcessingOptions [LDU] 1 1000"), calls.end());
}

}  // namespace
}  // namespace sdk_test
