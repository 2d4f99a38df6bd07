/*
 * Glides characters to a target point, throws a chick when an obstacle enters its trigger, and
 * shows the clear or game-over screen. Both glides advance through GlideStep, which keeps progress
 * in the caller's elapsedTime. Chicks collects its body and start position before its glide
 * begins, and keeps the glide's handle because a hit has to stop it.
 */
#include "games/action/duck/chicks.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace duck {

using engine::Log;
using engine::Vector3;

namespace {
template <class T>
T* OwnOrAdded(engine::Component& c) {
  if (auto* own = c.GetComponent<T>()) return own;
  return c.AddComponent<T>();
}
}  // namespace

// Time is added before the position is computed, so the first call already moves. Clamping keeps a
// long last frame from overshooting: with a duration of 30, an elapsed 15 gives the midpoint and
// 30.2 the target itself.
Vector3 GlideStep(Vector3 start, Vector3 target, float duration, float& elapsedTime) {
  elapsedTime += engine::Time::deltaTime();
  float t = engine::Mathf::Clamp01(elapsedTime / duration);
  return start + (target - start) * t;
}

void Chicks::Start() {
  audioSource = OwnOrAdded<engine::AudioSource>(*this);
  rb = OwnOrAdded<engine::Rigidbody>(*this);
  col = GetComponent<engine::Collider>();
  if (!col) Log::Error(kMissingCollider);
  animator = GetComponent<engine::Animator>();
  if (!animator) Log::Error(kMissingAnimator);
  if (gameOverCanvas) gameOverCanvas->SetActive(false);
  startPosition = transform().position();
  glide_ = StartRoutine(GlideToTarget());
}

engine::Routine Chicks::GlideToTarget() {
  rb->isKinematic = true;
  while (elapsedTime < duration) {
    transform().set_position(GlideStep(startPosition, targetPosition, duration, elapsedTime));
    co_await engine::NextFrame();
  }
  // With a duration of 0 the loop never runs, and this line alone puts the chick in place.
  transform().set_position(targetPosition);
  rb->isKinematic = false;
  if (animator) animator->Play("Swim");
  if (col) col->isTrigger = false;
  rb->isKinematic = true;
}

void Chicks::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Obstacle")) return;
  Log::Info("Obstacle hit");
  const Vector3 position = transform().position();
  const Vector3 c = other.ClosestPoint(position);
  if (hitEffectPrefab) engine::Instantiate(*hitEffectPrefab, c, engine::Quaternion::identity());
  if (audioSource) audioSource->PlayOneShot(hitSound);
  // A glide still running would overwrite the thrown position every frame and make the body
  // kinematic again at its end.
  StopRoutine(glide_);
  rb->isKinematic = false;
  const Vector3 away = (position - c).normalized();
  // The sum is normalised before scaling, so upwardForce only tilts the throw and hitForce sets
  // its strength. With away (1, 0, 0), upwardForce 5 and hitForce 10 the impulse is about (1.96,
  // 9.81, 0).
  rb->AddForce((away + Vector3::up() * upwardForce).normalized() * hitForce, engine::ForceMode::Impulse);
  // Braces keep the draws in x, y, z order.
  Vector3 spin{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)};
  rb->AddTorque(spin.normalized() * torqueForce, engine::ForceMode::Impulse);
  StartRoutine(SlowMotionThenGameOver());
}

engine::Routine Chicks::SlowMotionThenGameOver() {
  co_await kit::SlowMotion::Play(SlowMotion());
  co_await engine::RealSeconds(kScreenRealDelay);
  if (gameOverCanvas) gameOverCanvas->SetActive(true);
}

void DuckBaby::Start() {
  startPosition = transform().position();
  StartRoutine(GlideToTarget());
}

engine::Routine DuckBaby::GlideToTarget() {
  while (elapsedTime < duration) {
    transform().set_position(GlideStep(startPosition, targetPosition, duration, elapsedTime));
    co_await engine::NextFrame();
  }
  transform().set_position(targetPosition);
}

void GoalTrigger::Start() {
  if (clearCanvas) clearCanvas->SetActive(false);
  if (confettiEffect) confettiEffect->SetActive(false);
}

void GoalTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!targetObject || &other.gameObject() != targetObject.get()) return;
  Log::Info("Goal reached!");
  if (clearCanvas) clearCanvas->SetActive(true);
  StartRoutine(ClearCamera());
}

engine::Routine GoalTrigger::ClearCamera() {
  playCamera->set_enabled(false);
  clearCamera->set_enabled(true);
  // The blend time is rewritten each frame for one scaled second; the first write falls in the
  // same frame as the camera switch above, since nothing waits between them.
  for (float e = 0; e < 1; e += engine::Time::deltaTime()) {
    if (auto* brain = engine::CameraBrain::Get()) brain->defaultBlend.time = 1;
    co_await engine::NextFrame();
  }
  clearCamera->Priority = 10;
  playCamera->Priority = 0;
  co_await engine::Seconds(1);
  if (confettiEffect) confettiEffect->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(Chicks)
ENGINE_REGISTER_COMPONENT(DuckBaby)
ENGINE_REGISTER_COMPONENT(GoalTrigger)

}  // namespace duck
