/*
 * Routes each advertising call through one static function slot per operation. SetAction fills all
 * the slots from a single adapter, and each facade method tests its slot before calling it, so the
 * facade can be used before anything is bound. A later SetAction overwrites the slots, where
 * AnalyticsManager would add to its lists.
 */
#include "sdk/mobile_ads_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Veltra::SDKManagement::Runtime {

void MobileAdsManager::SetAction(MobileAdsSDKAdapter* mobileAdsSdk) {
  engine::Ref<MobileAdsSDKAdapter> adapter(mobileAdsSdk);
  // Runs before any slot is assigned: if it throws, the earlier bindings stay complete instead of
  // being mixed with new ones.
  adapter->Initialize();
  _onHideBanner = [adapter] { adapter->HideBanner(); };
  _onShowBanner = [adapter] { adapter->ShowBanner(); };
  _onShowMRec = [adapter] { adapter->ShowMRec(); };
  _onHideMRec = [adapter] { adapter->HideMRec(); };
  _resetInterval = [adapter] { adapter->ResetInterval(); };
  // The action is taken by value and moved onward, which spares a copy of whatever it captured at
  // each layer.
  _onShowInter = [adapter](Action closeAction) { adapter->ShowInter(std::move(closeAction)); };
  _onShowReward = [adapter](Action rewardAction, Action closeAction) {
    adapter->ShowReward(std::move(rewardAction), std::move(closeAction));
  };
  _isReadyReward = [adapter] { return adapter->IsReadyReward(); };
  _isReadyInter = [adapter] { return adapter->IsReadyInter(); };
}

// The test is needed because calling an empty std::function throws std::bad_function_call; the
// other operations follow the same pattern.
void MobileAdsManager::HideBanner() {
  if (_onHideBanner) _onHideBanner();
}
void MobileAdsManager::ShowBanner() {
  if (_onShowBanner) _onShowBanner();
}
void MobileAdsManager::ShowMRec() {
  if (_onShowMRec) _onShowMRec();
}
void MobileAdsManager::HideMRec() {
  if (_onHideMRec) _onHideMRec();
}
void MobileAdsManager::ResetInterval() {
  if (_resetInterval) _resetInterval();
}
void MobileAdsManager::ShowInter(Action closeAction) {
  if (_onShowInter) _onShowInter(std::move(closeAction));
}
void MobileAdsManager::ShowReward(Action rewardAction, Action closeAction) {
  if (_onShowReward) _onShowReward(std::move(rewardAction), std::move(closeAction));
}
bool MobileAdsManager::IsReadyInter() { return _isReadyInter ? _isReadyInter() : false; }
bool MobileAdsManager::IsReadyReward() { return _isReadyReward ? _isReadyReward() : false; }

// Emptying a slot also drops the adapter handle its closure captured; the adapter itself is not
// told. A slot added to SetAction needs a line here too.
void MobileAdsManager::ResetForTests() {
  _onHideBanner = nullptr;
  _onShowBanner = nullptr;
  _onShowMRec = nullptr;
  _onHideMRec = nullptr;
  _resetInterval = nullptr;
  _onShowInter = nullptr;
  _onShowReward = nullptr;
  _isReadyReward = nullptr;
  _isReadyInter = nullptr;
}

namespace {
// Tests start every process-wide state fresh with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::World::AddResetHandler(&MobileAdsManager::ResetForTests);
  return true;
}();
}  // namespace

}  // namespace Veltra::SDKManagement::Runtime
