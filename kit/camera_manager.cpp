/*
 * Steps three cameras through fixed priorities in one routine started by Start, with a
 * configurable wait between steps.
 */
#include "kit/camera_manager.h"

namespace kit {

namespace {
void SetPriority(const engine::Ref<engine::VirtualCamera>& camera, int priority) {
  if (camera) camera->Priority = priority;
}
}  // namespace

void CameraManager::Start() { StartRoutine(PlaySequence()); }

engine::Routine CameraManager::PlaySequence() {
  SetPriorities(10, 5, 5);
  co_await engine::Seconds(timeToSwitch);
  SetPriorities(10, 10, 5);
  co_await engine::Seconds(timeToBlend);
  SetPriorities(5, 10, 10);
  co_await engine::Seconds(timeToBlend2);
  // Going to 11 breaks the tie at 10 with cameraB, so cameraC no longer depends on being raised
  // last.
  SetPriority(cameraC, 11);
}

void CameraManager::SetPriorities(int a, int b, int c) {
  SetPriority(cameraA, a);
  SetPriority(cameraB, b);
  SetPriority(cameraC, c);
}

ENGINE_REGISTER_COMPONENT(CameraManager)

}  // namespace kit
