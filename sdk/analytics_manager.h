// The class-wide analytics facade: stage events by number or by name, design events, three custom dimensions and
// remote configuration values, forwarded to every adapter bound at launch.
//
// Each operation is a multicast binding: SetAction adds the adapter's operations to the earlier bindings (and does
// not initialise the adapter). Bindings are called in the order they were added; a query calls every binding and
// answers the last one's result. Unbound, events do nothing, value queries answer no value (not the default passed
// in) and IsRemoteConfigsReady answers false.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics_sdk_adapter.h"

namespace Veltra::SDKManagement::Runtime {

class AnalyticsManager {
 public:
  /// Adds `analyticsSDKAdapter`'s operations to the existing bindings.
  static void SetAction(AnalyticsSDKAdapter* analyticsSDKAdapter);

  static void DesignEvent(const std::string& name);
  static void StartEvent(std::int32_t stageNum);
  static void FailedEvent(std::int32_t stageNum);
  static void CompleteEvent(std::int32_t stageNum);
  static void StartEvent(const std::string& name);
  static void FailedEvent(const std::string& name);
  static void CompleteEvent(const std::string& name);
  static void SetCustomDimension01(const std::string& customDimension);
  static void SetCustomDimension02(const std::string& customDimension);
  static void SetCustomDimension03(const std::string& customDimension);
  /// The value of `key`; no value when unbound.
  static std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key);
  /// The value of `key` or the adapter's default; no value when unbound (the default is not answered then).
  static std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key,
                                                                  const std::string& defaultValue);
  /// False when unbound.
  static bool IsRemoteConfigsReady();
  /// The whole remote configuration; no value when unbound.
  static std::optional<std::string> GetRemoteConfigsContentAsString();

  /// Drops every binding (tests).
  static void ResetForTests();

 private:
  template <class... Args>
  using Bindings = std::vector<std::function<void(Args...)>>;
  template <class R, class... Args>
  using Queries = std::vector<std::function<R(Args...)>>;

  static inline Bindings<const std::string&> _design;
  static inline Bindings<std::int32_t> _start;
  static inline Bindings<std::int32_t> _failed;
  static inline Bindings<std::int32_t> _complete;
  static inline Bindings<const std::string&> _startS;
  static inline Bindings<const std::string&> _failedS;
  static inline Bindings<const std::string&> _completeS;
  static inline Bindings<const std::string&> _setCustomDimension01;
  static inline Bindings<const std::string&> _setCustomDimension02;
  static inline Bindings<const std::string&> _setCustomDimension03;
  static inline Queries<std::string, const std::string&> _getRemoteConfigsValueAsString;
  static inline Queries<std::string, const std::string&, const std::string&> _getRemoteConfigsValueAsString2;
  static inline Queries<bool> _isRemoteConfigsReady;
  static inline Queries<std::string> _getRemoteConfigsContentAsString;
};

}  // namespace Veltra::SDKManagement::Runtime
