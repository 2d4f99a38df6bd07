/*
 * Runs the ball frame by frame in a fixed order: steering first, then the hop of a ball with no
 * vertical speed, then the new position joins playerPositions, which FollowTrail reads to pull the
 * followers along. Contacts add the squash, the hop and the block damage, and then pass to the
 * base class for pick-ups and the bus. Start has to come first, because it fills balls and seeds
 * the history.
 */
#include "games/arcade/ball/ball_player_controller.h"

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "games/arcade/ball/ball_destroyable_object.h"

namespace ball {

using engine::GameObject;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BallPlayerController)

void Squash(engine::Transform& ball, Vector3 baseScale) {
  // The second tween starts 0.2 s later, when the ball may be gone, so the callback holds a Ref
  // and tests it. Both heights derive from baseScale, not the current scale, so overlapping
  // squashes do not shrink the ball: 2.75 goes to 1.65 and back.
  engine::Ref<engine::Transform> t(&ball);
  engine::Tweens::ScaleY(ball, baseScale.y * 0.6f, 0.2f).OnComplete([t, baseScale] {
    if (t) engine::Tweens::ScaleY(*t, baseScale.y, 0.4f);
  });
}

const arcade::CarryStackSettings& BallPlayerController::Settings() const {
  static const arcade::CarryStackSettings s = SharedSettings();
  return s;
}

void BallPlayerController::Start() {
  // Must precede the base Start, which logs an error when rb is empty.
  rb = GetComponent<engine::Rigidbody>();
  BouncingCarryPlayer::Start();
  transform().set_localScale(baseScale);
  balls.clear();
  for (const auto& b : ballPrefabs) {
    if (!b) {
      engine::Log::Warning(kMissingBall);
      continue;
    }
    balls.push_back(b);
  }
  // Three prefabs at 30 frames each give 90 copies of the start position, so followers have a
  // valid target from the first frame.
  const std::size_t history = ballPrefabs.size() * static_cast<std::size_t>(FollowFrames());
  playerPositions.assign(history, transform().position());
}

void BallPlayerController::Update() {
  steering_.Step();
  if (!engine::Input::GetMouseButton(0) && VerticalSpeedIsZero()) Kick();
  playerPositions.push_back(transform().position());
  // The extra entry is the current position. With 91 entries the third follower reads index 91 - 1
  // - 90 = 0, the oldest one kept.
  const std::size_t keep = ballPrefabs.size() * static_cast<std::size_t>(FollowFrames()) + 1;
  while (playerPositions.size() > keep) playerPositions.erase(playerPositions.begin());
  FollowTrail();
}

void BallPlayerController::StopBody() {
  if (VerticalSpeedIsZero()) Kick();
}

void BallPlayerController::FollowTrail() {
  const int d = FollowFrames();
  const int count = static_cast<int>(playerPositions.size());
  for (int k = 1; k <= static_cast<int>(balls.size()); ++k) {
    GameObject* follower = balls[k - 1].get();
    // An inactive follower still occupies its place k, so those behind it do not close up. The
    // last test keeps the index below from going negative.
    if (!follower || !follower->activeSelf() || d * k >= count) continue;
    const Vector3 target = playerPositions[count - 1 - d * k];
    engine::Transform& t = follower->transform();
    t.set_position(Vector3::Lerp(t.position(), target, 0.5f));
  }
}

void BallPlayerController::ActivateBall(int index) {
  if (index < 0 || index >= static_cast<int>(balls.size()) || !balls[index]) return;
  GameObject& follower = *balls[index];
  if (follower.activeSelf()) return;
  follower.SetActive(true);
  if (auto* body = follower.GetComponent<engine::Rigidbody>()) {
    // Clears leftover speed first, so the hop starts at exactly bouncePower.
    body->set_velocity(Vector3::zero());
    body->AddForce({0, bouncePower, 0}, engine::ForceMode::VelocityChange);
  }
}

void BallPlayerController::MaintainBounce() {
  if (!rb) return;
  const float vy = rb->velocity().y;
  if (IsZeroSpeed(vy) || std::fabs(vy) < 0.1f) Bounce();
}

Vector3 BallPlayerController::GetDelayedPosition(int frames) const {
  if (playerPositions.empty()) return transform().position();
  const int count = static_cast<int>(playerPositions.size());
  return playerPositions[std::max(0, count - 1 - std::max(0, frames))];
}

void BallPlayerController::OnCollisionEnter(const engine::Collision& collision) {
  if (bounceEffectPrefab)
    engine::Instantiate(*bounceEffectPrefab, transform().position(), engine::Quaternion::identity());
  Squash(transform(), baseScale);
  GameObject* other = collision.gameObject;
  if (other && other->CompareTag("Destroy")) {
    if (!hasBounced) {
      Bounce();
      hasBounced = true;
    } else if (rb && std::fabs(rb->velocity().y) < 0.1f) {
      Bounce();
    }
    if (auto* block = other->GetComponent<BallDestroyableObject>()) block->TakeDamage(1);
  }
  BouncingCarryPlayer::OnCollisionEnter(collision);
}

}  // namespace ball
