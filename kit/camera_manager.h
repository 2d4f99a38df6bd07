// CameraManager: the fixed opening sequence over three virtual cameras, played once per scene load by raising and
// lowering their priorities (the shown camera is the one of highest priority).
//
//   step  cameraA  cameraB  cameraC  then wait (scaled seconds)
//   1     10       5        5        timeToSwitch
//   2     10       10       5        timeToBlend
//   3     5        10       10       timeToBlend2
//   4     -        -        11       (end)
// Steps 2 and 3 tie two cameras; the virtual-camera brain shows the one whose priority was raised last (B, then C).
// With the defaults the last camera takes over for good 4.5 s after the scene began. An unset camera is skipped.
#pragma once

#include "engine/content/registry.h"
#include "engine/render/virtual_camera.h"

namespace kit {

class CameraManager final : public engine::Component {
 public:
  engine::Ref<engine::VirtualCamera> cameraA;  ///< shown first
  engine::Ref<engine::VirtualCamera> cameraB;  ///< shown second
  engine::Ref<engine::VirtualCamera> cameraC;  ///< shown last, for good
  float timeToSwitch = 1.5f;   ///< seconds, hold of the first step
  float timeToBlend = 1.5f;    ///< seconds, hold of the second step
  float timeToBlend2 = 1.5f;   ///< seconds, hold of the third step

  void Start() override;

  BOOST_DESCRIBE_CLASS(CameraManager, (engine::Component),
                       (cameraA, cameraB, cameraC, timeToSwitch, timeToBlend, timeToBlend2), (), ())

 private:
  engine::Routine PlaySequence();
  void SetPriorities(int a, int b, int c);
};

}  // namespace kit
