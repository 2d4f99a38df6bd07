/*
 * Flies the player's UFO from a drag on the screen, with keys and scroll wheel as extras. The
 * pointer hooks, run each frame, only record whether a drag is on and where the pointer is. Each
 * physics step Fly turns that record into thrust, velocity, tilt and yaw, lets Walls bend the
 * velocity, moves m_hoverCenter, and has HoverAndEyes write the pose. m_hoverCenter is the true
 * position: the bobbing is added on top of it and never fed back. SetUp must have run before
 * either loop, and the game-end handlers stop flight through disablePlayerControl.
 */
#include "games/jam/yorvane/ufo_player_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/event_system.h"
#include "games/jam/yorvane/rescue_character.h"

namespace yorvane {

using engine::Log;
using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
constexpr float kEpsilon = 1e-6f;
// The eye springs' tracking.
constexpr float kEyeFrequency = 30;
constexpr float kEyeDamping = 0.8f;
}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------------------------

void UFOPlayerController::OnEnable() { SetUp(); }

void UFOPlayerController::Start() { SetUp(); }

// Restarts the flight from the current pose at each enable and at Start. Colliders and the spot
// created here are kept in their fields, so a later run finds them set. Yaw is held in radians
// while eulerAngles answers degrees.
void UFOPlayerController::SetUp() {
  m_linearVelocity = Vector3::zero();
  m_angularVelocity = 0;
  m_yawAngle = transform().eulerAngles().y * Mathf::Deg2Rad;
  m_hoverCenter = m_targetPosition = transform().position();
  m_hoverPhase = m_motorAngle = 0;
  m_currentMoveDirection = m_smoothDampVelocity = Vector3::zero();
  m_lastDirection = Vector3::forward();
  if (!PlayerCamera) PlayerCamera = engine::Camera::main();

  if (!LightCollider) {
    Log::Warning("LightColliderが設定されていません。Inspectorで設定してください。");
    auto* sphere = gameObject().AddComponent<engine::SphereCollider>();
    sphere->radius = 1.5f;
    sphere->isTrigger = true;
    LightCollider = sphere;
    Log::Info("コライダーを自動生成しました");
  } else if (!LightCollider->isTrigger) {
    Log::Warning("LightColliderのisTriggerがfalseです。trueに設定します。");
    LightCollider->isTrigger = true;
  }

  // Looks for a solid collider only after LightCollider has been made a trigger, so the light
  // can't be picked as the hull.
  if (!PhysicalCollider && EnableCollision) {
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
      if (!c->isTrigger && c != LightCollider.get()) {
        PhysicalCollider = c;
        break;
      }
    if (!PhysicalCollider) {
      auto* sphere = gameObject().AddComponent<engine::SphereCollider>();
      sphere->radius = 0.8f;
      PhysicalCollider = sphere;
      Log::Info("物理用コライダーを自動生成しました");
      if (!GetComponent<engine::Rigidbody>()) {
        auto* body = gameObject().AddComponent<engine::Rigidbody>();
        // Kinematic, because the pose is written straight to the transform and forces must not
        // move the body as well.
        body->isKinematic = true;
        body->interpolation = engine::RigidbodyInterpolation::Interpolate;
        body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
        Log::Info("Rigidbodyを自動生成しました");
      }
    }
  }

  if (!GetSpot) {
    Log::Warning("GetSpotが設定されていません。Inspectorで設定してください。");
    engine::GameObject* spot = engine::GameObject::Create("GetSpot", &transform());
    spot->transform().set_localPosition({0, -0.5f, 0});
    GetSpot = &spot->transform();
    Log::Info("GetSpotを自動生成しました");
  }

  if (Eyes) {
    m_eyeInitScale = Eyes->localScale();
    m_eyeInitPositionLs = Eyes->localPosition();
    m_blinkTimer = BlinkInterval + engine::Random::Range(1.f, 2.f);
    m_lastBlinkWasDouble = false;
    m_eyeScaleSpring.Reset(m_eyeInitScale);
    m_eyePositionLsSpring.Reset(m_eyeInitPositionLs);
  }

  // An exception here is logged and swallowed so that the virtual pad below is still set up.
  try {
    rescueCharacter = engine::FindObjectOfType<RescueCharacter>();
    if (rescueCharacter) {
      rescueCharacter->OnGameOver.Add(this, &UFOPlayerController::HandleGameOver);
      rescueCharacter->OnGameClear.Add(this, &UFOPlayerController::HandleGameClear);
      Log::Info("RescueCharacterのイベントリスナーを登録しました");
    } else {
      Log::Warning("RescueCharacterが見つかりませんでした");
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("RescueCharacterのイベント登録中にエラーが発生しました: ") + e.what());
  }

  if (showVirtualPad) {
    auto copy = [](const engine::Ref<engine::GameObject>& prefab) -> engine::GameObject* {
      if (!prefab) return nullptr;
      engine::GameObject* pad = engine::Instantiate(*prefab);
      pad->SetActive(false);
      return pad;
    };
    m_virtualPadCenter = copy(virtualPadCenterPrefab);
    m_virtualPadKnob = copy(virtualPadKnobPrefab);
  }
}

