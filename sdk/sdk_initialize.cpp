/*
 * Loads the initialiser assets, starts them side by side with the player's consent answer, then
 * hands the first advertising and analytics adapters to their managers. LoadInitializer has to run
 * before InitializeSDK, which only walks the list it left. The privacy state has to be settled
 * between the two, because InitializeAdapter asks PrivacyManager for the opt-in flag and gets
 * false while there is no state. Binding waits until the started tasks are done.
 */
#include "sdk/sdk_initialize.h"

#include <exception>
#include <string>

#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/analytics_manager.h"
#include "sdk/analytics_sdk_adapter.h"
#include "sdk/mobile_ads_manager.h"
#include "sdk/mobile_ads_sdk_adapter.h"
#include "sdk/privacy_manager.h"

namespace Veltra::SDKManagement::Runtime {

engine::Task<void> SDKInitialize::LoadInitializer() {
  std::vector<SDKInitializer*> found = engine::Resources::LoadAll<SDKInitializer>("Initialize");
  SDKInitializers.assign(found.begin(), found.end());
  // Both lists are rebuilt from the same result, so a second call replaces the entries and the
  // indexes stay matched.
  ATPList.clear();
  for (SDKInitializer* initializer : found) ATPList.push_back(initializer->GetATPID());
  co_return;
}

engine::Task<void> SDKInitialize::InitializeSDK() {
  std::vector<engine::Task<void>> tasks(SDKInitializers.size());
  // A copy, so an initialiser that touches the list while starting cannot disturb the loop.
  const std::vector<engine::Ref<SDKInitializer>> initializers = SDKInitializers;
  for (std::size_t i = 0; i < initializers.size(); ++i) tasks[i] = InitializeAdapter(initializers[i]);
  if (!tasks.empty()) co_await engine::WhenAll(std::move(tasks));

  std::vector<MobileAdsSDKAdapter*> ads = engine::Resources::LoadAll<MobileAdsSDKAdapter>("Ads");
  if (!ads.empty()) MobileAdsManager::SetAction(ads.front());
  std::vector<AnalyticsSDKAdapter*> analytics = engine::Resources::LoadAll<AnalyticsSDKAdapter>("Analytics");
  if (!analytics.empty()) AnalyticsManager::SetAction(analytics.front());
}

engine::Task<void> SDKInitialize::InitializeAdapter(engine::Ref<SDKInitializer> initializer) {
  const std::string label = initializer ? initializer->ToString() : std::string("null");
  engine::Log::Info("___" + label + " initialize");
  bool failed = false;
  try {
    co_await initializer->Initialize(PrivacyManager::IsOptIn(initializer->GetATPID()));
    // The answer is read afresh after the wait, since ReOpenCmpFlow can replace the state
    // meanwhile; the log gives this later answer, which may differ from the flag passed above.
    const bool optIn = PrivacyManager::IsOptIn(initializer->GetATPID());
    engine::Log::Info("___" + label + " initialized with optInFlag:" + (optIn ? "True" : "False"));
  } catch (...) {
    failed = true;
  }
  if (failed) engine::Log::Error("___" + label + " initialize failed");
}

void SDKInitialize::ResetForTests() {
  SDKInitializers.clear();
  ATPList.clear();
}

namespace {
// Tests start every process-wide state fresh with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::World::AddResetHandler(&SDKInitialize::ResetForTests);
  return true;
}();
}  // namespace

}  // namespace Veltra::SDKManagement::Runtime
