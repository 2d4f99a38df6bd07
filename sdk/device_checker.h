// Device locale queries through the platform bridge, for consent tools that decide by region. Nothing in the app
// calls them.
#pragma once

#include <string>

namespace Veltra::SDKManagement::Runtime {

class DeviceChecker {
 public:
  /// The device's time zone id, such as "Europe/Paris".
  static std::string GetDeviceTimeZone();
  /// The device locale's two-letter country code, or "" when the locale has none.
  static std::string GetDeviceCountry();
};

}  // namespace Veltra::SDKManagement::Runtime
