// Whether the app must ask for the tracking permission before SDKs start. The app never asks for it itself.
#pragma once

namespace Veltra::SDKManagement::Runtime {

class AttChecker {
 public:
  /// Always false: the app has no tracking-permission prompt of its own.
  static bool AttRequired() { return false; }
};

}  // namespace Veltra::SDKManagement::Runtime
