/*
 * Runs a blast as two routines side by side: one opens the trigger for a few physics steps, the
 * other ends the effect and destroys the object. The throw happens in the trigger callback, so the
 * routines steer it just by switching the collider.
 */
#include "kit/explosion_script.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"

namespace kit {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ExplosionScript)

void ExplosionScript::Awake() {
  // Idle until Explode: a play-on-awake of an effect or sound enabled after this component must not start it.
  _effect->playOnAwake = false;
  _effect->Stop();
  _sfx->playOnAwake = false;
  _sfx->Stop();
  _collider->set_enabled(false);
}

void ExplosionScript::Explode() {
  StartRoutine(Blast());
  StartRoutine(StopAfterDelay());
  _effect->Play();
  _sfx->Play();
}

Routine ExplosionScript::Blast() {
  float delay = _startDelaySeconds < 0 ? 0 : _startDelaySeconds;
  while (delay > 0) {
    co_await NextPhysicsStep();
    delay -= Time::fixedDeltaTime();
  }
  _collider->set_enabled(true);
  for (int i = 0; i < _durationFrameCount; ++i) co_await NextPhysicsStep();
  _collider->set_enabled(false);
}

Routine ExplosionScript::StopAfterDelay() {
  // This counts from Explode, not from the end of the blast, so _stopSeconds has to exceed the
  // start delay plus the open steps (0.1 s and one step against 2 s by default).
  co_await Seconds(_stopSeconds);
  _effect->Stop();
  _sfx->Stop();
  _collider->set_enabled(false);
  Destroy(&gameObject());
}

void ExplosionScript::OnTriggerEnter(Collider& other) {
  Rigidbody* body = other.GetComponentInParent<Rigidbody>();
  if (!body) return;
  Vector3 offset = other.transform().position() - transform().position();
  // An offset this short has no usable direction to normalise, so it becomes zero and adds no
  // speed.
  Vector3 direction = offset.magnitude() <= 1e-5f ? Vector3::zero() : offset.normalized();
  // VelocityChange ignores mass, so light and heavy bodies gain the same speed.
  body->AddForce(direction * _futtobiPower, ForceMode::VelocityChange);
}

}  // namespace kit
