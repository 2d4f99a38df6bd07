// ExplosionScript: a short-lived blast that throws the bodies it touches away from its centre.
//
// When created it stops its effect and sound (and turns their play-on-awake off, so that one enabled after it cannot
// start) and switches its trigger collider off. Explode starts the blast and
// the stop routines, in this order, then plays the effect and the sound:
//   - blast (counted in physics steps): with delay = _startDelaySeconds (0 if negative), wait one physics step and
//     take one step length off the delay while it is above 0; then the trigger is on for _durationFrameCount
//     physics steps (switched off again at once for 0 or less);
//   - stop: after _stopSeconds of scaled time the effect and sound stop, the trigger goes off and the object goes.
// Every collider entering the trigger while it is on throws the body on that collider's object or the nearest one
// above it (none: nothing) with a velocity change of _futtobiPower along the direction from the blast's position to
// that collider's object (none when they are within 1e-5); a body with several colliders in the blast is thrown
// once per collider. With the defaults and 0.02 s steps the trigger is on during the sixth step after Explode.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace kit {

class ExplosionScript final : public engine::Component {
 public:
  float _futtobiPower = 0;          ///< speed given to each thrown body, units/s (set on the template)
  float _startDelaySeconds = 0.1f;  ///< seconds before the trigger switches on
  int _durationFrameCount = 1;      ///< physics steps the trigger stays on
  float _stopSeconds = 2;           ///< seconds from Explode until the blast stops and removes itself
  engine::Ref<engine::ParticleSystem> _effect;  ///< the visual effect
  engine::Ref<engine::AudioSource> _sfx;        ///< the explosion sound
  engine::Ref<engine::Collider> _collider;      ///< the blast volume, a trigger

  void Awake() override;
  /// Sets the explosion off.
  void Explode();
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(ExplosionScript, (engine::Component),
                       (_futtobiPower, _startDelaySeconds, _durationFrameCount, _stopSeconds, _effect, _sfx,
                        _collider, Explode),
                       (), ())

 private:
  engine::Routine Blast();
  engine::Routine StopAfterDelay();
};

}  // namespace kit
