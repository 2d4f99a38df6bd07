// The contract of one advertising network's interstitial format, for adapters that split their work by format.
// Nothing in the app creates or calls one.
#pragma once

#include <functional>
#include <string>

#include "engine/content/registry.h"

namespace Veltra::SDKManagement::Runtime {

class InterAd : public engine::Asset {
 public:
  /// Prepares the format with its placement ids per platform.
  virtual void Initialize(const std::string& iOSID, const std::string& androidID) = 0;
  /// Shows an interstitial; `closeAction` runs when it closes.
  virtual void Show(std::function<void()> closeAction) = 0;
  /// Whether an interstitial is loaded.
  virtual bool Ready() = 0;

  BOOST_DESCRIBE_CLASS(InterAd, (engine::Asset), (), (), ())
};

}  // namespace Veltra::SDKManagement::Runtime
