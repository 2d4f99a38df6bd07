/*
 * Moves a bus from spot to spot by flicks. Update measures the swipe, HandleFlick turns it into a
 * world direction and asks the spot manager for a connected free spot, and MoveToSpot slides there
 * while the model turns and shifts sideways. currentSpot is where the next flick starts from, and
 * the manager's occupancy records must change along with it. Input stays locked until a slide has
 * finished.
 */
#include "games/jam/bus_puzzle/object_mover.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "games/jam/bus_puzzle/bus.h"
#include "games/jam/bus_puzzle/spot_manager_human.h"

namespace bus_puzzle {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kOpeningSeconds = 1;
constexpr int kPlayPriority = 11;
constexpr int kStartPriority = 10;
constexpr float kClearDelaySeconds = 1;
}  // namespace

// The distance itself is taken as seconds, one unit per second, and then clamped, so very short
// and very long moves run at other speeds.
float ObjectMover::MoveSeconds(float distance) { return engine::Mathf::Clamp(distance, kMinMoveSeconds, kMaxMoveSeconds); }

// The larger horizontal component picks the heading, and a tie goes to z. For example (0.6, 0,
// 0.8) gives 90, and (-1, 0, 0) gives 0.
int ObjectMover::DetermineTargetYRotation(Vector3 u) {
  if (std::fabs(u.x) > std::fabs(u.z)) return u.x > 0 ? 180 : 0;
  return u.z > 0 ? 90 : -90;
}

// Angles are first brought into 0 to 359, negative ones included: -90 becomes 270. The target
// matters only when the bus already heads 180: 180 to 180 gives +kLaneOffset, 180 to 90 gives
// -kLaneOffset. A current heading off the quarter turns, such as 45, gives 0.
float ObjectMover::LaneOffset(int current, int target) {
  const int a = ((current + 360) % 360 + 360) % 360;
  const int b = ((target + 360) % 360 + 360) % 360;
  if (a == 180 && b == 180) return kLaneOffset;
  if (a == 0 || a == 90 || a == 180 || a == 270) return -kLaneOffset;
  return 0;
}

int ObjectMover::ReadHeading(const engine::Transform& model) {
  // Rounded because LaneOffset compares exact quarter turns; a reading of 89.99 must count as 90.
  return static_cast<int>(engine::Mathf::Round(model.eulerAngles().y));
}

bool ObjectMover::IsOppositeDirection(Vector3 flick, Vector3 toTarget) {
  return Vector3::Dot(flick.normalized(), toTarget) < 0;
}

void ObjectMover::Start() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  // The spot returned here is the one the first flick leaves from.
  if (SpotManagerHuman* manager = SpotManagerHuman::Instance.get())
    currentSpot = manager->PlaceOnStart(transform(), initialSpot.get());
  if (clearUI) clearUI->SetActive(false);
  StartRoutine(ChangeCamera());
}

engine::Routine ObjectMover::ChangeCamera() {
  co_await engine::Seconds(kOpeningSeconds);
  if (playCamera) playCamera->Priority = kPlayPriority;
  if (startCamera) startCamera->Priority = kStartPriority;
}

void ObjectMover::Update() {
  const Vector3 pointer = engine::Input::mousePosition();
  // A press during a slide is dropped for good: isFlicking stays false, so its release does
  // nothing even if the slide has ended by then.
  if (engine::Input::GetMouseButtonDown(0) && !isMoving && canFlick) {
    flickStartScreenPosition = pointer;
    isFlicking = true;
  }
  if (engine::Input::GetMouseButtonUp(0) && isFlicking) {
    const Vector2 difference(pointer.x - flickStartScreenPosition.x, pointer.y - flickStartScreenPosition.y);
    if (difference.magnitude() > kDragThreshold && canFlick) HandleFlick(difference);
    isFlicking = false;
  }
}

void ObjectMover::HandleFlick(Vector2 screenDifference) {
  SpotManagerHuman* manager = SpotManagerHuman::Instance.get();
  if (!manager) return;
  const Vector2 s = screenDifference.normalized();
  // Mapped through the camera first and flattened after, so the camera must be tilted for swipes to reach up.
  Vector3 d = mainCamera ? mainCamera->transform().right() * s.x + mainCamera->transform().forward() * s.y
                         : Vector3(s.x, 0, s.y);
  d.y = 0;
  d = d.normalized();
  engine::Transform* target = manager->GetConnectedSpot(currentSpot.get(), d);
  if (!target || manager->IsOccupied(target)) return;
  // The raw screen swipe goes along, not the camera-mapped d, because the turn test in MoveToSpot
  // compares it with the direction of travel.
  StartRoutine(MoveToSpot(target, Vector3(s.x, 0, s.y)));
}

engine::Routine ObjectMover::MoveToSpot(engine::Transform* target, Vector3 flick) {
  const engine::Ref<engine::Transform> to(target);
  SpotManagerHuman* manager = SpotManagerHuman::Instance.get();
  canFlick = false;
  isMoving = true;
  if (manager) {
    // The old spot is released before the slide and the new one recorded on arrival, so in between
    // the bus is registered at neither.
    manager->UpdateSpotState(currentSpot.get(), nullptr);
    manager->SetOccupied(currentSpot.get(), false);
  }
  PlayOnce(audioSource, slide);
  const Vector3 end = to->position();
  const Vector3 u = (end - transform().position()).normalized();
  // When the swipe points against the travel the bus keeps its heading and backs up: swipe (0, 0,
  // -1) with travel (0, 0, 1) has a dot product of -1.
  if (!IsOppositeDirection(flick, u)) RotateBusTowards(u);
  if (moveEffect) moveEffect->SetActive(true);
  const float distance = Vector3::Distance(transform().position(), end);
  engine::Tween move = engine::Tweens::Move(transform(), end, MoveSeconds(distance)).SetEase(engine::Ease::InOutQuad);
  co_await engine::Completion(move);
  // currentSpot and the manager are brought up to date before input is unlocked, so the next flick
  // searches from the new spot.
  currentSpot = to;
  if (manager) {
    manager->SetOccupied(to.get(), true);
    manager->UpdateSpotState(to.get(), &gameObject());
  }
  canFlick = true;
  isMoving = false;
}

void ObjectMover::RotateBusTowards(Vector3 direction) {
  if (!busTransform) return;
  const int current = ReadHeading(*busTransform);
  const int target = DetermineTargetYRotation(direction);
  if (current != target)
    engine::Tweens::Rotate(*busTransform, Vector3(-90, static_cast<float>(target), 0), kTurnSeconds)
        .SetEase(engine::Ease::OutSine);
  // Runs even when no turn is needed, since going straight on at 180 has its own offset.
  AdjustBusXPositionBasedOnDirectionChange(current, target);
}

void ObjectMover::AdjustBusXPositionBasedOnDirectionChange(int current, int target) {
  if (!busTransform) return;
  const Vector3 local = busTransform->localPosition();
  // Only the local x changes, over the same time and easing as the turn, so both finish together.
  engine::Tweens::LocalMove(*busTransform, Vector3(LaneOffset(current, target), local.y, local.z), kTurnSeconds)
      .SetEase(engine::Ease::OutSine);
}

engine::Routine ObjectMover::ShowClear() {
  if (SpotManagerHuman* manager = SpotManagerHuman::Instance.get()) manager->PlayClearAnimations();
  co_await engine::Seconds(kClearDelaySeconds);
  if (clearUI) clearUI->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(ObjectMover)

}  // namespace bus_puzzle
