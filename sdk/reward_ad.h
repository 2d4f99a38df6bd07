// The contract of one advertising network's rewarded format, for adapters that split their work by format.
// Nothing in the app creates or calls one.
#pragma once

#include <functional>
#include <string>

#include "engine/content/registry.h"

namespace Veltra::SDKManagement::Runtime {

class RewardAd : public engine::Asset {
 public:
  /// Prepares the format with its placement ids per platform.
  virtual void Initialize(const std::string& iOSID, const std::string& androidID) = 0;
  /// Shows a rewarded advertisement; `rewardAction` runs when the reward is earned, `closeAction` when it closes.
  virtual void Show(std::function<void()> rewardAction, std::function<void()> closeAction) = 0;
  /// Whether a rewarded advertisement is loaded.
  virtual bool Ready() = 0;

  BOOST_DESCRIBE_CLASS(RewardAd, (engine::Asset), (), (), ())
};

}  // namespace Veltra::SDKManagement::Runtime
