/*
 * Checks what the simulated device reports: platform, build kind, network reachability, time zone
 * and country. The DeviceQueries tests run in a scene fixture, whose stepping moves the clock that
 * ends an offline window. The DeviceHost tests need no scene and change environment variables of
 * the test process instead. Reachability has two layers: during an offline window it is
 * NotReachable, and outside it the forced or default value applies.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/time.h"
#include "engine/testing/scene_fixture.h"

namespace {

using engine::Device;
using engine::NetworkReachability;
using engine::Time;

class DeviceQueries : public engine::testing::SceneFixture {};

TEST_F(DeviceQueries, TheDeviceLooksLikeAnAndroidReleaseBuildOnline) {
  EXPECT_EQ(Device::platform(), engine::RuntimePlatform::Android);
  EXPECT_FALSE(Device::isDevelopmentBuild());
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // A value of -1 means that no offline window has been set.
  EXPECT_EQ(Device::offlineUntilSeconds(), -1);
}

TEST_F(DeviceQueries, OfflineWindowEndsOnTheRealClockEvenWhileGameTimeIsFrozen) {
  Device::SetOfflineForSeconds(2);
  engine::Time::set_timeScale(0);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);

  float backOnline = -1;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (Device::internetReachability() == NetworkReachability::NotReachable) return false;
        backOnline = Time::realtimeSinceStartup();
        return true;
      },
      5));
  // The end of the window is noticed only when a frame is stepped, so it may be seen up to one
  // frame late: at 60 frames per second, by about 2.0167 s. The extra 1e-4 absorbs float rounding,
  // and the next check rules out an early end.
  EXPECT_NEAR(backOnline, 2.0, 1.0 / 60 + 1e-4);
  EXPECT_GE(backOnline, 2.0 - 1e-4);
  EXPECT_EQ(Time::time(), 0.f);
}

TEST_F(DeviceQueries, OfflineWindowCountsFromWhenItIsSet) {
  StepSeconds(1);
  Device::SetOfflineForSeconds(0.5);
  // The window is set at 1 s for 0.5 s, so it ends at 1.5 on the absolute clock. The two checks
  // below fall at about 1.4 and 1.6, on either side of it.
  EXPECT_NEAR(Device::offlineUntilSeconds(), 1.5, 1e-3);
  StepSeconds(0.4);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
  StepSeconds(0.2);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceQueries, ForcedReachabilityAppliesOutsideTheOfflineWindow) {
  Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  Device::SetOfflineForSeconds(0.1);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
  StepSeconds(0.2);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  // Unlike a window, a forced value does not expire, so it still holds 10 seconds later.
  Device::SetReachability(NetworkReachability::NotReachable);
  StepSeconds(10);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(DeviceQueries, AWorldResetBringsTheDefaultsBack) {
  Device::SetOfflineForSeconds(100);
  Device::set_platform(engine::RuntimePlatform::IPhonePlayer);
  Device::set_isDevelopmentBuild(true);
  engine::World::Reset();
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Device::platform(), engine::RuntimePlatform::Android);
  EXPECT_FALSE(Device::isDevelopmentBuild());
}

struct ZoneCase {
  const char* tz;
  const char* expected;
};

TEST(DeviceHost, TimeZoneComesFromTheTzVariable) {
  const ZoneCase cases[] = {
      {":Europe/Paris", "Europe/Paris"},
      {"Asia/Tokyo", "Asia/Tokyo"},
      {"/usr/share/zoneinfo/America/New_York", "America/New_York"},
  };
  for (const auto& c : cases) {
    setenv("TZ", c.tz, 1);
    EXPECT_EQ(Device::timeZoneId(), c.expected) << "TZ=" << c.tz;
  }
  unsetenv("TZ");
  EXPECT_FALSE(Device::timeZoneId().empty());  // from /etc/timezone or /etc/localtime, else "UTC"
}

struct LocaleCase {
  const char* lcAll;
  const char* lang;
  const char* expected;
};

TEST(DeviceHost, CountryIsTheCountryPartOfTheLocale) {
  // The columns are LC_ALL, LANG and the expected country. The country is what follows the
  // underscore, cut at a dot or an @ and put in upper case, so "pt_br.utf8" gives "BR", while "de"
  // has no such part and gives nothing. The fr_FR case shows LC_ALL winning over LANG.
  const LocaleCase cases[] = {
      {"", "en_US.UTF-8", "US"},    {"", "ja_JP", "JP"},          {"fr_FR.UTF-8", "en_US.UTF-8", "FR"},
      {"", "sr_RS@latin", "RS"},    {"", "C.UTF-8", ""},          {"", "POSIX", ""},
      {"", "de", ""},               {"", "", ""},                 {"", "pt_br.utf8", "BR"},
  };
  for (const auto& c : cases) {
    // An empty entry unsets the variable. Both variables are written in every round, so no value
    // carries over from the case before.
    if (*c.lcAll) setenv("LC_ALL", c.lcAll, 1); else unsetenv("LC_ALL");
    if (*c.lang) setenv("LANG", c.lang, 1); else unsetenv("LANG");
    EXPECT_EQ(Device::countryCode(), c.expected) << "LC_ALL=" << c.lcAll << " LANG=" << c.lang;
  }
}

}  // namespace
