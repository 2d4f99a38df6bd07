// Stand-in for the Facebook SDK, which cannot run here. It offers the operations the launch layer calls, records
// every call in order, logs each at info level, completes initialisation on the main thread a settable time later,
// and sends nothing anywhere.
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
  static bool IsInitialized();
  static void ActivateApp();
  static void SetAutoLogAppEventsEnabled(bool on);
  static void SetAdvertiserIDCollectionEnabled(bool on);
  static void SetDataProcessingOptions(const std::vector<std::string>& options);
  static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);

  /// @name Test and app controls
  ///@{
  static void SetInitDelaySeconds(double s);  ///< default 0.2
  /// Makes the next Init throw (tests of a failing SDK).
  static void SetFailOnInit(bool fail);
  /// Makes Init never call back.
  static void SetNeverCompletes(bool never);
  static const std::vector<Call>& calls();
  static void Reset();
  ///@}
};

}  // namespace engine
