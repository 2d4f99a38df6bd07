// The ball launcher of the lane, the kit's interval launcher (kit/interval_launcher.h) with its default values:
// from its start it drops a ball every `spawnInterval` scaled seconds (the first at once), turns each new ball by
// `rotationAngle` about its own x axis, pulses its own scale (1.15 x over 0.15 s, back over 0.1 s) and pushes the
// ball along world -x with an impulse of `force`. It fixes the frame rate at 60.
#pragma once

#include "kit/interval_launcher.h"

namespace talvesk {

class BallSpawner final : public kit::IntervalLauncher {
 public:
  engine::Ref<engine::GameObject> ballPrefab;  ///< the ball (tagged "Bullet" in the content)

  BOOST_DESCRIBE_CLASS(BallSpawner, (kit::IntervalLauncher), (ballPrefab), (), ())

 protected:
  engine::GameObject* LaunchTemplate() const override { return ballPrefab.get(); }
};

}  // namespace talvesk
