// The contract of one outside SDK started at launch.
//
// Each SDK is wrapped in a data asset placed in the resource folder "Initialize"; the launch finds every such asset,
// starts them concurrently and tells each the player's consent through the flag of Initialize. The consent-provider
// id keys the SDK in the privacy state's consent map. Assets live for the process.
#pragma once

#include <cstdint>

#include "engine/content/registry.h"
#include "engine/core/task.h"

namespace Veltra::SDKManagement::Runtime {

class SDKInitializer : public engine::Asset {
 public:
  /// Starts the SDK with full (true) or restricted (false) data use; completes when the SDK is ready.
  virtual engine::Task<void> Initialize(bool isOptIn) = 0;
  /// Switches the SDK to full data use.
  virtual void OptIn() = 0;
  /// Switches the SDK to restricted data use.
  virtual void OptOut() = 0;
  /// Consent-provider id of this SDK; -1 means no provider.
  virtual std::int32_t GetATPID() { return -1; }

  BOOST_DESCRIBE_CLASS(SDKInitializer, (engine::Asset), (), (), ())
};

}  // namespace Veltra::SDKManagement::Runtime
