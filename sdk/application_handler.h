// The application relay of the loading scene: kept across every scene load, it passes the application's pause,
// focus and quit notifications to class-wide callbacks that any code may set. Unset callbacks are skipped.
#pragma once

#include <functional>

#include "engine/content/registry.h"

namespace Veltra::SDKManagement::Runtime {

class ApplicationHandler final : public engine::Component {
 public:
  /// Called with true when the application pauses, false when it resumes.
  static inline std::function<void(bool)> ApplicationPause;
  /// Called with true when the application gains focus, false when it loses it.
  static inline std::function<void(bool)> ApplicationFocus;
  /// Called when the application quits.
  static inline std::function<void()> ApplicationQuit;

  BOOST_DESCRIBE_CLASS(ApplicationHandler, (engine::Component), (), (), ())

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
};

}  // namespace Veltra::SDKManagement::Runtime
