// The player's castle collector: a ball intake whose reaction to each collected ball pulses the castle model
// (to `castleScaleMultiplier` x its scale at start over `castleScaleDuration`, out-quad, and back over the same
// time, in-quad) and, `shootDelay` after the pulse, sends one warrior from `summonPosition` turned (0, 90, 0) toward
// `targetBase`, unless the player is dead by then. The warrior keeps its template's walking speed. Without
// `playerCastle` no pulse runs and no warrior is sent.
#pragma once

#include "games/action/common/ball_intake.h"

namespace talvesk {

/// The mark the castle collector leaves on a ball.
class PlayerBallState final : public action::BallIntakeMarker {
 public:
  BOOST_DESCRIBE_CLASS(PlayerBallState, (action::BallIntakeMarker), (), (), ())
};

class PlayerBallCollector final : public action::BallIntake {
 public:
  engine::Ref<engine::Transform> summonPosition;  ///< where warriors appear
  engine::Ref<engine::GameObject> playerPrefab;   ///< the warrior template (carries PlayerBallController)
  engine::Ref<engine::Transform> targetBase;      ///< handed to every new warrior as its walking target
  engine::Ref<engine::Transform> playerCastle;    ///< the castle model that pulses
  float castleScaleMultiplier = 1.1f;             ///< pulse size
  float castleScaleDuration = 0.2f;               ///< seconds of each half of the pulse

  PlayerBallCollector() : action::BallIntake(0.1f) {}

  void Start() override;

  BOOST_DESCRIBE_CLASS(PlayerBallCollector, (action::BallIntake),
                       (summonPosition, playerPrefab, targetBase, playerCastle, castleScaleMultiplier,
                        castleScaleDuration),
                       (), ())

 protected:
  action::BallIntakeMarker* MarkerOf(engine::GameObject& ball) const override;
  action::BallIntakeMarker* AddMarker(engine::GameObject& ball) const override;
  void OnBallCollected() override;

 private:
  engine::Routine SendWarriorAfterDelay();

  engine::Vector3 castleScale_ = engine::Vector3::one();
};

}  // namespace talvesk
