/*
 * Records acceptance by the key's presence alone: the stored value is not read, so even a 0 would
 * count as accepted.
 */
#include "sdk/privacy_data_manager.h"

#include "engine/platform/player_prefs.h"

namespace Veltra::SDKManagement::Runtime {

void PrivacyDataManager::SetInit() { engine::PlayerPrefs::SetInt(_initKey, 1); }

bool PrivacyDataManager::IsPrivacyAccepted() { return engine::PlayerPrefs::HasKey(_initKey); }

}  // namespace Veltra::SDKManagement::Runtime
