/*
 * Turns a drag into velocity on a physics body and offers two hops: Bounce overwrites the vertical
 * speed, while Kick adds to it through a force. Both leave the horizontal speed alone.
 */
#include "games/arcade/common/bouncing_carry_player.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"

namespace arcade {

using engine::Vector3;

bool BouncingCarryPlayer::IsZeroSpeed(float v) {
  const float a = std::fabs(v);
  // The relative term is always smaller than a nonzero a, so it cannot pass the test: for 10 the
  // limit is 0.00001. The tiny absolute term is what lets exactly 0 pass the strict comparison.
  return a < std::max(1e-6f * a, 8 * std::numeric_limits<float>::denorm_min());
}

bool BouncingCarryPlayer::VerticalSpeedIsZero() const { return rb && IsZeroSpeed(rb->velocity().y); }

void BouncingCarryPlayer::MoveBody(const kit::DragFrame& frame) {
  MovePlayerBall({frame.direction.x, frame.direction.y});
  hasBounced = false;
}

void BouncingCarryPlayer::MovePlayerBall(engine::Vector2 d) {
  if (!rb) return;
  const bool resting = VerticalSpeedIsZero();
  if (d.sqrMagnitude() < kit::DragSteering::kMinTurnSqr) {
    if (resting) rb->set_velocity({0, bouncePower, 0});
    return;
  }
  const Vector3 w = kit::DragSteering::CameraRelativeDirection(d);
  transform().set_rotation(
      kit::DragSteering::TurnToward(transform().rotation(), w, moveSpeed * engine::Time::deltaTime()));
  // Keeping the current vertical speed in flight lets gravity shape the arc while the player
  // steers.
  rb->set_velocity({w.x * moveSpeed, resting ? bouncePower : rb->velocity().y, w.z * moveSpeed});
  steering_.RecordDirection(w);
}

void BouncingCarryPlayer::Bounce() {
  if (!rb) return;
  const Vector3 v = rb->velocity();
  rb->set_velocity({v.x, bouncePower, v.z});
}

void BouncingCarryPlayer::Kick() {
  if (rb) rb->AddForce({0, bouncePower, 0}, engine::ForceMode::VelocityChange);
}

CarryStackSettings BouncingCarryPlayer::SharedSettings() {
  CarryStackSettings s;
  s.itemTags = {"Can"};
  s.layout = StackLayout::Grid;
  s.overshoot = {0, 0.01f, 0};
  s.poseWhenEmpty = true;
  s.usesAgent = false;
  // Keep this equal to slowMotion.runningScale below, or the game would run at another speed after
  // a hit.
  s.runningTimeScale = 1.5f;
  s.reactsToBus = true;
  s.slowMotion.runningScale = 1.5f;  // a hit restores the game's faster speed
  return s;
}

}  // namespace arcade
