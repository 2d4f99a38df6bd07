/*
 * Turns button taps into a hop, a flip animation and a sound. Both handlers spring their button
 * first and then share Tap, which alone decides whether the tap counts. Each accepted tap starts
 * its own PushBurst routine, and nothing here stops an earlier one, so a quick tap on the other
 * side adds its impulses to those still running. The end animations neither block taps nor stop a
 * running burst.
 */
#include "games/find/gimick/player_flip.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material_tweens.h"
#include "engine/tween/transform_tweens.h"

namespace gimick {

using engine::Vector3;

void PlayerFlip::Start() {
  engine::Application::set_targetFrameRate(60);
  animator = GetComponent<engine::Animator>();
  rb = GetComponent<engine::Rigidbody>();
}

void PlayerFlip::OnLeftButtonClicked(engine::Object* leftButtonTransform) {
  SpringButton(leftButtonTransform);
  Tap(false);
}

void PlayerFlip::OnRightButtonClicked(engine::Object* rightButtonTransform) {
  SpringButton(rightButtonTransform);
  Tap(true);
}

void PlayerFlip::SpringButton(engine::Object* button) {
  // The button springs on every tap, refused ones too.
  auto* t = dynamic_cast<engine::Transform*>(button);
  // A caller that passes null or something other than a Transform gets no spring, but its tap
  // still goes on to Tap.
  if (!t) return;
  engine::Sequence spring = engine::Tweens::NewSequence();
  spring.Append(engine::Tweens::Scale(*t, 1.2f, 0.1f)).Append(engine::Tweens::Scale(*t, 1.f, 0.1f));
  spring.SetTarget(t);
}

void PlayerFlip::Tap(bool right) {
  const float now = engine::Time::time();
  // Both conditions must hold for a refusal. With the defaults, after a right tap at 2.0 s another
  // right tap is refused until 2.5 s, while a left one at 2.1 s is accepted and restarts the
  // cooldown for its own side. The initial lastTapTime of -1 lets a first tap at time 0 through.
  if (now < lastTapTime + tapCooldown && right == lastTapWasRight) return;
  lastTapTime = now;
  lastTapWasRight = right;

  const char* state = right ? kRightFlip : kLeftFlip;
  if (animator) {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // A flip still playing on that side goes on; the body is pushed all the same.
    if (!(info.IsName(state) && info.normalizedTime < 1)) animator->Play(state, 0, 0);
  }

  const Vector3 side = right ? Vector3::right() : Vector3::left();
  // Normalizing makes moveForce the full strength of each impulse: (0.4, 0.7) becomes about (0.50,
  // 0.87), so a force of 5 pushes about 2.5 sideways and 4.3 up.
  const Vector3 direction = (Vector3::up() * 0.7f + side * 0.4f).normalized();
  StartRoutine(PushBurst(direction * moveForce));

  if (audioSource && flip) audioSource->PlayOneShot(flip);
}

engine::Routine PlayerFlip::PushBurst(Vector3 impulse) {
  // Elapsed time is a float sum of the step, as the game's physics clock adds it: 25 impulses at 0.02 s.
  float elapsed = 0;
  while (elapsed < moveDuration) {
    if (rb) rb->AddForce(impulse, engine::ForceMode::Impulse);
    elapsed += engine::Time::fixedDeltaTime();
    co_await engine::NextPhysicsStep();
  }
}

void PlayerFlip::GameOverAnimation() {
  if (animator) animator->Play("GameOver");
}

void PlayerFlip::StageClearAnimation() {
  if (animator) animator->Play("StageClear");
}

void PlayerFlip::KnockOutGameOverAnimation() {
  if (animator) animator->Play("Hit");
  for (auto& r : characterRenderers) {
    // Empty slots and renderers without a material are passed over, so the slide below starts
    // regardless.
    if (!r) continue;
    if (engine::Material* m = r->material())
      engine::Tweens::MaterialColor(*m, engine::Color(1, 0, 0, 1), 2).SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::Tweens::Move(transform(), kKnockOutPoint, 0.8f);
}

ENGINE_REGISTER_COMPONENT(PlayerFlip)

}  // namespace gimick
