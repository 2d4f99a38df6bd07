/*
 * Holds the player's privacy state and turns it into a yes or no per provider id. Initialize fills
 * the state from the first consent tool found, or from a platform-based fallback; ReOpenCmpFlow
 * later replaces it and passes the new answers to the SDK initialisers through SetOpt. Until the
 * state is filled, every yes-or-no question answers false.
 */
#include "sdk/privacy_manager.h"

#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "sdk/privacy_check_tool.h"
#include "sdk/sdk_initialize.h"

namespace Veltra::SDKManagement::Runtime {

std::optional<PrivacyManager::PrivacyData> PrivacyManager::_playerPrivacyData;
engine::Ref<PrivacyCheckTool> PrivacyManager::_checkTool;

// The order of the tests decides. On iOS only the tracking authorisation counts and the consent
// map is ignored. Elsewhere a release build opts in every non-GDPR user, while GDPR users and
// development builds go by the map, where a missing id means no: with {89: true}, 89 is opted in
// and 90 is not.
bool PrivacyManager::PrivacyData::IsOptIn(std::int32_t atpID) const {
  if (IsIos) return IsATTAuthorized;
  if (!IsGDPRUser && !engine::Device::isDevelopmentBuild()) return true;
  auto it = AdditionalConsentStatus.find(atpID);
  return it != AdditionalConsentStatus.end() && it->second;
}

engine::Task<void> PrivacyManager::Initialize() {
  std::vector<PrivacyCheckTool*> tools = engine::Resources::LoadAll<PrivacyCheckTool>("Privacy");
  if (!tools.empty()) {
    _checkTool = tools.front();
    // Awaited into a local, so the stored state is replaced only once the tool has answered.
    PrivacyData data = co_await _checkTool->CheckTarget(SDKInitialize::ATPList);
    _playerPrivacyData = std::move(data);
  } else {
    const bool ios = engine::Device::platform() == engine::RuntimePlatform::IPhonePlayer;
    // With both flags false and no consents, IsOptIn answers false on an iPhone and in development
    // builds, and true in other release builds.
    _playerPrivacyData = PrivacyData(ios, false, false, {});
  }
}

engine::Task<void> PrivacyManager::ReOpenCmpFlow() {
  // Without a tool the state and the initialisers' opt settings stay as they are.
  if (!_checkTool) co_return;
  PrivacyData data = co_await _checkTool->LoadAndShowCmpFlow(SDKInitialize::ATPList);
  _playerPrivacyData = std::move(data);
  SetOpt();
}

// Applies the current state to every listed initialiser; run before the state is filled, it opts
// them all out.
void PrivacyManager::SetOpt() {
  for (const engine::Ref<SDKInitializer>& initializer : SDKInitialize::SDKInitializers) {
    const bool optIn = IsOptIn(initializer->GetATPID());
    engine::Log::Info(initializer->name() + " Opt is " + (optIn ? "True" : "False"));
    if (optIn)
      initializer->OptIn();
    else
      initializer->OptOut();
  }
}

bool PrivacyManager::IsOptIn(std::int32_t atpID) { return _playerPrivacyData && _playerPrivacyData->IsOptIn(atpID); }

bool PrivacyManager::IsIos() { return _playerPrivacyData && _playerPrivacyData->IsIos; }
bool PrivacyManager::IsRequireAtt() { return IsIos(); }
bool PrivacyManager::IsGDPRUser() { return _playerPrivacyData && _playerPrivacyData->IsGDPRUser; }
// This and the two questions below share the one GDPR flag, so their answers cannot differ.
bool PrivacyManager::IsEUUser() { return IsGDPRUser(); }
bool PrivacyManager::IsCalifolniaUser() { return IsGDPRUser(); }
bool PrivacyManager::IsRequireOptCheck() { return IsGDPRUser(); }

PrivacyCheckTool* PrivacyManager::checkTool() { return _checkTool.get(); }

void PrivacyManager::ResetForTests() {
  _playerPrivacyData.reset();
  _checkTool.reset();
}

namespace {
// Tests start every process-wide state fresh with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::World::AddResetHandler(&PrivacyManager::ResetForTests);
  return true;
}();
}  // namespace

}  // namespace Veltra::SDKManagement::Runtime
