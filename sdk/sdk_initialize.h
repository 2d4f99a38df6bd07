// Discovery and concurrent start of the SDK initialisers, then the binding of the advertising and analytics
// facades.
//
// LoadInitializer keeps every SDKInitializer asset of the resource folder "Initialize" in the order the store
// returns them, with their consent-provider ids beside them. InitializeSDK starts each one in list order (each runs
// up to its first pending wait before the next begins), waits for all, then binds the first advertising adapter of
// "Ads" and the first analytics adapter of "Analytics". A failing initialiser is logged and never stops the launch;
// any other failure fails the task. The lists stay for the life of the process.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "sdk/sdk_initializer.h"

namespace Veltra::SDKManagement::Runtime {

class SDKInitialize {
 public:
  /// Every initialiser found at launch, in the store's order.
  static inline std::vector<engine::Ref<SDKInitializer>> SDKInitializers;
  /// GetATPID of each entry of SDKInitializers, same order and length.
  static inline std::vector<std::int32_t> ATPList;

  /// Fills SDKInitializers and ATPList from the resource folder "Initialize"; completes at once.
  static engine::Task<void> LoadInitializer();
  /// Starts every initialiser concurrently, waits for all, then binds the first adapters found.
  static engine::Task<void> InitializeSDK();
  /// Starts one initialiser with its opt-in flag and logs the outcome; never fails.
  static engine::Task<void> InitializeAdapter(engine::Ref<SDKInitializer> initializer);

  /// Forgets both lists (tests).
  static void ResetForTests();
};

}  // namespace Veltra::SDKManagement::Runtime
