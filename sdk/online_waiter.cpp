/*
 * Polls the device's reachability; the test comes before the first delay, so a device already
 * online causes neither a wait nor a log line.
 */
#include "sdk/online_waiter.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace Veltra::SDKManagement::Runtime {

namespace {
constexpr double kRetrySeconds = 0.1;
}

engine::Task<void> OnlineWaiter::WaitOnline() {
  while (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
    engine::Log::Info("___Offline...Recconecting");
    co_await engine::Delay(kRetrySeconds);
  }
}

}  // namespace Veltra::SDKManagement::Runtime
