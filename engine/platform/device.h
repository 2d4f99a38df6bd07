// Device queries and application notifications.
#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
 public:
  /// Network reachability; the app's --offline S answers NotReachable for the first S seconds of real clock time.
  static NetworkReachability internetReachability();
  /// Tests and the app set it; `offlineUntilSeconds` < 0 means always reachable unless forced.
  static void SetOfflineForSeconds(double seconds);
  static void SetReachability(NetworkReachability r);
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);
  /// The development-build flag (--dev-build).
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool on);
  /// Platform bridge: the host's time zone id ("Europe/Paris") and two-letter country code (may be empty).
  static std::string timeZoneId();
  static std::string countryCode();
};

/// Pause, focus and quit notifications from the host, delivered to every active component's hooks.
class ApplicationEvents {
 public:
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  static void NotifyQuit();
};

}  // namespace engine
