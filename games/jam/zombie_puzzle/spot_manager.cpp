/*
 * Turns a flick on an object into a slide from its spot to a connected one. Update catches the
 * press and the release and asks the SpotManager for the spot in the flick's direction; MoveToSpot
 * then slides there and either settles or hands over to MoveBack. Occupancy lives in the shared
 * SpotManager: the old spot is freed before the slide, and a spot is taken again on landing or
 * after the way back. currentSpot changes only on a successful landing, so during a slide it is
 * still the spot to return to.
 */
#include "games/jam/zombie_puzzle/spot_manager.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tween/transform_tweens.h"

namespace zombie_puzzle {

using engine::Vector3;

engine::Ref<SpotManager> SpotManager::Instance;

namespace {
constexpr const char* kFlickStartText = "Flick Start on Object: ";
constexpr const char* kFlickEndText = "Flick End: ";
constexpr float kHopBack = 0.4f;
constexpr float kHopUp = 0.3f;
constexpr float kHopSeconds = 0.2f;
constexpr float kDropSeconds = 0.1f;
constexpr float kRestSeconds = 0.1f;
constexpr float kSettleSeconds = 0.1f;
}  // namespace

void SpotManager::Awake() { KeepFirst(Instance, this); }

void SpotManager::UpdateSpotState(const engine::Transform* spot, const engine::GameObject*) { Links(spot); }

void GimickMover::PlayOnce(const engine::Ref<engine::AudioClip>& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

// Without a manager the object stays where it stands. SpotManager's Awake must have run by now for
// the placing to happen.
void GimickMover::Start() {
  mainCamera = engine::Camera::main();
  if (SpotManager* manager = SpotManager::Instance.get())
    currentSpot = manager->PlaceOnStart(transform(), initialSpot.get());
}

void GimickMover::Update() {
  if (!mainCamera) return;
  const Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::RaycastHit hit;
    // The first collider hit must sit on this very object, so of several movers only the one under
    // the pointer starts a flick.
    if (engine::Physics::Raycast(mainCamera->ScreenPointToRay(pointer), hit) && hit.collider &&
        &hit.collider->gameObject() == &gameObject()) {
      isFlicking = true;
      flickStartScreenPosition = pointer;
      engine::Log::Info(kFlickStartText + gameObject().name());
    }
  }
  // The release counts wherever the pointer is. The flick ends here even if it proves too short.
  if (!engine::Input::GetMouseButtonUp(0) || !isFlicking) return;
  isFlicking = false;
  const Vector3 start = flickStartScreenPosition;
  if (engine::Vector2::Distance({pointer.x, pointer.y}, {start.x, start.y}) <= kDragThreshold) return;
  const float near = mainCamera->nearClipPlane;
  // Both points lie on the near plane, so their difference is the drag as a world direction;
  // without y it lies in the ground plane. It is not normalized.
  Vector3 d = mainCamera->ScreenToWorldPoint({pointer.x, pointer.y, near}) -
              mainCamera->ScreenToWorldPoint({start.x, start.y, near});
  d.y = 0;
  SpotManager* manager = SpotManager::Instance.get();
  engine::Transform* target = manager ? manager->GetConnectedSpot(currentSpot.get(), d) : nullptr;
  engine::Log::Info(kFlickEndText + pointer.ToString() + " | Direction: " + d.ToString() +
                    " | Target Spot: " + (target ? target->gameObject().name() : std::string("None")));
  // Occupancy is read before the slide starts. An occupied target still gets the slide, which then
  // ends in MoveBack.
  if (target) StartRoutine(MoveToSpot(target, !manager->IsOccupied(target)));
}

engine::Routine GimickMover::MoveToSpot(engine::Transform* target, bool isSpotFree) {
  const engine::Ref<engine::Transform> to(target);
  isMoving = true;
  // Cleared so that a hit from an earlier slide does not send this one back.
  isCollided = false;
  if (SpotManager* manager = SpotManager::Instance.get()) {
    manager->UpdateSpotState(currentSpot.get(), nullptr);
    manager->SetOccupied(currentSpot.get(), false);
  }
  PlayOnce(slide);
  engine::Tween move = engine::Tweens::Move(transform(), to->position(), kSlideSeconds).SetEase(engine::Ease::InOutQuad);
  co_await engine::Completion(move);
  if (!isSpotFree || isCollided) {
    co_await MoveBack();
  } else {
    currentSpot = to;
    if (SpotManager* manager = SpotManager::Instance.get()) {
      manager->SetOccupied(to.get(), true);
      manager->UpdateSpotState(to.get(), &gameObject());
    }
    PlayOnce(fit);
  }
  isMoving = false;
}

engine::Routine GimickMover::MoveBack() {
  PlayOnce(bump);
  // Without a current spot home is where the object stands, and the hop goes straight up and down.
  const Vector3 home = currentSpot ? currentSpot->position() : transform().position();
  const Vector3 away = transform().position() - home;
  const Vector3 v = away.sqrMagnitude() > 0 ? away.normalized() : Vector3::zero();
  // From (2, 0, 0) with home at the origin, the hop goes to (1.6, 0.3, 0), the drop to (1.6, 0,
  // 0), and the last slide home.
  engine::Tween hop = engine::Tweens::Move(transform(), transform().position() - v * kHopBack + Vector3(0, kHopUp, 0),
                                           kHopSeconds)
                          .SetEase(engine::Ease::OutQuad);
  co_await engine::Completion(hop);
  const Vector3 p = transform().position();
  engine::Tween drop = engine::Tweens::Move(transform(), {p.x, home.y, p.z}, kDropSeconds).SetEase(engine::Ease::InQuad);
  co_await engine::Completion(drop);
  co_await engine::Seconds(kRestSeconds);
  PlayOnce(slide);
  engine::Tween settle = engine::Tweens::Move(transform(), home, kSettleSeconds).SetEase(engine::Ease::InOutQuad);
  co_await engine::Completion(settle);
  // MoveToSpot freed this spot before the slide, so it has to be marked again.
  if (SpotManager* manager = SpotManager::Instance.get()) manager->SetOccupied(currentSpot.get(), true);
}

void GimickMover::OnTriggerEnter(engine::Collider&) {
  // A resting object ignores contact, so one that is run into by a sliding neighbour stays put.
  if (!isMoving) return;
  isCollided = true;
  StartRoutine(MoveBack());
}

ENGINE_REGISTER_COMPONENT(SpotManager)
ENGINE_REGISTER_COMPONENT(GimickMover)

}  // namespace zombie_puzzle