void UFOPlayerController::OnDisable() {
  try {
    if (rescueCharacter) {
      rescueCharacter->OnGameOver.Remove(this, &UFOPlayerController::HandleGameOver);
      rescueCharacter->OnGameClear.Remove(this, &UFOPlayerController::HandleGameClear);
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("RescueCharacterのイベント解除中にエラーが発生しました: ") + e.what());
  }
}

void UFOPlayerController::OnDestroy() {
  if (m_virtualPadCenter) engine::Destroy(m_virtualPadCenter.get());
  if (m_virtualPadKnob) engine::Destroy(m_virtualPadKnob.get());
}

// ---- Pad input (each frame) ---------------------------------------------------------------------------------------

bool UFOPlayerController::AcceptsPointer(const kit::DragSteering&, Vector3, bool) const {
  return !engine::EventSystem::IsPointerOverGameObject() && !IsBlocked();
}

// A press refused because it landed on UI also ends a running drag; one refused for another reason
// leaves the flag alone.
void UFOPlayerController::OnRefusedPress(Vector3) {
  if (engine::EventSystem::IsPointerOverGameObject()) m_isDragging = false;
}

// The drag position is set before ShowPad, which places the knob from it at once.
void UFOPlayerController::OnPress(Vector3& anchor) {
  m_isDragging = true;
  m_currentDragPosition = anchor;
  ShowPad(true);
}

float UFOPlayerController::PadShare(float length) const {
  if (virtualPadRadius <= 0) return 0;
  return std::min(length, virtualPadRadius) / virtualPadRadius;
}

// Stores the pointer for Fly, which works from m_currentDragPosition and does not read
// m_targetPosition. The pad's vertical axis maps to world z; half a push at sensitivity 1 puts the
// target 2.5 units from the hover centre.
void UFOPlayerController::MoveBody(const kit::DragFrame& frame) {
  if (!m_isDragging || IsBlocked()) return;
  m_currentDragPosition = frame.pointer;
  const float strength = PadShare(frame.length) * virtualPadSensitivity;
  m_targetPosition = m_hoverCenter + Vector3(frame.direction.x, 0, frame.direction.y) * (5 * strength);
  PlacePad();
}

void UFOPlayerController::StopBody() {
  m_isDragging = false;
  ShowPad(false);
}

void UFOPlayerController::Update() {
  const bool wasDragging = m_isDragging;
  steering_.Step();
  // With no drag on, the face-movement branch in Fly leaves the angular velocity as it is, so
  // without this the UFO would keep turning after release.
  if (wasDragging && !m_isDragging) m_angularVelocity = 0;
}

// Showing is ignored when the pad is switched off, but hiding always goes through.
void UFOPlayerController::ShowPad(bool on) {
  if (!showVirtualPad && on) return;
  m_virtualPadActive = on;
  if (m_virtualPadCenter) m_virtualPadCenter->SetActive(on);
  if (m_virtualPadKnob) m_virtualPadKnob->SetActive(on);
  if (on) PlacePad();
}

void UFOPlayerController::PlacePad() {
  if (!showVirtualPad || !m_virtualPadActive || !PlayerCamera) return;
  // The knob stops at the pad's rim while the pointer may go further; its direction is kept.
  const Vector3 offset = Vector3::ClampMagnitude(m_currentDragPosition - m_dragStartPosition, virtualPadRadius);
  const Quaternion facing = Quaternion::LookRotation(PlayerCamera->transform().forward());
  auto place = [&](engine::GameObject* pad, Vector3 screen) {
    if (!pad) return;
    pad->transform().SetPositionAndRotation(PlayerCamera->ScreenToWorldPoint({screen.x, screen.y, 10}), facing);
  };
  place(m_virtualPadCenter.get(), m_dragStartPosition);
  place(m_virtualPadKnob.get(), m_dragStartPosition + offset);
}

