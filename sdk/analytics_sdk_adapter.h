// The contract of an analytics service's adapter: a data asset in the resource folder "Analytics". The launch binds
// the first one found to AnalyticsManager without initialising it; no adapter ships with the app.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/registry.h"

namespace Veltra::SDKManagement::Runtime {

class AnalyticsSDKAdapter : public engine::Asset {
 public:
  virtual void StartEvent(std::int32_t stageNo) = 0;
  virtual void FailedEvent(std::int32_t stageNo) = 0;
  virtual void CompleteEvent(std::int32_t stageNo) = 0;
  /// A free-form event.
  virtual void DesignEvent(const std::string& name) = 0;
  virtual void StartEvent(const std::string& name) = 0;
  virtual void FailedEvent(const std::string& name) = 0;
  virtual void CompleteEvent(const std::string& name) = 0;
  virtual void SetCustomDimension01(const std::string& customDimension) = 0;
  virtual void SetCustomDimension02(const std::string& customDimension) = 0;
  virtual void SetCustomDimension03(const std::string& customDimension) = 0;
  /// One remote configuration value.
  virtual std::string GetRemoteConfigsValueAsString(const std::string& key) = 0;
  virtual std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) = 0;
  virtual bool IsRemoteConfigsReady() = 0;
  /// The whole remote configuration.
  virtual std::string GetRemoteConfigsContentAsString() = 0;

  BOOST_DESCRIBE_CLASS(AnalyticsSDKAdapter, (engine::Asset), (), (), ())
};

}  // namespace Veltra::SDKManagement::Runtime
