// Shared pieces of the launch-layer tests: a fixture that starts every class-wide SDK state fresh on a content root
// of its own (no initialiser, tool or adapter unless a test adds one), and scripted initialisers, tools and
// adapters that record what the launch does to them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/testing/scene_fixture.h"
#include "sdk/analytics_sdk_adapter.h"
#include "sdk/mobile_ads_sdk_adapter.h"
#include "sdk/privacy_check_tool.h"
#include "sdk/sdk_initializer.h"
#include "sdk/sdk_load_scene_manager.h"

namespace sdk_test {

namespace rt = Veltra::SDKManagement::Runtime;

/// Every call a scripted asset received, in order across assets: "A:Initialize(True)", "Ads1:ShowBanner".
std::vector<std::string>& Journal();

/// An initialiser whose Initialize behaves as scripted.
class ScriptedInitializer : public rt::SDKInitializer {
 public:
  enum class Mode { Ready, ThrowAtOnce, FailLater, NeverCompletes };
  Mode mode = Mode::Ready;
  double readySeconds = 0;  ///< real seconds until Initialize completes (or fails, for FailLater)
  std::int32_t atpId = -1;
  /// Real time (unscaled clock) at which Initialize was called and ended; -1 until then.
  double startedAt = -1;
  double endedAt = -1;

  engine::Task<void> Initialize(bool isOptIn) override;
  void OptIn() override { Journal().push_back(name() + ":OptIn"); }
  void OptOut() override { Journal().push_back(name() + ":OptOut"); }
  std::int32_t GetATPID() override { return atpId; }
  BOOST_DESCRIBE_CLASS(ScriptedInitializer, (rt::SDKInitializer), (), (), ())

 private:
  engine::Task<void> Run();
};

/// A consent-check tool answering fixed data, or failing.
class ScriptedCheckTool : public rt::PrivacyCheckTool {
 public:
  rt::PrivacyManager::PrivacyData checkResult;
  rt::PrivacyManager::PrivacyData dialogueResult;
  bool failCheck = false;
  bool failDialogue = false;
  std::vector<std::int32_t> lastIds;

  engine::Task<rt::PrivacyManager::PrivacyData> CheckTarget(std::vector<std::int32_t> atpIDList) override;
  engine::Task<rt::PrivacyManager::PrivacyData> LoadAndShowCmpFlow(std::vector<std::int32_t> atpIDList) override;
  BOOST_DESCRIBE_CLASS(ScriptedCheckTool, (rt::PrivacyCheckTool), (), (), ())

 protected:
  bool GetAdditionalConsentStatus(std::int32_t atpID) override { return false; }
};

/// An advertising adapter that journals each call; ShowInter and ShowReward run their actions at once.
class RecordingAdsAdapter : public rt::MobileAdsSDKAdapter {
 public:
  bool failInitialize = false;
  bool interReady = true;
  bool rewardReady = true;

  void Initialize() override;
  void HideBanner() override { Note("HideBanner"); }
  void ShowBanner() override { Note("ShowBanner"); }
  void ShowMRec() override { Note("ShowMRec"); }
  void HideMRec() override { Note("HideMRec"); }
  void ShowInter(Action closeAction) override;
  void ShowReward(Action rewardAction, Action closeAction) override;
  bool IsReadyReward() override { return rewardReady; }
  bool IsReadyInter() override { return interReady; }
  void ResetInterval() override { Note("ResetInterval"); }
  BOOST_DESCRIBE_CLASS(RecordingAdsAdapter, (rt::MobileAdsSDKAdapter), (), (), ())

 private:
  void Note(const std::string& what) { Journal().push_back(name() + ":" + what); }
};

/// An analytics adapter that journals each call and answers "<name>:<key>" for values.
class RecordingAnalyticsAdapter : public rt::AnalyticsSDKAdapter {
 public:
  void StartEvent(std::int32_t stageNo) override { Note("StartEvent#" + std::to_string(stageNo)); }
  void FailedEvent(std::int32_t stageNo) override { Note("FailedEvent#" + std::to_string(stageNo)); }
  void CompleteEvent(std::int32_t stageNo) override { Note("CompleteEvent#" + std::to_string(stageNo)); }
  void DesignEvent(const std::string& n) override { Note("DesignEvent:" + n); }
  void StartEvent(const std::string& n) override { Note("StartEvent:" + n); }
  void FailedEvent(const std::string& n) override { Note("FailedEvent:" + n); }
  void CompleteEvent(const std::string& n) override { Note("CompleteEvent:" + n); }
  void SetCustomDimension01(const std::string& d) override { Note("Dimension01:" + d); }
  void SetCustomDimension02(const std::string& d) override { Note("Dimension02:" + d); }
  void SetCustomDimension03(const std::string& d) override { Note("Dimension03:" + d); }
  std::string GetRemoteConfigsValueAsString(const std::string& key) override;
  std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) override;
  bool IsRemoteConfigsReady() override { return true; }
  std::string GetRemoteConfigsContentAsString() override { return name() + ":content"; }
  BOOST_DESCRIBE_CLASS(RecordingAnalyticsAdapter, (rt::AnalyticsSDKAdapter), (), (), ())

 private:
  void Note(const std::string& what) { Journal().push_back(name() + ":" + what); }
};

/// Fresh SDK state, the fixture content root (scenes "Boot" at build index 0 and "First" at 1, no resources).
class SdkFixture : public engine::testing::SceneFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  /// Adds an asset made in code to a resource folder under `fileName`; answers it.
  template <class T>
  T* AddResource(const std::string& folder, const std::string& fileName) {
    auto asset = std::make_unique<T>();
    asset->set_name(fileName);
    T* raw = asset.get();
    engine::AssetDatabase::Add("resources/" + folder + "/" + fileName + ".json", std::move(asset));
    return raw;
  }

  /// Loads "Boot" and adds the launch component to it, with `minLoadTime`.
  rt::SDKLoadSceneManager* StartBootScene(float minLoadTime = 3.0f);
  /// Real seconds since the test began.
  double Now() const;
  /// A real clock reading (as the scripted assets record them) in test time.
  double TestTime(double clockSeconds) const { return clockSeconds - startReal_; }
  /// Steps until the next scene is loaded or `maxSeconds` pass; answers whether it loaded.
  bool RunUntilLoaded(double maxSeconds);

  /// Build index and test time of the first scene load after StartBootScene; -1 before.
  int loadedIndex = -1;
  double loadedAt = -1;

 private:
  std::string savedContentRoot_;
  double startReal_ = 0;
  engine::Event<engine::Scene&>::ListenerId loadListener_ = 0;
};

}  // namespace sdk_test