// ---- Flight (each physics step) -----------------------------------------------------------------------------------

void UFOPlayerController::FixedUpdate() { Fly(engine::Time::fixedDeltaTime()); }

void UFOPlayerController::Fly(float dt) {
  // While blocked, the hover centre stays put and only the bobbing and the eyes go on.
  if (IsBlocked()) {
    lastThrust = Vector3::zero();
    HoverAndEyes(Quaternion::identity(), dt, true);
    return;
  }

  const Vector3 offset = m_currentDragPosition - m_dragStartPosition;
  const float length = offset.magnitude();
  // StoppingDistance is compared with the length clamped to the radius, so it must be below
  // virtualPadRadius for any drag to give thrust.
  const float clamped = virtualPadRadius > 0 ? std::min(length, virtualPadRadius) : 0;
  Vector3 thrust;
  if (m_isDragging && clamped > StoppingDistance) {
    // Inside the dead zone the direction is zero, which also avoids dividing by a length near
    // zero.
    const Vector3 direction = length > kit::DragSteering::kDeadZone ? offset / length : Vector3::zero();
    m_currentMoveDirection = engine::SmoothDamp(m_currentMoveDirection, Vector3(direction.x, 0, direction.y),
                                                m_smoothDampVelocity, DirectionChangeSmoothTime, Mathf::Infinity, dt);
    if (m_currentMoveDirection.sqrMagnitude() > 0.1f) m_lastDirection = m_currentMoveDirection;
    thrust = m_currentMoveDirection * (PadShare(length) * virtualPadSensitivity * DragSensitivity);
  } else if (m_isDragging) {
    // These brakes are factors per physics step, not per second: ten steps at 0.8 leave about 11%
    // of the speed, ten at 0.9 about 35%. A different step length changes the feel.
    m_linearVelocity *= 0.8f;
  } else {
    m_linearVelocity *= 0.9f;
    // Clearing the smoothing state makes the next drag start without the old heading.
    m_smoothDampVelocity = Vector3::zero();
    m_currentMoveDirection = Vector3::zero();
  }
  const float scroll = engine::Input::mouseScrollDelta().y;
  // Scrolling sets vertical thrust with or without a drag.
  if (std::abs(scroll) > 0.001f) thrust.y = 5 * scroll;
  lastThrust = thrust;

  if (thrust.sqrMagnitude() > kEpsilon) {
    m_linearVelocity += thrust * (LinearThrust * dt);
    m_linearVelocity = Vector3::ClampMagnitude(m_linearVelocity, MaxLinearSpeed);
  } else {
    const float speed = m_linearVelocity.magnitude();
    // Drag takes a fixed amount off the speed and stops at zero, so it can't reverse the motion:
    // speed 3 with LinearDrag 5 and dt 0.02 becomes 2.9.
    if (speed > 0) m_linearVelocity = m_linearVelocity * (std::max(0.f, speed - LinearDrag * dt) / speed);
  }

  // Tilt into the motion.
  float speed = m_linearVelocity.magnitude();
  float h = 0, k = 0;
  Quaternion tilt = Quaternion::identity();
  if (speed > kEpsilon) {
    // h is 1 in level flight and 0 in vertical flight; velocity (3, 4, 0) has speed 5 and gives
    // 0.2.
    h = speed > 0.01f ? 1 - std::min(std::abs(m_linearVelocity.y) / speed, 1.f) : 0;
    k = MaxLinearSpeed > 0 ? std::min(speed / MaxLinearSpeed, 1.f) : 0;
    // This is up cross velocity, the level axis about which a positive angle leans the top
    // forward. It vanishes in vertical flight, which then gets no tilt.
    const Vector3 axis(m_linearVelocity.z, 0, -m_linearVelocity.x);
    if (axis.magnitude() >= 1e-5f) tilt = Quaternion::AngleAxis(Tilt * h * k, axis.normalized());
  }

  // Turn toward the motion, or by the keys.
  if (FaceMovementDirection && speed > MinRotationSpeed) {
    const float horizontal = m_linearVelocity.x * m_linearVelocity.x + m_linearVelocity.z * m_linearVelocity.z;
    if (m_isDragging && horizontal > 0.1f) {
      const float target = std::atan2(m_linearVelocity.x, m_linearVelocity.z);
      // DeltaAngle works in degrees and takes the short way round: from yaw 170 to target -170 it
      // gives +20, about 0.35 rad.
      const float delta = Mathf::DeltaAngle(m_yawAngle * Mathf::Rad2Deg, target * Mathf::Rad2Deg) * Mathf::Deg2Rad;
      // Below half a radian of error the last factor drops under 1, so the turn eases in; 0.35 rad
      // gives 0.7.
      const float wanted = RotationSpeed * delta * std::min(2 * std::abs(delta), 1.f);
      // The clamp keeps a step longer than 0.1 s from overshooting the wanted rate.
      m_angularVelocity += (wanted - m_angularVelocity) * Mathf::Clamp(10 * dt, 0.f, 1.f);
    }
  } else if (m_isDragging) {
    float input = 0;
    if (engine::Input::GetKey(engine::KeyCode::Q)) input -= 1;
    if (engine::Input::GetKey(engine::KeyCode::E)) input += 1;
    // Q and E together cancel out and count as no key, so the turn decays.
    if (input != 0) {
      const float cap = MaxAngularSpeed * Mathf::Deg2Rad *
                        (engine::Input::GetKey(engine::KeyCode::LeftControl) ? 2.5f : 1.f);
      m_angularVelocity = Mathf::Clamp(m_angularVelocity + AngularThrust * Mathf::Deg2Rad * input * dt, -cap, cap);
    } else {
      m_angularVelocity = Mathf::MoveTowards(m_angularVelocity, 0, AngularDrag * Mathf::Deg2Rad * dt);
    }
  }
  m_yawAngle += m_angularVelocity * dt;

  // Walls must change the velocity before it is added to the centre. The speed test also guards
  // its division by speed.
  if (EnableCollision && speed > 0.01f) Walls(speed, dt);
  m_hoverCenter += m_linearVelocity * dt;

  HoverAndEyes(tilt, dt, false);

  if (Motor) {
    const float motorSpeed =
        MotorBaseAngularSpeed + (MotorMaxAngularSpeed - MotorBaseAngularSpeed) * Mathf::Clamp(h * k, 0.f, 1.f);
    // The motor angle is radians like the yaw.
    m_motorAngle += motorSpeed * Mathf::Deg2Rad * dt;
    // Taking the yaw off keeps the hull's own turn from adding to the spin of a motor parented
    // under it.
    Motor->set_localRotation(Quaternion::AngleAxis((m_motorAngle - m_yawAngle) * Mathf::Rad2Deg, Vector3::up()));
  }
  if (BubbleEmitter) {
    // Read again because Walls may have changed the velocity.
    speed = m_linearVelocity.magnitude();
    const float share = MaxLinearSpeed > 0 ? Mathf::Clamp(speed / MaxLinearSpeed, 0.f, 1.f) : 0;
    BubbleEmitter->emission.rateOverTime =
        BubbleBaseEmissionRate + (BubbleMaxEmissionRate - BubbleBaseEmissionRate) * share;
  }
}

