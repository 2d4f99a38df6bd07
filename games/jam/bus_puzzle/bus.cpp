/*
 * Plays out the bus stage as chains set off by trigger enters, with delays in routines and motion
 * in tweens. A stop swaps waiting passengers for riders on the bus by switching objects on and
 * off, and the goal later reads those active flags to decide whether the stage clears. The bus's
 * hasCollided and hasCleared flags join the obstacle and goal handlers: whichever is set first
 * blocks the other end. Obstacles loop on their own through tween, rest and next tween until a bus
 * touches them.
 */
#include "games/jam/bus_puzzle/bus.h"

#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "kit/pre_broken_swap.h"

namespace bus_puzzle {

using engine::Vector3;

namespace {
// Must stay above kPlayPriority, so that ShowCloseUp ranks the close-up higher whatever priorities
// the two cameras had before.
constexpr int kCloseUpPriority = 11;
constexpr int kPlayPriority = 10;

Bus* BusOf(engine::Collider& other) { return other.gameObject().GetComponent<Bus>(); }
}  // namespace

void PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

void ShowCloseUp(const engine::Ref<engine::VirtualCamera>& closeUp, const engine::Ref<engine::VirtualCamera>& play) {
  if (closeUp) closeUp->Priority = kCloseUpPriority;
  if (play) play->Priority = kPlayPriority;
}

bool Bus::AllPassengersActive() const {
  // An empty entry counts as a rider not aboard, so the goal refuses the bus while the list holds
  // one.
  for (const engine::Ref<engine::GameObject>& rider : passengersInsideBus)
    if (!rider || !rider->activeSelf()) return false;
  return true;
}

void Bus::ArriveAtBusStop(BusStop& stop) { stop.OnBusArrived(*this); }

void Bus::OnTriggerEnter(engine::Collider& other) {
  if (hasCollided || hasCleared || !other.gameObject().CompareTag(kObstacleTag)) return;
  CrashInto();
}

void Bus::CrashInto() {
  PlayOnce(audioSource, Crash);
  ShowCloseUp(clearCamera, mainCamera);
  // The pre-broken swap without a push: the wreck's pieces just stand where the bus was.
  if (carBody) kit::PreBrokenSwap::Hide(*carBody);
  if (carBody2) kit::PreBrokenSwap::Hide(*carBody2);
  if (fractureObject) kit::PreBrokenSwap::ShowPrepared(*fractureObject, false);
  for (const engine::Ref<engine::GameObject>& rider : passengersInsideBus) {
    // Riders that have not boarded are still inactive; skipping them keeps their ragdolls from
    // appearing in the wreck.
    if (!rider || !rider->activeInHierarchy()) continue;
    if (BusPassenger* passenger = rider->GetComponent<BusPassenger>()) passenger->TurnIntoRagdoll();
  }
  hasCollided = true;
  StartRoutine(ShowGameOver());
}

engine::Routine Bus::ShowGameOver() {
  co_await engine::Seconds(kGameOverDelaySeconds);
  if (gameOverUI) gameOverUI->SetActive(true);
  if (gameOverEffect) gameOverEffect->SetActive(true);
}

void BusPassenger::TurnIntoRagdoll() {
  gameObject().SetActive(false);
  if (ragdollObject) ragdollObject->SetActive(true);
}

void Passenger::StartBoardingProcess() { StartRoutine(Board()); }

// The rider becomes active only after the 0.2 s wait, so a bus reaching the goal sooner is still
// refused.
engine::Routine Passenger::Board() {
  co_await engine::Seconds(kBoardingSeconds);
  if (passengerInsideBus) {
    engine::Log::Info(kActivatingText + passengerInsideBus->name());
    passengerInsideBus->SetActive(true);
  }
  gameObject().SetActive(false);
}

void BusStop::OnTriggerEnter(engine::Collider& other) {
  if (Bus* arrived = BusOf(other)) OnBusArrived(*arrived);
}

void BusStop::OnBusArrived(Bus& arrived) {
  for (const engine::Ref<Passenger>& passenger : waitingPassengers) {
    if (!passenger) continue;
    engine::Log::Info(kBoardingText + passenger->gameObject().name());
    passenger->StartBoardingProcess();
  }
  AnimateBus(arrived);
  PlayOnce(audioSource, busArrivalClip1);
}

void BusStop::AnimateBus(Bus& arrived) {
  engine::Transform& body = arrived.transform();
  const Vector3 scale = body.localScale();
  // Four equal legs: at 0.3 s and a multiplier of 1.2, a bus of scale 1 goes 1.2, 1, 1.2, 1 in
  // 0.075 s each.
  const float quarter = animationDuration / 4;
  engine::Sequence bounce = engine::Tweens::NewSequence();
  bounce.Append(engine::Tweens::Scale(body, scale * scaleMultiplier, quarter).SetEase(engine::Ease::OutBack))
      .Append(engine::Tweens::Scale(body, scale, quarter).SetEase(engine::Ease::InBack))
      .Append(engine::Tweens::Scale(body, scale * scaleMultiplier, quarter).SetEase(engine::Ease::OutBack))
      .Append(engine::Tweens::Scale(body, scale, quarter).SetEase(engine::Ease::InBack));
  // The tweens run on the bus, not the stop, so the callback checks that the stop still exists.
  const engine::Ref<BusStop> self(this);
  bounce.OnComplete([self] {
    if (!self) return;
    PlayOnce(self->audioSource, self->busArrivalClip2);
    self->FadeOutAndDisable();
  });
}

void BusStop::FadeOutAndDisable() { gameObject().SetActive(false); }

void Goal::OnTriggerEnter(engine::Collider& other) {
  Bus* bus = BusOf(other);
  if (!bus || bus->hasCollided || bus->hasCleared) return;
  if (!bus->AllPassengersActive()) {
    engine::Log::Info(kNotAllAboardText);
    // Neither flag is set here, so the bus can fetch its riders and enter again.
    return;
  }
  engine::Log::Info(kClearText);
  // Set before the delayed screen, so an obstacle touched during the wait no longer wrecks the
  // bus.
  bus->hasCleared = true;
  StartRoutine(ShowClear());
}

engine::Routine Goal::ShowClear() {
  ShowCloseUp(clearCamera, mainCamera);
  co_await engine::Seconds(kClearDelaySeconds);
  if (clearUI) clearUI->SetActive(true);
}

void Obstacle::Start() { MoveToNextWaypoint(); }

void Obstacle::MoveToNextWaypoint() {
  if (waypoints.empty() || !isMoving) return;
  const engine::Ref<engine::Transform> waypoint = waypoints[currentWaypointIndex % waypoints.size()];
  // Only a finished tween schedules the next leg, so an empty waypoint ends the loop here.
  if (!waypoint) return;
  const Vector3 away = transform().position() - waypoint->position();
  // An obstacle already on its waypoint gives a zero vector, which has no direction to face, so it
  // keeps its rotation.
  if (away.sqrMagnitude() > 0) transform().set_rotation(engine::Quaternion::LookRotation(away));
  const engine::Ref<Obstacle> self(this);
  engine::Tweens::Move(transform(), waypoint->position(), moveDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (!self || !self->isMoving) return;
        self->currentWaypointIndex = (self->currentWaypointIndex + 1) % static_cast<int>(self->waypoints.size());
        self->StartRoutine(self->DelayedMove());
      });
}

engine::Routine Obstacle::DelayedMove() {
  co_await engine::Seconds(kRestSeconds);
  MoveToNextWaypoint();
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kBusTag)) return;
  // Both steps are needed: Kill ends a leg under way, while the flag stops a DelayedMove that is
  // still resting from starting another.
  isMoving = false;
  engine::Tweens::Kill(&transform());
}

ENGINE_REGISTER_COMPONENT(Bus)
ENGINE_REGISTER_COMPONENT(BusPassenger)
ENGINE_REGISTER_COMPONENT(Passenger)
ENGINE_REGISTER_COMPONENT(BusStop)
ENGINE_REGISTER_COMPONENT(Goal)
ENGINE_REGISTER_COMPONENT(Obstacle)

}  // namespace bus_puzzle
