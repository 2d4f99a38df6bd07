// The class-wide advertising facade: banner, MREC, interstitial, rewarded advertisement, readiness and the
// interstitial interval, forwarded to the one adapter bound at launch.
//
// Unbound (no adapter in "Ads"), every operation does nothing, the readiness questions answer false and the
// actions passed in are never called. SetAction initialises the adapter, then replaces every binding; a failure of
// the adapter's Initialize reaches the caller. Bindings stay for the life of the process.
#pragma once

#include <functional>

#include "sdk/mobile_ads_sdk_adapter.h"

namespace Veltra::SDKManagement::Runtime {

class MobileAdsManager {
 public:
  using Action = std::function<void()>;

  /// Initialises `mobileAdsSdk` and binds every operation to it, dropping earlier bindings.
  static void SetAction(MobileAdsSDKAdapter* mobileAdsSdk);

  static void HideBanner();
  static void ShowBanner();
  static void ShowMRec();
  static void HideMRec();
  static void ResetInterval();
  /// Shows an interstitial; `closeAction` runs when it closes (never when unbound).
  static void ShowInter(Action closeAction);
  /// Shows a rewarded advertisement (neither action runs when unbound).
  static void ShowReward(Action rewardAction, Action closeAction);
  /// False when unbound.
  static bool IsReadyInter();
  /// False when unbound.
  static bool IsReadyReward();

  /// Drops every binding (tests).
  static void ResetForTests();

 private:
  static inline std::function<void()> _onHideBanner;
  static inline std::function<void()> _onShowBanner;
  static inline std::function<void()> _onShowMRec;
  static inline std::function<void()> _onHideMRec;
  static inline std::function<void()> _resetInterval;
  static inline std::function<void(Action)> _onShowInter;
  static inline std::function<void(Action, Action)> _onShowReward;
  static inline std::function<bool()> _isReadyReward;
  static inline std::function<bool()> _isReadyInter;
};

}  // namespace Veltra::SDKManagement::Runtime
