/*
 * Turns pointer input into either aiming or a shot: a press that moves beyond dragDistance rotates
 * this object, while a short, still press starts the shooting routine. One coroutine runs the
 * opening, another each shot, and both switch views through the camera priorities. The static
 * canShoot links them to the input: a shot clears it first and sets it again last, unless the game
 * has ended. Dragging is not gated by it, so the aim can still change during a shot.
 */
#include "games/action/zirtane/rotate_with_drag.h"

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "games/action/zirtane/target_manager.h"

namespace zirtane {

using engine::Vector3;

bool RotateWithDrag::canShoot = true;

namespace {
constexpr float kAxisEpsilon = 1e-5f;
const Vector3 kBulletEuler{38.04f, -69.328f, -1.22f};

// Without a TargetManager the game counts as still running.
bool GameEnded() { return TargetManager::Instance && TargetManager::Instance->ended(); }
}  // namespace

void RotateWithDrag::Start() {
  // A scene never inherits a frozen clock from the one before.
  engine::Time::set_timeScale(1);
  if (shootHand) {
    // World pose taken before any swing; SwitchToShoot moves the hand back to it after each shot.
    originalPosition = shootHand->transform().position();
    originalRotation = shootHand->transform().rotation();
  }
  if (shootUI) shootUI->SetActive(false);
  if (shootHand) shootHand->SetActive(false);
  StartRoutine(SwitchToPlay());
}

void RotateWithDrag::SetPriorities(int shoot, int main, int play) {
  if (shootCamera) shootCamera->Priority = shoot;
  if (mainCamera) mainCamera->Priority = main;
  if (playCamera) playCamera->Priority = play;
}

engine::Routine RotateWithDrag::SwitchToPlay() {
  co_await engine::Seconds(kOverviewTime);
  SetPriorities(9, 10, 11);
  if (shootHandBefore) shootHandBefore->SetActive(false);
  co_await engine::Seconds(kHandSwapTime);
  if (shootUI) shootUI->SetActive(true);
  canShoot = true;
}

void RotateWithDrag::Update() {
  using engine::Input;
  const Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    tapTime = engine::Time::time();
    tapPosition = {pointer.x, pointer.y};
    isDragging = false;
  }
  // Once set, the flag holds until release, so a drag that returns to its starting point does not
  // become a tap.
  if (Input::GetMouseButton(0) && !isDragging &&
      (engine::Vector2{pointer.x, pointer.y} - tapPosition).magnitude() > dragDistance)
    isDragging = true;
  if (isDragging) OnRotate(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
  if (Input::GetMouseButtonUp(0)) {
    if (!isDragging && engine::Time::time() - tapTime <= tapThreshold && canShoot) StartRoutine(SwitchToShoot());
    isDragging = false;
  }
}

void RotateWithDrag::OnRotate(float dx, float dy) {
  // The turn grows with the length of the pointer move: (3, 4) gives 5 x rotationSpeed.
  const float angle = std::sqrt(dx * dx + dy * dy) * rotationSpeed;
  if (engine::Mathf::Approximately(angle, 0)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Transform& view = camera->transform();
  const Vector3 drag = view.right() * dx + view.up() * dy;
  // The axis is square to both the drag and the view direction: looking along +z, a drag to the
  // right gives (0, -1, 0).
  const Vector3 cross = Vector3::Cross(drag, view.forward());
  const Vector3 axis = cross.magnitude() > kAxisEpsilon ? cross.normalized() : Vector3::zero();
  transform().Rotate(axis, angle, engine::Space::World);
  KeepSightLevel();
}

// Rebuilds the rotation from heading and pitch alone, which removes the roll that free turns about
// a camera-based axis build up, and clamps the pitch.
void RotateWithDrag::KeepSightLevel() {
  engine::Transform& t = transform();
  const Vector3 forward = t.forward();
  // Upside down means one turn carried the sight over the zenith or the nadir: the heading is behind it.
  const bool overThePole = t.up().y < 0;
  Vector3 heading{forward.x, 0, forward.z};
  // Looking straight up or down, forward has no horizontal part, so the heading comes from the up
  // vector, which points ahead when looking down and behind when looking up.
  if (heading.magnitude() <= kAxisEpsilon) heading = Vector3{t.up().x, 0, t.up().z} * (forward.y < 0 ? 1.f : -1.f);
  if (overThePole) heading = heading * -1.f;
  if (heading.magnitude() <= kAxisEpsilon) return;
  // Positive means downward: forward.y = -0.5 gives 30 degrees. Past a pole the angle is set to 90
  // or -90 instead, so the clamp stops the sight at the limit on that side.
  float down = engine::Mathf::Rad2Deg * std::asin(engine::Mathf::Clamp(-forward.y, -1.f, 1.f));
  if (overThePole) down = forward.y < 0 ? 90.f : -90.f;
  down = engine::Mathf::Clamp(down, -kMaxLookUp, kMaxLookDown);
  const float yaw = engine::Mathf::Rad2Deg * std::atan2(heading.x, heading.z);
  t.set_rotation(engine::Quaternion::Euler(down, yaw, 0));
}

engine::Routine RotateWithDrag::SwitchToShoot() {
  namespace tw = engine::Tweens;
  // Cleared before the first wait, so a second tap cannot start an overlapping shot; the waits
  // below add up to 1.8 s.
  canShoot = false;
  SetPriorities(11, 9, 10);
  co_await engine::Seconds(0.5f);

  if (shootHand) {
    engine::Transform& hand = shootHand->transform();
    shootHand->SetActive(true);
    // The swing aims at a world x with the hand's local height and depth, as the rifle pose was authored.
    const Vector3 local = hand.localPosition();
    const Vector3 euler = hand.localEulerAngles();
    tw::Move(hand, {2.24f, local.y, local.z}, 0.2f);
    tw::Rotate(hand, Vector3{euler.x, euler.y, 40}, 0.2f);
  }
  // The tweens are not awaited; these waits pace them, and this one matches the 0.2 s swing.
  co_await engine::Seconds(0.2f);

  if (shootHand) tw::Rotate(shootHand->transform(), Vector3{-60, 314, 40}, 0.1f);
  // A clear or game over that came while the hand swung in stops the trigger.
  if (!GameEnded()) ShootBullet();
  co_await engine::Seconds(0.1f);

  if (shootHand) tw::Rotate(shootHand->transform(), Vector3{-70, 200, 150}, 0.3f);
  co_await engine::Seconds(0.5f);

  if (shootHand) {
    tw::Move(shootHand->transform(), originalPosition, 0.5f);
    tw::Rotate(shootHand->transform(), originalRotation, 0.5f);
  }
  co_await engine::Seconds(0.5f);

  if (shootHand) shootHand->SetActive(false);
  SetPriorities(9, 9, 10);
  // After an end shooting stays off until the next opening.
  canShoot = !GameEnded();
}

void RotateWithDrag::ShootBullet() {
  if (audioSource) audioSource->PlayOneShot(shootSound);
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !bulletPrefab || !bulletSpawnPoint) return;
  const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  engine::RaycastHit hit;
  // The aim point lies under the screen centre, or kSkyDistance along the ray when nothing is hit.
  // Flying from the spawn point toward it, the bullet meets the centre of the view although it
  // starts beside the camera's line.
  const Vector3 aim = engine::Physics::Raycast(ray, hit) ? hit.point : ray.GetPoint(kSkyDistance);
  const Vector3 from = bulletSpawnPoint->position();
  engine::GameObject* bullet = engine::Instantiate(*bulletPrefab, from, engine::Quaternion::Euler(kBulletEuler));
  const Vector3 span = aim - from;
  const Vector3 direction = span.magnitude() > kAxisEpsilon ? span.normalized() : Vector3::zero();
  if (auto* body = bullet->GetComponent<engine::Rigidbody>()) body->set_velocity(direction * kBulletSpeed);
  engine::Destroy(bullet, kBulletLifetime);
}

ENGINE_REGISTER_COMPONENT(RotateWithDrag)

}  // namespace zirtane
