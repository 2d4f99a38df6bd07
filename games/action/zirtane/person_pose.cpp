/*
 * Reads the animator's layer 0 every frame and mirrors its state on the model. fallen_ latches on
 * the first "Dead", so the fall tween starts once and hopping cannot resume.
 */
#include "games/action/zirtane/person_pose.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"

namespace zirtane {

void PersonPose::Update() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator || !model) return;
  const auto state = animator->GetCurrentAnimatorStateInfo(0);
  if (state.IsName("Dead") && !fallen_) {
    fallen_ = true;
    // A hop may have left the body in the air, so it is grounded before it tips.
    model->set_localPosition(engine::Vector3::zero());
    engine::Tweens::LocalRotate(*model, engine::Vector3{-85, 0, 0}, kFallTime);
  } else if (state.IsName("Panic") && !fallen_) {
    panicTime_ += engine::Time::deltaTime();
    // The absolute sine keeps the height between 0 and 0.35; at 9 radians per second one hop lasts
    // about 0.35 s.
    model->set_localPosition({0, kHopHeight * std::fabs(std::sin(panicTime_ * kHopRate)), 0});
  }
}

ENGINE_REGISTER_COMPONENT(PersonPose)

}  // namespace zirtane
