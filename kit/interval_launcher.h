// IntervalLauncher: a spawner that launches a body from a template object at a fixed interval (serves the launchers
// of several families).
//
// When it starts, the launcher schedules its launch method "SpawnBullet" by name, the first call at once and then
// every spawnInterval scaled seconds (the interval is read once, then), and remembers its own local scale. A launch
// creates the body at the spawn point's position and rotation, turns it by rotationAngle degrees about its own x
// axis, pulses the launcher (local scale to 1.15 x originalScale in its pulse-up time, then back in 0.1 s,
// each pulse starting from the current scale) and gives the body, when it has a rigid body, an impulse of `force`
// along world -x. A missing template or spawn point logs a warning on every launch; the schedule goes on.
// Each launcher names its template field and, where it differs from the defaults, returns its own
// IntervalLauncherSettings, built in its own game folder.
#pragma once

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace kit {

struct IntervalLauncherSettings {
  float pulseUpTime = 0.15f;   ///< seconds of the pulse's way up
  bool setsFrameRate = true;   ///< sets the target frame rate to 60 when it starts
  bool remembersScale = true;  ///< takes originalScale from its local scale when it starts
  bool shapesLaunch = true;    ///< turns, pulses and pushes (off: the body is only created)
};

class IntervalLauncher : public engine::Component {
 public:
  static constexpr const char* kMissingTemplate = "BulletPrefab または SpawnPoint が設定されていません。";
  static constexpr const char* kLaunchMethod = "SpawnBullet";
  static constexpr float kPulseScale = 1.15f;
  static constexpr float kPulseDownTime = 0.1f;

  /// @name Fields (after the launcher's template field)
  ///@{
  engine::Ref<engine::Transform> spawnPoint;  ///< where bodies are created, with its rotation
  float spawnInterval = 2;                    ///< scaled seconds between launches (read when it starts)
  float force = 10;                           ///< impulse along world -x, N s
  float rotationAngle = -10;                  ///< degrees about the new body's own x axis
  engine::Vector3 originalScale;              ///< the launcher's rest scale, taken when it starts
  ///@}

  /// One launch (scheduled by name; content may call it too).
  void SpawnBullet();

  void Start() override;

  BOOST_DESCRIBE_CLASS(IntervalLauncher, (engine::Component),
                       (spawnPoint, spawnInterval, force, rotationAngle, originalScale, SpawnBullet), (), ())

 protected:
  /// The launcher's template field.
  virtual engine::GameObject* LaunchTemplate() const = 0;
  /// The launcher's values (the defaults unless it says otherwise).
  virtual IntervalLauncherSettings LaunchRules() const { return {}; }
  /// A launcher may refuse launches (after its game ended).
  virtual bool CanLaunch() const { return true; }
  /// Runs after each launch with the new body.
  virtual void OnLaunched(engine::GameObject& body) {}
};

}  // namespace kit
