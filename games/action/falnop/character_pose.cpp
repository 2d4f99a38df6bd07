/*
 * Rebuilds the whole pose from the animator's current state each frame: offsets start at zero and
 * the matching state fills in its own, so leaving a state needs no undo step.
 */
#include "games/action/falnop/character_pose.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace falnop {

using engine::Vector3;

namespace {
/// Sets each pivot's local rotation; `alternate` flips the sign of every second one (left and right).
void Turn(const std::vector<engine::Ref<engine::Transform>>& pivots, Vector3 euler, bool alternate) {
  float sign = 1;
  for (const auto& pivot : pivots) {
    if (pivot) pivot->set_localEulerAngles(euler * sign);
    // Flips even past an empty pivot, so list position alone decides the side.
    if (alternate) sign = -sign;
  }
}
}  // namespace

void CharacterPose::Update() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  const auto state = animator->GetCurrentAnimatorStateInfo(0);
  Vector3 bodyAt = Vector3::zero();
  Vector3 bodyTilt = Vector3::zero();
  Vector3 legTurn = Vector3::zero(), armTurn = Vector3::zero();
  bool legsAlternate = false, armsAlternate = false;
  if (state.IsName("Run3")) {
    runTime_ += engine::Time::deltaTime();
    // After about 0.131 s the sine's argument is 1.57, giving the full 35 degrees: first leg +35,
    // second -35, arms the reverse.
    const float swing = kSwingDegrees * std::sin(runTime_ * kSwingRate);
    legTurn = {swing, 0, 0};
    armTurn = {-swing, 0, 0};
    legsAlternate = armsAlternate = true;
  } else if (state.IsName("Sit")) {
    bodyAt = {0, -sitDrop, 0};
    legTurn = {kSitLegDegrees, 0, 0};
    armTurn = {-30, 0, 0};
  } else if (state.IsName("StageClear")) {
    armTurn = {0, 0, -kCheerArmDegrees};
    armsAlternate = true;
  } else if (state.IsName("GameOver")) {
    bodyTilt = {kSlumpDegrees, 0, 0};
  }
  if (body) {
    // Overwrites the local position, so any offset authored on `body` itself is lost.
    body->set_localPosition(bodyAt);
    body->set_localEulerAngles(bodyTilt);
  }
  Turn(legs, legTurn, legsAlternate);
  Turn(arms, armTurn, armsAlternate);
}

ENGINE_REGISTER_COMPONENT(CharacterPose)

}  // namespace falnop
