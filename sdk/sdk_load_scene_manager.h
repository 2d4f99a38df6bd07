// The launch of the app, run by the one SDKLoadSceneManager of the loading scene (build index 0).
//
// On its first frame it starts the launch routine, which nobody awaits: wait for a network, discover the SDK
// initialisers, settle the privacy state, start every SDK concurrently and bind the facades, run the actions of
// OnInitializedSDK (a copy; actions added meanwhile are not run), hold the scene until _minLoadTime seconds have
// passed since it began, empty OnInitializedSDK and load the next scene of the build list. A failing SDK is logged
// and the launch goes on; any other failure ends the routine, is logged as an unhandled failure of the task and
// leaves the app on the loading scene. _loadTime counts scaled frame time while the component is active.
#pragma once

#include <functional>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/task.h"

namespace Veltra::SDKManagement::Runtime {

class SDKLoadSceneManager final : public engine::Component {
 public:
  /// Actions to run once after every SDK has started; emptied before the next scene loads.
  static inline std::vector<std::function<void()>> OnInitializedSDK;

  /// Shortest time the loading scene stays up (seconds).
  float _minLoadTime = 3.0f;

  BOOST_DESCRIBE_CLASS(SDKLoadSceneManager, (engine::Component), (_minLoadTime), (), ())

  // Runtime state.
  /// Scaled seconds since the component began.
  float _loadTime = 0;

  void Start() override;
  void Update() override;

 private:
  engine::Task<void> StartSequence();
};

}  // namespace Veltra::SDKManagement::Runtime
