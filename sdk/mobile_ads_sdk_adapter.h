// The contract of an advertising network's adapter: a data asset in the resource folder "Ads". The launch binds the
// first one found to MobileAdsManager; no adapter ships with the app.
#pragma once

#include <functional>

#include "engine/content/registry.h"

namespace Veltra::SDKManagement::Runtime {

class MobileAdsSDKAdapter : public engine::Asset {
 public:
  using Action = std::function<void()>;

  /// Starts the network's SDK; called once when the adapter is bound.
  virtual void Initialize() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void ShowMRec() = 0;
  virtual void HideMRec() = 0;
  /// Shows an interstitial; `closeAction` runs when it closes.
  virtual void ShowInter(Action closeAction) = 0;
  /// Shows a rewarded advertisement; `rewardAction` runs when the reward is earned, `closeAction` when it closes.
  virtual void ShowReward(Action rewardAction, Action closeAction) = 0;
  virtual bool IsReadyReward() = 0;
  virtual bool IsReadyInter() = 0;
  /// Resets the interstitial interval.
  virtual void ResetInterval() = 0;

  BOOST_DESCRIBE_CLASS(MobileAdsSDKAdapter, (engine::Asset), (), (), ())
};

}  // namespace Veltra::SDKManagement::Runtime
