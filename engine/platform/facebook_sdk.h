// Stand-in for the Facebook SDK, which cannot run here. It offers the operations the launch layer calls, records
// every call in order, logs each at info level, completes initialisation on the main thread a settable time later,
// and sends nothing anywhere.
//
// Each call is logged as "Facebook SDK (local stand-in): NAME ARGS"; the completion as "... Init completed".
// The completion is an engine task waiting real seconds, so it runs in frame step 4 and stops with World::Reset.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class FacebookSdk {
 public:
  struct Call {
    std::string name;   ///< "Init", "ActivateApp", "SetAutoLogAppEventsEnabled", "SetAdvertiserIDCollectionEnabled",
                        ///< "SetDataProcessingOptions"
    std::string args;   ///< argument text, e.g. "True", "[LDU] 1 1000", "[]"
  };

  /// Starts initialisation; `onInitialized` runs on the main thread `initDelaySeconds` of real time later.
  static void Init(std::function<void()> onInitialized);
  /// True from the moment initialisation completes (just before `onInitialized` runs).
  static bool IsInitialized();
  static void ActivateApp();
  static void SetAutoLogAppEventsEnabled(bool on);
  static void SetAdvertiserIDCollectionEnabled(bool on);
  static void SetDataProcessingOptions(const std::vector<std::string>& options);
  static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);

  /// @name Test and app controls
  ///@{
  static void SetInitDelaySeconds(double s);  ///< default 0.2
  static double initDelaySeconds();
  /// Makes the next Init throw (tests of a failing SDK); the call is still recorded.
  static void SetFailOnInit(bool fail);
  /// Makes Init never call back.
  static void SetNeverCompletes(bool never);
  static const std::vector<Call>& calls();
  /// Calls, initialisation state and controls back to the defaults; a pending completion is dropped.
  static void Reset();
  ///@}

  /// Prefix of every log line of the stand-in.
  static constexpr const char* kLogPrefix = "Facebook SDK (local stand-in): ";
};

}  // namespace engine
