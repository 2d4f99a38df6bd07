// PattySpawner: the Grumbel launcher, the family's interval launcher (games/arcade/common) shooting a raw patty
// from ballPrefab into the yard at once and then every 2 s, turned -10 degrees and pushed along world -x.
#pragma once

#include "games/arcade/common/interval_launcher.h"

namespace grumbel {

class PattySpawner final : public arcade::IntervalLauncher {
 public:
  engine::Ref<engine::GameObject> ballPrefab;  ///< the raw patty (tag "Patty", collider, rigid body)

  BOOST_DESCRIBE_CLASS(PattySpawner, (arcade::IntervalLauncher), (ballPrefab), (), ())

 protected:
  engine::GameObject* LaunchTemplate() const override { return ballPrefab.get(); }
  arcade::IntervalLauncherSettings LaunchRules() const override {
    return arcade::IntervalLauncherSettings::PattySpawner();
  }
};

}  // namespace grumbel
