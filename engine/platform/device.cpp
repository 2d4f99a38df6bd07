/*
 * Answers device queries from one process-wide DeviceState and from the host. Setters write that
 * state and getters read it back, but reachability first checks an offline window kept on the real
 * clock. Time zone and country are not stored: each call reads the host again and tries its
 * sources in turn. A World reset handler restores the defaults.
 */
#include "engine/platform/device.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct DeviceState {
  std::int64_t offlineUntilMicros = -1;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  RuntimePlatform platform = RuntimePlatform::Android;
  bool developmentBuild = false;
};

DeviceState& state() {
  static DeviceState s;
  return s;
}

// The clock restarts at 0 with World::Reset, so an offline window of an earlier test must not linger.
[[maybe_unused]] const bool registered = [] {
  World::AddResetHandler([] { Device::ResetForTests(); });
  return true;
}();

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

NetworkReachability Device::internetReachability() {
  const DeviceState& s = state();
  // An open window overrides the stored reachability; at its exact end time the stored answer
  // applies again.
  if (s.offlineUntilMicros >= 0 && Time::realMicros() < s.offlineUntilMicros) return NetworkReachability::NotReachable;
  return s.reachability;
}

void Device::SetOfflineForSeconds(double seconds) {
  // The negated test also catches NaN, which clears the window just as zero or a negative length
  // does.
  if (!(seconds > 0)) {
    state().offlineUntilMicros = -1;
    return;
  }
  // Adding 0.5 rounds to the nearest microsecond: 1.5 s at clock 2000000 gives 3500000. A later
  // call replaces the window, even with a shorter one.
  state().offlineUntilMicros = Time::realMicros() + static_cast<std::int64_t>(seconds * 1e6 + 0.5);
}

double Device::offlineUntilSeconds() {
  const std::int64_t until = state().offlineUntilMicros;
  // A window that has run out is not cleared, so its past end is still reported.
  return until < 0 ? -1.0 : static_cast<double>(until) * 1e-6;
}

void Device::SetReachability(NetworkReachability r) { state().reachability = r; }
RuntimePlatform Device::platform() { return state().platform; }
void Device::set_platform(RuntimePlatform p) { state().platform = p; }
bool Device::isDevelopmentBuild() { return state().developmentBuild; }
void Device::set_isDevelopmentBuild(bool on) { state().developmentBuild = on; }

std::string Device::timeZoneId() {
  // TZ may be ":Europe/Paris", a zone id, or a POSIX rule such as "UTC0"; the id form is what callers expect.
  std::string tz = Env("TZ");
  // The colon goes first, so that ":/usr/share/zoneinfo/Europe/Paris" matches the prefix below and
  // becomes "Europe/Paris".
  if (!tz.empty() && tz[0] == ':') tz.erase(0, 1);
  const std::string zoneinfo = "/usr/share/zoneinfo/";
  if (tz.rfind(zoneinfo, 0) == 0) tz.erase(0, zoneinfo.size());
  if (!tz.empty()) return tz;
  std::ifstream f("/etc/timezone");
  std::string line;
  if (f && std::getline(f, line) && !Trim(line).empty()) return Trim(line);
  std::error_code ec;
  std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", ec);
  if (!ec) {
    const std::string t = target.string();
    const std::size_t at = t.find("zoneinfo/");
    // 9 is the length of "zoneinfo/", so what remains of the link target is the zone id.
    if (at != std::string::npos) return t.substr(at + 9);
  }
  return "UTC";
}

std::string Device::countryCode() {
  // "en_US.UTF-8@euro" -> "US"; "C", "POSIX" and language-only locales have no country.
  std::string locale = Env("LC_ALL");
  // A non-empty LC_ALL without a country, such as "C", still wins over LANG.
  if (locale.empty()) locale = Env("LANG");
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string::npos) return "";
  std::string country;
  for (std::size_t i = underscore + 1; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
    country += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
  // "es_419" stops at its first digit and gives no country.
  return country.size() == 2 ? country : "";
}

void Device::ResetForTests() { state() = DeviceState{}; }

}  // namespace engine
