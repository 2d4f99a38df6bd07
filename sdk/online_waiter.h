// The launch's network wait: completes once the device reports a network (carrier data or a local network),
// testing every 0.1 s of real time and logging "___Offline...Recconecting" at each failed test. No time-out.
#pragma once

#include "engine/core/task.h"

namespace Veltra::SDKManagement::Runtime {

class OnlineWaiter {
 public:
  /// Completes once the network is reachable (at once when it already is).
  static engine::Task<void> WaitOnline();
};

}  // namespace Veltra::SDKManagement::Runtime
