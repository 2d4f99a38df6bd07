// The kit's drag-steered players: PlayerController (the duck game's player) and its two copies,
// PlayerControllerSwim and PlayerControllerUFO, on the DragSteering rule with an anchor that follows the finger.
//
// Hold: the anchor trails the finger at screenPositionFollowThreshold x screen height; the body's velocity and spin
// are zeroed and a velocity change of (dx / W, 0, dy / W) x moveSpeed is added (W the screen width in pixels, (dx,
// dy) the drag; screen x is world x, screen y world z, the camera is not consulted); the object faces that vector
// when it is long enough; the move animation plays and the dust shows. Release: the idle animation, velocity and
// spin zero, facing lastDirection, dust hidden. A threshold of 0 keeps the anchor on the finger, so nothing moves.
// PlayAttackAnimation plays "Jump" from its start and holds the animations for a sixth of the length of the state
// the animator reports as current at that moment; movement goes on meanwhile.
// The Swim copy plays "Swim" where the others play "Run" and "Idle_A". The body, the animator and the dust are scene
// content; a missing body is logged once on the first frame and the body steps are then skipped.
#pragma once

#include "engine/animation/animator.h"
#include "engine/content/registry.h"
#include "engine/physics/rigidbody.h"
#include "kit/drag_steering.h"

namespace kit {

/// The shared body of the three controllers; not a component of its own.
class PlayerControllerBase : public engine::Component, private DragSteering::Member {
 public:
  static constexpr const char* kMissingBody = "Rigidbody component missing from this game object.";

  float screenPositionFollowThreshold = 0;      ///< share of the screen height the drag may reach
  float moveSpeed = 0;                          ///< speed factor of the drag
  engine::Vector3 clickedScreenPosition;        ///< the anchor, pixels
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<engine::GameObject> SmokeEffect;  ///< dust shown while moving
  engine::Ref<engine::Rigidbody> rb;            ///< the body that moves
  engine::Vector3 lastDirection;                ///< last non-zero move direction
  bool isSpinning = false;                      ///< an attack jump is playing
  float moveSpeedBase = 10;                     ///< carried for content; no step reads it
  float moveSpeedAddition = 1;                  ///< carried for content; no step reads it
  bool canMove = true;                          ///< carried for content; no step reads it

  /// Plays the attack jump (ignored while one plays).
  void PlayAttackAnimation();

  void OnEnable() override;
  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(PlayerControllerBase, (engine::Component),
                       (screenPositionFollowThreshold, moveSpeed, clickedScreenPosition, playerAnimator, SmokeEffect,
                        rb, lastDirection, isSpinning, moveSpeedBase, moveSpeedAddition, canMove,
                        PlayAttackAnimation),
                       (), ())

 protected:
  /// Animation state while steering, and at rest (also after the jump).
  virtual const char* MoveState() const = 0;
  virtual const char* IdleState() const = 0;

 private:
  void MoveBody(const DragFrame& frame) override;
  void StopBody() override;
  void Face(engine::Vector3 direction) override;
  void PlayState(const char* state);
  engine::Routine EndAttackAfterJump();

  // the rule, bound to the anchor and lastDirection fields above; the running attack wait
  engine::RoutineHandle attack_;
  DragSteering steering_{*this, clickedScreenPosition, lastDirection, {.anchor = DragAnchor::Follow}};
};

class PlayerController final : public PlayerControllerBase {
 public:
  BOOST_DESCRIBE_CLASS(PlayerController, (kit::PlayerControllerBase), (), (), ())

 protected:
  const char* MoveState() const override { return "Run"; }
  const char* IdleState() const override { return "Idle_A"; }
};

class PlayerControllerSwim final : public PlayerControllerBase {
 public:
  BOOST_DESCRIBE_CLASS(PlayerControllerSwim, (kit::PlayerControllerBase), (), (), ())

 protected:
  const char* MoveState() const override { return "Swim"; }
  const char* IdleState() const override { return "Swim"; }
};

class PlayerControllerUFO final : public PlayerControllerBase {
 public:
  BOOST_DESCRIBE_CLASS(PlayerControllerUFO, (kit::PlayerControllerBase), (), (), ())

 protected:
  const char* MoveState() const override { return "Run"; }
  const char* IdleState() const override { return "Idle_A"; }
};

}  // namespace kit
