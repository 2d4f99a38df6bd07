// The preference that records that the player accepted the privacy notice. Nothing in the app sets or reads it;
// a consent screen may. Wiping every preference erases it.
#pragma once

#include <string>

namespace Veltra::SDKManagement::Runtime {

class PrivacyDataManager {
 public:
  /// The preference key.
  static inline const std::string _initKey = "priv_accept";

  /// Stores "priv_accept" = 1; the store writes it to disk at its own time.
  static void SetInit();
  /// Whether "priv_accept" is stored.
  static bool IsPrivacyAccepted();
};

}  // namespace Veltra::SDKManagement::Runtime
