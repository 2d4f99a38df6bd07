// UFOPlayerController: the player's UFO in Yorvane, the thrust member of the kit's DragSteering rule. A press (not
// over a user-interface element, not while blocked) opens a virtual pad with a fixed centre; the pad's offset,
// clamped to virtualPadRadius pixels, gives a direction and a strength, and each physics step turns them into a
// thrust on a hovering body with a speed cap and a drag. The body turns toward its motion, tilts into it, bobs,
// bounces off walls in CollisionLayers, spins a motor, feeds a bubble emitter and blinks its eyes. A press over the
// interface also ends a drag under way; release hides the pad and keeps no facing.
//
// The hover body is not a physics body: the controller integrates m_linearVelocity itself and places the object.
// Pad input runs per frame, flight per physics step. Yaw is radians inside, degrees in the settings.
//
// Blocked (the rescue character won or lost, or disablePlayerControl): the UFO keeps bobbing and blinking in
// place, upright at its last yaw; presses start no drag. The set-up runs when the component becomes active and
// again on its first frame, so it listens to each end event twice and makes two pad sets (the first stays hidden).
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/animation/damped_spring.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "kit/drag_steering.h"

namespace yorvane {

class RescueCharacter;

class UFOPlayerController final : public engine::Component, private kit::DragSteering::Member {
 public:
  float LinearThrust = 6;            ///< acceleration per unit of thrust
  float MaxLinearSpeed = 5;          ///< world units per second
  float LinearDrag = 8;              ///< speed lost per second without thrust
  float Tilt = 15;                   ///< degrees at full speed
  float AngularThrust = 30;          ///< degrees per second squared (key turn)
  float MaxAngularSpeed = 180;       ///< degrees per second (key turn)
  float AngularDrag = 60;            ///< degrees per second squared without key input
  float RotationSpeed = 12;          ///< gain of the turn toward the motion
  bool FaceMovementDirection = true;
  float MinRotationSpeed = 0.5f;     ///< speed above which the UFO turns toward its motion
  float Hover = 1;                   ///< scale of the bob
  bool EnableCollision = true;       ///< cast ahead and bounce
  float CollisionDetectionDistance = 1;  ///< least cast length, world units
  engine::LayerMask CollisionLayers;     ///< what the casts hit (triggers too)
  engine::Ref<engine::Collider> PhysicalCollider;  ///< solid collider; a sphere's radius sizes the sphere cast
  float BounceForce = 5;
  engine::Ref<engine::Collider> LightCollider;     ///< the beam trigger items react to
  engine::Ref<engine::Transform> GetSpot;          ///< pick-up point items are lifted to
  engine::Ref<engine::Transform> Eyes;             ///< may be none
  float BlinkInterval = 5;                         ///< base seconds between blinks
  engine::Ref<engine::Transform> Motor;            ///< may be none
  float MotorBaseAngularSpeed = 10, MotorMaxAngularSpeed = 10;    ///< degrees per second
  engine::Ref<engine::ParticleSystem> BubbleEmitter;              ///< may be none
  float BubbleBaseEmissionRate = 10, BubbleMaxEmissionRate = 10;  ///< particles per second
  float DragSensitivity = 20;             ///< thrust per unit of pad strength
  float StoppingDistance = 0.1f;          ///< pixels of pad offset below which the pad counts as centred
  float DirectionChangeSmoothTime = 0.1f; ///< seconds
  engine::Ref<engine::Camera> PlayerCamera;  ///< the main camera when none is set
  float virtualPadRadius = 100;              ///< pixels
  float virtualPadSensitivity = 1.5f;        ///< strength at full offset
  bool showVirtualPad = true;
  engine::Ref<engine::GameObject> virtualPadCenterPrefab, virtualPadKnobPrefab;
  bool disablePlayerControl = false;

  /// @name Game end and control
  ///@{
  void HandleGameOver();
  void HandleGameClear();
  void ResumeControl();
  void ResetGameState();
  ///@}

