/*
 * Takes a tagged ball out of play and then calls the member's reaction. The progress flag lives on
 * the ball's marker, not on the collector, so balls in flight do not block each other. After the
 * trigger call the work is done by sequence callbacks, which test their references because the
 * objects may be gone by then.
 */
#include "games/action/common/ball_intake.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"

namespace action {

using engine::GameObject;
using engine::Ref;

void BallIntake::SetPlayerDead() { isPlayerDead = true; }

void BallIntake::OnTriggerEnter(engine::Collider& other) {
  GameObject& ball = other.gameObject();
  if (!ball.CompareTag(kBallTag) || isPlayerDead) return;

  BallIntakeMarker* marker = MarkerOf(ball);
  if (marker && marker->isBeingCollected) return;
  if (!marker) {
    marker = AddMarker(ball);
    if (audioSource && collectSound) audioSource->PlayOneShot(collectSound);
  }
  marker->isBeingCollected = true;

  auto* body = ball.GetComponent<engine::Rigidbody>();
  if (!body) return;
  // Keeps forces and collisions from moving the ball against the tween.
  body->isKinematic = true;

  Ref<GameObject> ballRef = &ball;
  Ref<BallIntakeMarker> markerRef = marker;
  Ref<BallIntake> self = this;
  // Without a target the ball shrinks where it is.
  const engine::Vector3 goal = target ? target->position() : ball.transform().position();
  engine::Sequence intake = engine::Tweens::NewSequence();
  intake.Append(engine::Tweens::Move(ball.transform(), goal, moveDuration))
      .Join(engine::Tweens::Scale(ball.transform(), 0.f, shrinkDuration));
  intake.SetTarget(&ball);
  // An intake already running when isPlayerDead is set still reaches OnBallCollected.
  intake.OnComplete([ballRef, markerRef, self] {
    if (ballRef) {
      if (auto* renderer = ballRef->GetComponent<engine::MeshRenderer>()) renderer->set_enabled(false);
      engine::Destroy(ballRef, 1.f);
    }
    if (markerRef) markerRef->isBeingCollected = false;
    if (self) self->OnBallCollected();
  });
  intake.OnKill([ballRef, markerRef] {
    if (!ballRef) return;
    engine::Destroy(ballRef, 3.f);
    if (markerRef) markerRef->isBeingCollected = false;
  });
}

}  // namespace action
