// Pelvask's two launchers, members of the interval-launcher family. BulletSpawner drops a ball every
// `spawnInterval` scaled seconds (the first at once), turned, pulsed (1.15 x in 0.1 s and back) and pushed along
// world -x; it also puts the time scale back to 1 when the scene starts, so a retry after the frozen game over
// plays. PooSpawner only creates its object at the spawn point on the same schedule.
#pragma once

#include "kit/interval_launcher.h"

namespace pelvask {

class BulletSpawner final : public kit::IntervalLauncher {
 public:
  engine::Ref<engine::GameObject> bulletPrefab;  ///< the ball (tagged "Patty")

  void Start() override;

  BOOST_DESCRIBE_CLASS(BulletSpawner, (kit::IntervalLauncher), (bulletPrefab), (), ())

 protected:
  engine::GameObject* LaunchTemplate() const override { return bulletPrefab.get(); }
  kit::IntervalLauncherSettings LaunchRules() const override;
};

class PooSpawner final : public kit::IntervalLauncher {
 public:
  engine::Ref<engine::GameObject> bulletPrefab;  ///< what it drops

  BOOST_DESCRIBE_CLASS(PooSpawner, (kit::IntervalLauncher), (bulletPrefab), (), ())

 protected:
  engine::GameObject* LaunchTemplate() const override { return bulletPrefab.get(); }
  kit::IntervalLauncherSettings LaunchRules() const override;
};

}  // namespace pelvask
