// The Facebook SDK initialiser (consent-provider id 89), placed in the resource folder "Initialize".
//
// Initialize asks the SDK to initialise and completes at the first 0.1 s test after the SDK's completion callback,
// which first sets the data-use switches by the opt-in flag (through the virtual OptIn/OptOut), then activates the
// app. OptIn: automatic event logging on, advertiser-id collection on, no data-processing option. OptOut: both off
// and the limited-data-use option "LDU" with country 1 and state 1000. The app identity is the SDK's own setting.
#pragma once

#include "sdk/sdk_initializer.h"

namespace Veltra::SDKManagement::Runtime {

class FaceBookInitializer : public SDKInitializer {
 public:
  /// Starts the SDK; completes once its completion callback has run (tested every 0.1 s of real time).
  engine::Task<void> Initialize(bool isOptIn) override;
  void OptIn() override;
  void OptOut() override;
  /// 89.
  std::int32_t GetATPID() override { return 89; }

  BOOST_DESCRIBE_CLASS(FaceBookInitializer, (SDKInitializer), (), (), ())
};

}  // namespace Veltra::SDKManagement::Runtime
