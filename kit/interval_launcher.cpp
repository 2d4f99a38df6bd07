/*
 * Repeats one launch on a schedule, while derived launchers supply the template, the settings, the
 * permission and a follow-up through virtual methods. A launch asks for these anew each time, so
 * their answers may change while the schedule runs.
 */
#include "kit/interval_launcher.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"

namespace kit {

using engine::Vector3;

void IntervalLauncher::Start() {
  const IntervalLauncherSettings rules = LaunchRules();
  if (rules.setsFrameRate) engine::Application::set_targetFrameRate(60);
  InvokeRepeating(kLaunchMethod, 0, spawnInterval);
  if (rules.remembersScale) originalScale = transform().localScale();
}

void IntervalLauncher::SpawnBullet() {
  // A refused launch leaves the schedule running, so launches resume as soon as this returns true
  // again.
  if (!CanLaunch()) return;
  engine::GameObject* prefab = LaunchTemplate();
  if (!prefab || !spawnPoint) {
    engine::Log::Warning(kMissingTemplate);
    return;
  }
  engine::GameObject* body = engine::Instantiate(*prefab, spawnPoint->position(), spawnPoint->rotation());
  if (!body) return;
  const IntervalLauncherSettings rules = LaunchRules();
  if (rules.shapesLaunch) {
    body->transform().Rotate(Vector3::right(), rotationAngle, engine::Space::Self);
    // The completion callback runs after this method has returned, when the launcher may be gone,
    // so it holds a reference it can test and its own copy of the rest scale.
    engine::Ref<engine::Transform> self(&transform());
    const Vector3 rest = originalScale;
    // The target comes from the rest scale, not the current one, so overlapping pulses do not
    // build up: a rest scale of 2 aims at 2.3 every time.
    engine::Tweens::Scale(transform(), rest * kPulseScale, rules.pulseUpTime).OnComplete([self, rest] {
      if (self) engine::Tweens::Scale(*self, rest, kPulseDownTime);
    });
    if (auto* rigidbody = body->GetComponent<engine::Rigidbody>())
      rigidbody->AddForce(Vector3::left() * force, engine::ForceMode::Impulse);
  }
  OnLaunched(*body);
}

}  // namespace kit
