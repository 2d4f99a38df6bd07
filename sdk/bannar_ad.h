// The contract of one advertising network's banner format, for adapters that split their work by format.
// Nothing in the app creates or calls one.
#pragma once

#include <string>

#include "engine/content/registry.h"

namespace Veltra::SDKManagement::Runtime {

class BannarAd : public engine::Asset {
 public:
  /// Prepares the format with its placement ids per platform.
  virtual void Initialize(const std::string& iOSID, const std::string& androidID) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;

  BOOST_DESCRIBE_CLASS(BannarAd, (engine::Asset), (), (), ())
};

}  // namespace Veltra::SDKManagement::Runtime
