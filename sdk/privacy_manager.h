// The player's privacy state for the SDK layer and the opt-in answer per SDK.
//
// The state is settled once at launch (Initialize), before any SDK starts: from the first consent-check tool of the
// resource folder "Privacy" when there is one, else from a fallback (the platform's iOS flag, not a European player,
// no tracking authorisation, no consent entries). ReOpenCmpFlow shows the consent dialogue again and re-applies the
// result to every SDK. Until Initialize has completed there is no state: every value and every opt-in answer is
// false (opted out), so an SDK asked too early never runs with full data use.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/task.h"

namespace Veltra::SDKManagement::Runtime {

class PrivacyCheckTool;

class PrivacyManager {
 public:
  /// One privacy state, made by a consent-check tool or by the fallback.
  class PrivacyData {
   public:
    PrivacyData() = default;
    PrivacyData(bool isIos, bool isGDPRUser, bool isATTAuthorized,
                std::map<std::int32_t, bool> additionalConsentStatus)
        : IsIos(isIos),
          IsGDPRUser(isGDPRUser),
          IsATTAuthorized(isATTAuthorized),
          AdditionalConsentStatus(std::move(additionalConsentStatus)) {}

    /// Whether the provider `atpID` may run opted in: the tracking authorisation on iOS; true for a player outside
    /// the European rules in a release build; else the provider's consent entry (false when it has none).
    bool IsOptIn(std::int32_t atpID) const;

    bool IsIos = false;                                     ///< the device runs iOS
    bool IsGDPRUser = false;                                ///< the player falls under the European rules
    bool IsATTAuthorized = false;                           ///< the player authorised app tracking (iOS)
    std::map<std::int32_t, bool> AdditionalConsentStatus;  ///< consent per provider id
  };

  /// Settles the state at launch from the first consent-check tool of "Privacy", or from the fallback. Reads the
  /// provider ids of the discovered initialisers. A failure of the tool fails the task.
  static engine::Task<void> Initialize();
  /// Shows the consent dialogue again (when a tool was found), stores the result and switches every initialiser
  /// to OptIn or OptOut by it. Without a tool it completes at once. A failure of the dialogue keeps the old state.
  static engine::Task<void> ReOpenCmpFlow();
  /// The opt-in answer for one provider; false before Initialize.
  static bool IsOptIn(std::int32_t atpID);

  /// @name Read-only values of the current state (false before Initialize)
  ///@{
  static bool IsIos();
  static bool IsRequireAtt();
  static bool IsGDPRUser();
  static bool IsEUUser();
  static bool IsCalifolniaUser();
  static bool IsRequireOptCheck();
  ///@}

  /// The current state; empty until Initialize has completed.
  static const std::optional<PrivacyData>& playerPrivacyData() { return _playerPrivacyData; }
  /// The consent-check tool found at launch, or null.
  static PrivacyCheckTool* checkTool();
  /// Forgets the state and the tool (tests).
  static void ResetForTests();

 private:
  /// Logs and applies the current opt-in answer to every initialiser, in list order.
  static void SetOpt();

  static std::optional<PrivacyData> _playerPrivacyData;
  static engine::Ref<PrivacyCheckTool> _checkTool;
};

}  // namespace Veltra::SDKManagement::Runtime
