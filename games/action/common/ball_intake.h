// Ball intake: the collector trigger of the ball-fed games. A ball tagged "Bullet" that enters the trigger is taken
// once, pulled into `target` while it shrinks to nothing, removed, and then the member reacts to it.
//
// Rules:
//   - Only objects tagged "Bullet" count, and none once `isPlayerDead` is set.
//   - A ball is marked with the member's marker component at its first intake (when `collectSound` plays, once per
//     ball); the marker's `isBeingCollected` is true while its intake runs, so a ball that enters again while
//     flying in is ignored, and one whose intake was interrupted can be taken again (without the sound).
//   - A ball with a rigid body becomes kinematic and runs one sequence: a move to where `target` is now, over
//     `moveDuration`, joined with a scale to 0 over `shrinkDuration`. A ball without one stays put, still marked.
//   - On completion the ball's mesh renderer goes off, the ball is destroyed 1 s later, the mark is cleared and the
//     member reacts. Whenever the sequence ends (completed or killed) a ball that still exists is destroyed within
//     3 s (an earlier destroy stays in force) and its mark is cleared.
// Several balls may fly in at once; each completed intake starts its own reaction (reactions are not merged).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace action {

/// The mark an intake leaves on a ball; each member has its own kind.
class BallIntakeMarker : public engine::Component {
 public:
  bool isBeingCollected = false;  ///< true while the ball's intake runs

  BOOST_DESCRIBE_CLASS(BallIntakeMarker, (engine::Component), (isBeingCollected), (), ())
};

class BallIntake : public engine::Component {
 public:
  /// Tag of the objects an intake takes.
  static constexpr const char* kBallTag = "Bullet";

  engine::Ref<engine::Transform> target;           ///< the point a collected ball flies into
  float moveDuration = 0.5f;                       ///< seconds of the flight into `target`
  float shrinkDuration = 0.5f;                     ///< seconds to shrink the ball to scale 0
  float shootDelay = 0.1f;                         ///< seconds between the end of an intake and the reaction
  engine::Ref<engine::AudioSource> audioSource;    ///< plays `collectSound`
  engine::Ref<engine::AudioClip> collectSound;     ///< sound of a newly taken ball
  bool isPlayerDead = false;                       ///< once set, no more balls are taken and nothing is sent
  bool isShooting = false;                         ///< set when a reaction has started (its use is per member)

  /// Stops the intake (and the member's sending) for good.
  void SetPlayerDead();

  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(BallIntake, (engine::Component),
                       (target, moveDuration, shrinkDuration, shootDelay, audioSource, collectSound, isPlayerDead,
                        isShooting, SetPlayerDead),
                       (), ())

 protected:
  explicit BallIntake(float defaultShootDelay) : shootDelay(defaultShootDelay) {}

  /// @name Member hooks
  ///@{
  /// The ball's marker of this member's kind, or null.
  virtual BallIntakeMarker* MarkerOf(engine::GameObject& ball) const = 0;
  /// Adds this member's marker to the ball.
  virtual BallIntakeMarker* AddMarker(engine::GameObject& ball) const = 0;
  /// The reaction to one collected ball (after its intake completed; the ball is already hidden).
  virtual void OnBallCollected() = 0;
  ///@}
};

}  // namespace action
