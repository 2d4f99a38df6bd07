// The duck game's chicks and goal.
//
// `Chicks` glides from where it starts to `targetPosition` in `duration` scaled seconds as a kinematic trigger, then
// rests there as a solid body playing "Swim". An "Obstacle" entering its trigger throws it up and away from the
// obstacle's nearest point with a random spin and starts the hit's slow motion (0.1 for 1.5 real s), after which,
// one more real second on, the game-over screen shows. Every entry repeats the whole reaction, and the thrown chick
// keeps its trigger, so it falls through the floor (the scene's FallCatcher stops it below). `DuckBaby` glides the
// same way and nothing more.
//
// `GoalTrigger` clears the game when the watched chick enters it: the clear screen at once, the clear view blended
// in over 1 s, confetti a scaled second after that. Goal and game over do not exclude each other.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/virtual_camera.h"
#include "kit/slow_motion.h"

namespace duck {

/// One frame of a straight glide: adds the frame time to `elapsedTime` and answers the position at that time.
engine::Vector3 GlideStep(engine::Vector3 start, engine::Vector3 target, float duration, float& elapsedTime);

class Chicks final : public engine::Component {
 public:
  static constexpr const char* kMissingCollider = "Collider component missing from this game object.";
  static constexpr const char* kMissingAnimator = "Animator component missing from this game object.";
  /// The hit's slow motion, and the real seconds after it before the game-over screen.
  static kit::SlowMotionSettings SlowMotion() { return {0.1f, 1.5f, 1.f, 0}; }
  static constexpr float kScreenRealDelay = 1;

  engine::Vector3 targetPosition;                  ///< end of the glide, world
  float duration = 30;                             ///< glide time, seconds
  engine::Ref<engine::GameObject> hitEffectPrefab; ///< made where the obstacle touched the chick
  engine::Ref<engine::AudioClip> hitSound;
  float hitForce = 10;                             ///< strength of the throw
  float upwardForce = 5;                           ///< weight of the throw's upward part
  float torqueForce = 5;                           ///< strength of the spin
  engine::Ref<engine::GameObject> gameOverCanvas;

  // Taken on the first frame.
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Animator> animator;
  engine::Vector3 startPosition;
  float elapsedTime = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(Chicks, (engine::Component),
                       (targetPosition, duration, hitEffectPrefab, hitSound, hitForce, upwardForce, torqueForce,
                        gameOverCanvas),
                       (), ())

 private:
  engine::Routine GlideToTarget();
  engine::Routine SlowMotionThenGameOver();
  engine::RoutineHandle glide_;
};

class DuckBaby final : public engine::Component {
 public:
  engine::Vector3 targetPosition;  ///< end of the glide, world
  float duration = 30;             ///< glide time, seconds
  engine::Vector3 startPosition;
  float elapsedTime = 0;

  void Start() override;

  BOOST_DESCRIBE_CLASS(DuckBaby, (engine::Component), (targetPosition, duration), (), ())

 private:
  engine::Routine GlideToTarget();
};

class GoalTrigger final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> targetObject;    ///< the chick whose arrival clears the game
  engine::Ref<engine::GameObject> clearCanvas;
  engine::Ref<engine::GameObject> confettiEffect;  ///< shown after the camera change
  engine::Ref<engine::VirtualCamera> playCamera;
  engine::Ref<engine::VirtualCamera> clearCamera;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(GoalTrigger, (engine::Component),
                       (targetObject, clearCanvas, confettiEffect, playCamera, clearCamera), (), ())

 private:
  engine::Routine ClearCamera();
};

}  // namespace duck
