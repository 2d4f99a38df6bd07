/*
 * Passes both queries straight to the engine's device layer and stores nothing, so each call asks
 * anew.
 */
#include "sdk/device_checker.h"

#include "engine/platform/device.h"

namespace Veltra::SDKManagement::Runtime {

std::string DeviceChecker::GetDeviceTimeZone() { return engine::Device::timeZoneId(); }

std::string DeviceChecker::GetDeviceCountry() { return engine::Device::countryCode(); }

}  // namespace Veltra::SDKManagement::Runtime
