// Device queries and application notifications.
//
// The device is an Android phone as far as the games can tell (platform Android, release build, network reachable
// over the local network) unless the app's flags or a test say otherwise. Time zone and country come from the host:
// the TZ variable or /etc/timezone (or the /etc/localtime link), and the country part of LC_ALL or LANG.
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
  /// NotReachable from now until `seconds` more of real clock time (Time::realtimeSinceStartup) have passed.
  static void SetOfflineForSeconds(double seconds);
  /// Real clock time (seconds) until which the device is offline; -1 when no offline window is set.
  static double offlineUntilSeconds();
  /// The answer outside an offline window (default ReachableViaLocalAreaNetwork); NotReachable forces offline.
  static void SetReachability(NetworkReachability r);
  static RuntimePlatform platform();
  static void set_platform(RuntimePlatform p);
  /// The development-build flag (--dev-build).
  static bool isDevelopmentBuild();
  static void set_isDevelopmentBuild(bool on);
  /// Platform bridge: the host's time zone id ("Europe/Paris") and two-letter country code (may be empty).
  static std::string timeZoneId();
  static std::string countryCode();
  /// Back to the defaults: reachable, no offline window, Android, release build (tests; also run by World::Reset).
  static void ResetForTests();
};

/// Pause, focus and quit notifications from the host, delivered to every active component's hooks.
/// Quit also saves the preference store, after the components have had their say.
class ApplicationEvents {
 public:
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  static void NotifyQuit();
};

}  // namespace engine
