/*
 * Turns drag input into the player's velocity, facing and animation. Moving and stopping leave the
 * animator alone while isSpinning is set; PlayAttackAnimation raises that flag and its routine
 * lowers it, so movement does not cut a jump short. The body keeps being steered during the jump.
 */
#include "kit/player_controller.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace kit {

using engine::Vector3;

void PlayerControllerBase::OnEnable() {
  // A deactivated object loses its routines; a jump cut off that way must not hold the animations for good.
  if (isSpinning && !attack_.IsRunning()) isSpinning = false;
}

void PlayerControllerBase::Start() {
  engine::Time::set_timeScale(1);
  engine::Application::set_targetFrameRate(60);
  if (!rb) engine::Log::Error(kMissingBody);
}

void PlayerControllerBase::Update() {
  // Copied before every step, so a threshold changed at run time counts in the same frame.
  steering_.settings.followThreshold = screenPositionFollowThreshold;
  steering_.Step();
}

void PlayerControllerBase::MoveBody(const DragFrame& frame) {
  if (!isSpinning) PlayState(MoveState());
  if (SmokeEffect) SmokeEffect->SetActive(true);
  const float width = static_cast<float>(engine::Screen::width());
  // Both axes are divided by the width, which keeps the drag's direction and makes speed
  // independent of resolution. A drag of (108, 54) on a screen 1080 wide becomes (0.1, 0, 0.05),
  // with screen y turned into world z.
  const Vector3 move{frame.drag.x / width, 0, frame.drag.y / width};
  if (rb) {
    // Clearing the velocity first makes the push below set the speed; otherwise each call would
    // add to the last and the body would keep accelerating.
    rb->set_velocity(Vector3::zero());
    rb->set_angularVelocity(Vector3::zero());
    rb->AddForce(move * moveSpeed, engine::ForceMode::VelocityChange);
  }
  if (steering_.RecordDirection(move)) transform().set_forward(move);
}

void PlayerControllerBase::StopBody() {
  if (!isSpinning) PlayState(IdleState());
  if (rb) {
    rb->set_velocity(Vector3::zero());
    rb->set_angularVelocity(Vector3::zero());
  }
  if (SmokeEffect) SmokeEffect->SetActive(false);
}

void PlayerControllerBase::Face(Vector3 direction) { transform().set_forward(direction); }

void PlayerControllerBase::PlayState(const char* state) {
  if (playerAnimator) playerAnimator->Play(state);
}

void PlayerControllerBase::PlayAttackAnimation() {
  // Ignoring a request during a jump keeps a single routine running, so an earlier one cannot
  // lower the flag in the middle of a later jump.
  if (isSpinning) return;
  isSpinning = true;
  if (playerAnimator) playerAnimator->Play("Jump", -1, 0.f);
  attack_ = StartRoutine(EndAttackAfterJump());
}

engine::Routine PlayerControllerBase::EndAttackAfterJump() {
  // The jump request is applied at the next animator update, so this reads the state it replaces.
  const float length = playerAnimator ? playerAnimator->GetCurrentAnimatorStateInfo(0).length : 0.f;
  // If the replaced state lasts 1.2 s, the hold lasts 0.2 s; without an animator the length is 0
  // and there is no timed hold.
  co_await engine::Seconds(length / 6);
  isSpinning = false;
  PlayState(IdleState());
}

ENGINE_REGISTER_COMPONENT(PlayerController)
ENGINE_REGISTER_COMPONENT(PlayerControllerSwim)
ENGINE_REGISTER_COMPONENT(PlayerControllerUFO)

}  // namespace kit