void UFOPlayerController::Walls(float speed, float dt) {
  // Looks at least two steps ahead, so at speed 10 and dt 0.02 the cast is no shorter than 0.4.
  const float cast = std::max(CollisionDetectionDistance, 2 * speed * dt);
  const Vector3 u = m_linearVelocity / speed;
  engine::RaycastHit hit;
  // Triggers on CollisionLayers count as walls too.
  if (engine::Physics::Raycast(m_hoverCenter, u, hit, cast, CollisionLayers,
                               engine::QueryTriggerInteraction::Collide)) {
    const Vector3 n = hit.normal;
    const float r = hit.distance / cast;
    if (r < 0.1f)
      m_linearVelocity = Vector3::Reflect(m_linearVelocity, n) * 0.5f + n * (BounceForce * dt);
    else
      m_linearVelocity *= r;
    // The slide follows either branch, on the velocity that branch left.
    Vector3 tangent = Vector3(-n.z, 0, n.x).normalized();
    // Of the two directions along the wall, takes the one that agrees with the motion.
    if (Vector3::Dot(tangent, u) < 0) tangent = -tangent;
    const Vector3 along = tangent * m_linearVelocity.magnitude();
    // The closer the wall, the more slide: r of 0.5 blends in a quarter, r near 0 a half.
    m_linearVelocity = Vector3::Lerp(m_linearVelocity, along, Mathf::Clamp((1 - r) * 0.5f, 0.f, 1.f));
    return;
  }
  if (!PhysicalCollider) return;
  float radius = 0.5f;
  if (auto* sphere = dynamic_cast<engine::SphereCollider*>(PhysicalCollider.get())) radius = sphere->radius;
  // Reached only when the thin ray missed; the sphere finds obstacles beside the path. A hit at
  // half the cast leaves 0.5 * 0.8 * 0.3, or 12% of the speed.
  if (engine::Physics::SphereCast(m_hoverCenter, radius, u, hit, cast, CollisionLayers,
                                  engine::QueryTriggerInteraction::Collide)) {
    m_linearVelocity *= hit.distance / cast * 0.8f;
    m_linearVelocity = Vector3::Reflect(m_linearVelocity, hit.normal) * 0.3f;
  }
}

