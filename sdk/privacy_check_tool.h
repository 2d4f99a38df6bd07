// The contract of a consent-check tool: a data asset in the resource folder "Privacy" that shows the consent
// dialogue and reports the player's privacy state. No tool ships with the app; without one the privacy state comes
// from the fallback of PrivacyManager.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/task.h"
#include "sdk/privacy_manager.h"

namespace Veltra::SDKManagement::Runtime {

class PrivacyCheckTool : public engine::Asset {
 public:
  /// The privacy state for the listed providers, used at launch.
  virtual engine::Task<PrivacyManager::PrivacyData> CheckTarget(std::vector<std::int32_t> atpIDList) = 0;
  /// The privacy state after the consent dialogue has been shown to the player.
  virtual engine::Task<PrivacyManager::PrivacyData> LoadAndShowCmpFlow(std::vector<std::int32_t> atpIDList) = 0;

  BOOST_DESCRIBE_CLASS(PrivacyCheckTool, (engine::Asset), (), (), ())

 protected:
  /// The stored consent of one provider.
  virtual bool GetAdditionalConsentStatus(std::int32_t atpID) = 0;
  /// Whether the device runs iOS, as the tool sees it; always false.
  bool IsIOS() const { return false; }
};

}  // namespace Veltra::SDKManagement::Runtime
