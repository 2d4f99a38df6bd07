// The loading scene's label animation and application relay, and the shipped loading scene played to its hand-over.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/facebook_sdk.h"
#include "engine/ui/text.h"
#include "sdk/application_handler.h"
#include "sdk/load_screen.h"
#include "sdk_test_support.h"

namespace sdk_test {
namespace {

// The timing checks below use this as their unit: half a frame of slack for a label change, two
// frames for the hand-over.
constexpr double kFrame = 1.0 / 60.0;

class LoadingScene : public SdkFixture {};

// Records each label change with its time instead of sampling at fixed moments, so a skipped,
// repeated or late step shows up in the list.
TEST_F(LoadingScene, TheLabelCyclesFourStepsAndStartsWithoutDots) {
  LoadScene("Boot");
  engine::GameObject* label = Create("Label");
  auto* text = label->AddComponent<engine::Text>();
  auto* screen = Find("Launcher").AddComponent<rt::LoadScreen>();
  screen->loadingText = text;
  screen->dotIncrementTime = 0.5f;

  // Each change of the label with the time it appeared, from the scene's first frame on.
  StepFrames(1);
  std::vector<std::pair<double, std::string>> shown;
  const double start = Now();
  // Seeds the list with whatever the label reads after the first frame, so the sampler below has a
  // last entry to compare with.
  shown.emplace_back(0.0, text->text);
  StepUntil(
      [&] {
        // Compares with the last entry only, so the return to the bare text after three dots is
        // recorded again as a fifth entry.
        if (shown.back().second != text->text) shown.emplace_back(Now() - start, text->text);
        // Changes are due at 0.5, 1.0, 1.5 and 2.0 seconds; stopping just after 2.2 takes in the
        // wrap-around but not the next dot at 2.5.
        return Now() - start > 2.2;
      },
      3.0);

  const std::vector<std::string> expected = {"Now Loading", "Now Loading.", "Now Loading..", "Now Loading...",
                                             "Now Loading"};
  // Must stop the test on a mismatch, because the loop indexes both lists by the expected size.
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shown[i].second, expected[i]) << i;
    EXPECT_NEAR(shown[i].first, 0.5 * static_cast<double>(i), kFrame / 2) << i;
  }
}

TEST_F(LoadingScene, TheRelayPassesPauseFocusAndQuitToTheCallbacks) {
  Create("Relay")->AddComponent<rt::ApplicationHandler>();
  std::vector<std::string> got;
  // The callbacks belong to the class, not to the component, and these capture a local by
  // reference, so they are valid only while this test's body runs.
  rt::ApplicationHandler::ApplicationPause = [&](bool p) { got.push_back(p ? "pause" : "resume"); };
  rt::ApplicationHandler::ApplicationFocus = [&](bool f) { got.push_back(f ? "focus" : "blur"); };
  rt::ApplicationHandler::ApplicationQuit = [&] { got.push_back("quit"); };
  StepFrames(1);

  engine::ApplicationEvents::NotifyPause(true);
  engine::ApplicationEvents::NotifyPause(false);
  engine::ApplicationEvents::NotifyFocus(false);
  engine::ApplicationEvents::NotifyQuit();
  EXPECT_EQ(got, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
}

TEST_F(LoadingScene, TheRelayWithoutCallbacksIgnoresNotifications) {
  Create("Relay")->AddComponent<rt::ApplicationHandler>();
  StepFrames(1);
  engine::ApplicationEvents::NotifyPause(true);
  engine::ApplicationEvents::NotifyFocus(true);
  engine::ApplicationEvents::NotifyQuit();
  StepFrames(1);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(LoadingScene, TheRelaySurvivesTheSceneLoad) {
  LoadScene("Boot");
  Create("Relay")->AddComponent<rt::ApplicationHandler>();
  int pauses = 0;
  rt::ApplicationHandler::ApplicationPause = [&](bool) { ++pauses; };
  engine::SceneManager::LoadScene(1);
  StepFrames(2);
  // Without proof that the scene really changed, finding the relay afterwards would say nothing
  // about survival.
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "First");
  EXPECT_NE(engine::GameObject::Find("Relay"), nullptr);
  engine::ApplicationEvents::NotifyPause(true);
  // Exactly one call: a relay lost in the load would give 0, one listening twice would give 2.
  EXPECT_EQ(pauses, 1);
}

TEST_F(LoadingScene, TheShippedLoadingSceneAnimatesStartsFacebookAndHandsOverAtThreeSeconds) {
  // Replaces the fixture's content root with the shipped one; TearDown puts the saved root back.
  // The second scene is still the small fixture one, given by full path because it lies outside
  // this root.
  engine::AssetDatabase::set_contentRoot(VELTRA_SOURCE_DIR "/content");
  engine::SceneManager::set_buildList(
      {{"Launch", "scenes/Launch.json"}, {"First", VELTRA_SOURCE_DIR "/tests/sdk/fixtures/content/scenes/First.json"}});
  LoadScene("Launch");
  auto* manager = engine::FindObjectOfType<rt::SDKLoadSceneManager>();
  auto* screen = engine::FindObjectOfType<rt::LoadScreen>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(engine::FindObjectOfType<rt::ApplicationHandler>(), nullptr);
  ASSERT_TRUE(screen->loadingText);
  EXPECT_FLOAT_EQ(manager->_minLoadTime, 3.0f);
  EXPECT_FLOAT_EQ(screen->dotIncrementTime, 0.5f);
  engine::Ref<engine::Text> label = screen->loadingText;

  int loaded = -1;
  double loadedAtTime = -1;
  const double start = Now();
  engine::SceneManager::sceneLoaded().Add([&](engine::Scene& s) {
    // The guard keeps the first load only, and the comma joins both assignments under the one
    // condition.
    if (loaded < 0) loaded = s.buildIndex(), loadedAtTime = Now() - start;
  });
  // The third dot is due at 3 x 0.5 = 1.5 seconds and stays until 2.0; the extra frame steps past
  // the boundary.
  StepSeconds(1.5 + kFrame);
  EXPECT_EQ(label->text, "Now Loading...");
  ASSERT_TRUE(StepUntil([&] { return loaded >= 0; }, 3.0));
  EXPECT_EQ(loaded, 1);
  EXPECT_NEAR(loadedAtTime, 3.0, 2 * kFrame);
  EXPECT_TRUE(engine::FacebookSdk::IsInitialized());
  EXPECT_EQ(log.Count("___FaceBookInitializer (FaceBookInitializer) initialized with optInFlag:True"), 1);
  EXPECT_NE(engine::FindObjectOfType<rt::ApplicationHandler>(), nullptr);
  // The load screen goes with its scene while the application relay checked above stays.
  EXPECT_EQ(engine::FindObjectOfType<rt::LoadScreen>(), nullptr);
}

}  // namespace
}  // namespace sdk_test