void UFOPlayerController::HoverAndEyes(Quaternion tilt, float dt, bool blocked) {
  m_hoverPhase += dt;
  const float phi = m_hoverPhase;
  const Vector3 offset = (Vector3::right() * (0.05f * std::sin(1.37f * phi)) +
                          Vector3::forward() * (0.05f * std::sin(1.93f * phi + 1.234f)) +
                          Vector3::up() * (0.04f * std::sin(0.97f * phi + 4.321f))) *
                         Hover;
  // The hull leans with the same offset that moves it; with Hover at 0 both vanish.
  const Quaternion bob = Quaternion::FromToRotation(Vector3::up(), Vector3::up() + offset);
  transform().set_position(m_hoverCenter + offset);
  if (blocked)
    transform().set_rotation(Quaternion::AngleAxis(transform().eulerAngles().y, Vector3::up()) * bob);
  else
    transform().set_rotation(tilt * Quaternion::AngleAxis(m_yawAngle * Mathf::Rad2Deg, Vector3::up()) * bob);

  if (!Eyes) return;
  m_blinkTimer -= dt;
  if (m_blinkTimer <= 0) {
    // About one blink in four is followed by a second after 0.2 s; the flag keeps that second one
    // from starting another pair.
    if (!m_lastBlinkWasDouble && engine::Random::value() > 0.75f) {
      m_blinkTimer = 0.2f;
      m_lastBlinkWasDouble = true;
    } else {
      m_blinkTimer = BlinkInterval + engine::Random::Range(1.f, 2.f);
      m_lastBlinkWasDouble = false;
    }
    // Only the spring values are knocked away; the tracking below pulls the eyes open again.
    m_eyeScaleSpring.value.y = 0;
    m_eyePositionLsSpring.value.y -= 0.025f;
  }
  Eyes->set_localScale(m_eyeScaleSpring.Track(m_eyeInitScale, kEyeFrequency, kEyeDamping, dt));
  Eyes->set_localPosition(m_eyePositionLsSpring.Track(m_eyeInitPositionLs, kEyeFrequency, kEyeDamping, dt));
}

void UFOPlayerController::OnCollisionEnter(const engine::Collision&) {
  if (!EnableCollision) return;
  // Treats each contact as a level floor: with BounceForce 2, velocity (1, -2, 0) becomes (0.3,
  // 0.8, 0).
  m_linearVelocity = Vector3::Reflect(m_linearVelocity, Vector3::up()) * 0.3f + Vector3::up() * (BounceForce * 0.1f);
}

// ---- Game end and control -----------------------------------------------------------------------------------------

void UFOPlayerController::StopForEnd(const char* log) {
  // Saved before control is switched off, since ResetGameState restores from it.
  wasControlEnabled = !disablePlayerControl;
  disablePlayerControl = true;
  m_linearVelocity = Vector3::zero();
  m_angularVelocity = 0;
  Log::Info(log);
}

void UFOPlayerController::HandleGameOver() {
  isGameOver = true;
  StopForEnd("UFOPlayerController: ゲームオーバーにより操作が無効化されました");
}

void UFOPlayerController::HandleGameClear() {
  isGameClear = true;
  StopForEnd("UFOPlayerController: ゲームクリアにより操作が無効化されました");
}

void UFOPlayerController::ResumeControl() {
  // Once the game has ended, ResetGameState must clear the flags before control can resume.
  if (!isGameOver && !isGameClear) {
    disablePlayerControl = false;
    Log::Info("UFOPlayerController: コントロールが再開されました");
  } else {
    Log::Info("ゲームオーバー/クリア状態のため、コントロールを再開できません");
  }
}

void UFOPlayerController::ResetGameState() {
  isGameOver = isGameClear = false;
  disablePlayerControl = !wasControlEnabled;
  m_linearVelocity = Vector3::zero();
  m_angularVelocity = 0;
  Log::Info("UFOPlayerController: ゲーム状態がリセットされました");
}

ENGINE_REGISTER_COMPONENT(UFOPlayerController)

}  // namespace yorvane