  /// @name State, read-only
  ///@{
  engine::Vector3 Velocity() const { return m_linearVelocity; }
  float YawSpeed() const { return m_angularVelocity; }
  float Yaw() const { return m_yawAngle; }
  engine::Vector3 HoverCenter() const { return m_hoverCenter; }
  bool IsDragging() const { return m_isDragging; }
  bool IsBlocked() const { return isGameOver || isGameClear || disablePlayerControl; }
  engine::Vector3 TargetPosition() const { return m_targetPosition; }
  engine::Vector3 MoveDirection() const { return m_currentMoveDirection; }
  /// The thrust of the last physics step.
  engine::Vector3 LastThrust() const { return lastThrust; }
  engine::GameObject* PadCenter() const { return m_virtualPadCenter.get(); }
  engine::GameObject* PadKnob() const { return m_virtualPadKnob.get(); }
  ///@}

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  std::string TypeName() const override { return "UFOPlayerController"; }

  BOOST_DESCRIBE_CLASS(UFOPlayerController, (engine::Component),
                       (LinearThrust, MaxLinearSpeed, LinearDrag, Tilt, AngularThrust, MaxAngularSpeed, AngularDrag,
                        RotationSpeed, FaceMovementDirection, MinRotationSpeed, Hover, EnableCollision,
                        CollisionDetectionDistance, CollisionLayers, PhysicalCollider, BounceForce, LightCollider,
                        GetSpot, Eyes, BlinkInterval, Motor, MotorBaseAngularSpeed, MotorMaxAngularSpeed,
                        BubbleEmitter, BubbleBaseEmissionRate, BubbleMaxEmissionRate, DragSensitivity,
                        StoppingDistance, DirectionChangeSmoothTime, PlayerCamera, virtualPadRadius,
                        virtualPadSensitivity, showVirtualPad, virtualPadCenterPrefab, virtualPadKnobPrefab,
                        disablePlayerControl, HandleGameOver, HandleGameClear, ResumeControl, ResetGameState),
                       (), ())

 private:
  // the DragSteering hooks
  bool AcceptsPointer(const kit::DragSteering& rule, engine::Vector3 pointer, bool press) const override;
  void OnRefusedPress(engine::Vector3 pointer) override;
  void OnPress(engine::Vector3& anchor) override;
  void MoveBody(const kit::DragFrame& frame) override;
  void StopBody() override;
  void Face(engine::Vector3) override {}

  void SetUp();
  /// Pad strength of a clamped offset (0 without a pad radius).
  float PadShare(float length) const;
  void ShowPad(bool on);
  void PlacePad();
  void Fly(float dt);
  void Walls(float speed, float dt);
  void HoverAndEyes(engine::Quaternion tilt, float dt, bool blocked);
  void StopForEnd(const char* log);

  // runtime state
  bool isGameOver = false, isGameClear = false;
  bool wasControlEnabled = true;
  engine::Vector3 m_linearVelocity;
  float m_angularVelocity = 0;
  float m_yawAngle = 0;
  engine::Vector3 m_hoverCenter;
  float m_hoverPhase = 0, m_motorAngle = 0;
  bool m_isDragging = false;
  engine::Vector3 m_targetPosition;
  engine::Vector3 m_currentMoveDirection;
  engine::Vector3 m_smoothDampVelocity;
  engine::Vector3 m_lastDirection = engine::Vector3::forward();
  engine::Vector3 m_dragStartPosition, m_currentDragPosition;  // pixels, z 0; the rule's anchor is the first
  bool m_virtualPadActive = false;
  engine::Ref<engine::GameObject> m_virtualPadCenter, m_virtualPadKnob;
  float m_blinkTimer = 0;
  bool m_lastBlinkWasDouble = false;
  engine::Vector3 m_eyeInitScale = engine::Vector3::one(), m_eyeInitPositionLs;
  engine::DampedSpring m_eyeScaleSpring, m_eyePositionLsSpring;
  engine::Vector3 lastThrust;
  engine::Ref<RescueCharacter> rescueCharacter;
  kit::DragSteering steering_{*this, m_dragStartPosition, m_lastDirection, {.faceOnRelease = false}};
};

}  // namespace yorvane
