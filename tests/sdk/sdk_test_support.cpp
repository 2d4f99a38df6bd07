/*
 * Plays the SDKs, consent tools and adapters of a launch from values a test sets beforehand, and
 * writes their calls to one shared journal, so order can be compared across assets. Failures are
 * thrown after the call has been journalled. The initialisers stamp raw clock readings, which the
 * fixture turns into test time by subtracting its start. The fixture clears the journal and swaps
 * the content root before each test, then restores the root afterwards.
 */
#include "sdk_test_support.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace sdk_test {

namespace {
double RealSeconds() { return static_cast<double>(engine::Time::realMicros()) / 1e6; }
}  // namespace

// Built on first use and shared for the whole run, which is why SetUp has to clear it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// A refused start still leaves its journal entry and startedAt, while endedAt stays -1.
engine::Task<void> ScriptedInitializer::Initialize(bool isOptIn) {
  Journal().push_back(name() + ":Initialize(" + (isOptIn ? "True" : "False") + ")");
  startedAt = RealSeconds();
  // Not a coroutine up to here, so this throw leaves the call itself.
  if (mode == Mode::ThrowAtOnce) throw std::runtime_error(name() + " refused to start");
  return Run();
}

// Being a coroutine, it hands a late failure to the task rather than to the caller. NeverCompletes
// waits in one-second pieces, so frames keep running and endedAt stays -1; FailLater sets endedAt
// before it throws.
engine::Task<void> ScriptedInitializer::Run() {
  if (mode == Mode::NeverCompletes)
    while (true) co_await engine::Delay(1.0);
  co_await engine::Delay(readySeconds);
  endedAt = RealSeconds();
  if (mode == Mode::FailLater) throw std::runtime_error(name() + " lost its connection");
}

engine::Task<rt::PrivacyManager::PrivacyData> ScriptedCheckTool::CheckTarget(std::vector<std::int32_t> atpIDList) {
  lastIds = atpIDList;
  Journal().push_back(name() + ":CheckTarget");
  co_await engine::Delay(0.05);
  if (failCheck) throw std::runtime_error("consent store unreadable");
  co_return checkResult;
}

// Shares lastIds with CheckTarget, so the field holds the ids of the latest call of either kind.
engine::Task<rt::PrivacyManager::PrivacyData> ScriptedCheckTool::LoadAndShowCmpFlow(
    std::vector<std::int32_t> atpIDList) {
  lastIds = atpIDList;
  Journal().push_back(name() + ":LoadAndShowCmpFlow");
  co_await engine::Delay(0.05);
  if (failDialogue) throw std::runtime_error("consent dialogue closed");
  co_return dialogueResult;
}

void RecordingAdsAdapter::Initialize() {
  Note("Initialize");
  if (failInitialize) throw std::runtime_error(name() + " has no placement ids");
}

void RecordingAdsAdapter::ShowInter(Action closeAction) {
  Note("ShowInter");
  if (closeAction) closeAction();
}

void RecordingAdsAdapter::ShowReward(Action rewardAction, Action closeAction) {
  Note("ShowReward");
  // The reward comes before the close, and both run before this call returns; an empty action is
  // skipped.
  if (rewardAction) rewardAction();
  if (closeAction) closeAction();
}

std::string RecordingAnalyticsAdapter::GetRemoteConfigsValueAsString(const std::string& key) {
  Note("Value:" + key);
  return name() + ":" + key;
}

std::string RecordingAnalyticsAdapter::GetRemoteConfigsValueAsString(const std::string& key,
                                                                     const std::string& defaultValue) {
  // The default is journalled but never returned: key "k" with default "d" on asset "A" notes
  // "A:Value:k|d" and answers "A:k".
  Note("Value:" + key + "|" + defaultValue);
  return name() + ":" + key;
}

ENGINE_REGISTER_ASSET(ScriptedInitializer)
ENGINE_REGISTER_ASSET(ScriptedCheckTool)
ENGINE_REGISTER_ASSET(RecordingAdsAdapter)
ENGINE_REGISTER_ASSET(RecordingAnalyticsAdapter)

void SdkFixture::SetUp() {
  SceneFixture::SetUp();
  Journal().clear();

  savedContentRoot_ = engine::AssetDatabase::contentRoot();
  engine::AssetDatabase::set_contentRoot(VELTRA_SOURCE_DIR "/tests/sdk/fixtures/content");
  engine::SceneManager::set_buildList({{"Boot", "scenes/Boot.json"}, {"First", "scenes/First.json"}});
  startReal_ = RealSeconds();
}

void SdkFixture::TearDown() {
  // The listener captures this fixture, so it must go before the fixture does; 0 means
  // StartBootScene never added one.
  if (loadListener_) engine::SceneManager::sceneLoaded().Remove(loadListener_);
  engine::AssetDatabase::set_contentRoot(savedContentRoot_);
  SceneFixture::TearDown();
}

rt::SDKLoadSceneManager* SdkFixture::StartBootScene(float minLoadTime) {
  LoadScene("Boot");
  auto* manager = Find("Launcher").AddComponent<rt::SDKLoadSceneManager>();
  manager->_minLoadTime = minLoadTime;
  // Added after Boot is loaded, and later loads are ignored once an index is set, so the first
  // hand-over is what stays recorded.
  loadListener_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene& scene) {
    if (loadedIndex >= 0) return;
    loadedIndex = scene.buildIndex();
    loadedAt = Now();
  });
  // Restarts test time here, so loadedAt measures from the launch and leaves out the loading of
  // Boot.
  startReal_ = RealSeconds();
  return manager;
}

double SdkFixture::Now() const { return RealSeconds() - startReal_; }

bool SdkFixture::RunUntilLoaded(double maxSeconds) {
  return StepUntil([this] { return loadedIndex >= 0; }, maxSeconds);
}

}  // namespace sdk_test
