// PattySpawner: the Grumbel launcher, the kit's interval launcher (kit/interval_launcher.h) with its default values,
// shooting a raw patty from ballPrefab into the yard at once and then every 2 s, turned -10 degrees and pushed
// along world -x.
#pragma once

#include "kit/interval_launcher.h"

namespace grumbel {

class PattySpawner final : public kit::IntervalLauncher {
 public:
  engine::Ref<engine::GameObject> ballPrefab;  ///< the raw patty (tag "Patty", collider, rigid body)

  BOOST_DESCRIBE_CLASS(PattySpawner, (kit::IntervalLauncher), (ballPrefab), (), ())

 protected:
  engine::GameObject* LaunchTemplate() const override { return ballPrefab.get(); }
};

}  // namespace grumbel
