/*
 * Lets a UFO's beam pick up an object and carry it to a reserved spot, and moves animals about
 * until then. Entering the beam reserves a spot and starts LiftAndFly, which lifts the object to
 * the UFO and then flies it to the spot; leaving the beam during the lift sends it back through
 * ReturnToPlace. isBeingCollected covers both the flight and the animated return: it keeps new
 * contacts out and ends the movement loops. reachedGetSpot marks the point after which leaving the
 * beam no longer cancels, and a reservedSpotIndex of 0 or more means a spot is held.
 */
#include "games/jam/yorvane/collect_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "games/jam/yorvane/ufo_game_manager.h"
#include "games/jam/yorvane/ufo_player_controller.h"
#include "games/jam/yorvane/yorvane_text.h"

namespace yorvane {

using engine::Ease;
using engine::Transform;
using engine::Quaternion;
using engine::Ref;
using engine::Time;
using engine::Vector3;
namespace Mathf = engine::Mathf;
namespace Tweens = engine::Tweens;

namespace {
const char* PatternName(CollectObject::AnimalMovementType t) {
  switch (t) {
    case CollectObject::AnimalMovementType::RandomWalk: return "RandomWalk";
    case CollectObject::AnimalMovementType::CircleAround: return "CircleAround";
    case CollectObject::AnimalMovementType::RandomJump: return "RandomJump";
    case CollectObject::AnimalMovementType::MixedBehavior: return "MixedBehavior";
  }
  return "?";
}
}  // namespace

void CollectObject::Debug(const std::string& text) const {
  if (debugMode) engine::Log::Info(text);
}

void CollectObject::Start() {
  // These values are what every return restores, so they are read before any animal movement can
  // change them.
  originalScale = transform().localScale();
  originalPosition = transform().position();
  originalRotation = transform().rotation();
  if (isAnimal && enableAnimalMovement) StartAnimalMovement();
}

void CollectObject::Update() {
  if (!isAnimal || !enableAnimalMovement || isBeingCollected) return;
  if (animalMovementType != AnimalMovementType::RandomJump) return;
  // RandomJump sets the time of the first hop; afterwards this keeps the rhythm.
  if (Time::time() >= nextJumpTime) {
    Hop();
    nextJumpTime = Time::time() + jumpInterval;
  }
}

void CollectObject::OnDestroy() {
  // The callback in ReturnToPlace captures this object directly, so its tweens must not outlive
  // it. A spot still held is given back as well.
  Tweens::Kill(&transform());
  if (reservedSpotIndex >= 0)
    if (auto* manager = engine::FindObjectOfType<UFOGameManager>()) manager->ReleaseSpot(reservedSpotIndex);
  StopAllRoutines();
}

// ---- Beam contact -------------------------------------------------------------------------------------------------

UFOPlayerController* CollectObject::FindUfo(engine::Collider& other, bool onContact) const {
  // The UFO may sit on the collider's own object or on its parent. Failing both, the collider is
  // compared with the UFO's LightCollider.
  if (auto* ufo = other.gameObject().GetComponent<UFOPlayerController>()) return ufo;
  if (Transform* parent = other.transform().parent())
    if (auto* ufo = parent->gameObject().GetComponent<UFOPlayerController>()) return ufo;
  // A first contact has to search every UFO, while an exit matters only for the one already
  // stored.
  if (onContact) {
    for (UFOPlayerController* ufo : engine::FindObjectsOfType<UFOPlayerController>())
      if (ufo->LightCollider.get() == &other) return ufo;
    return nullptr;
  }
  if (currentUfoController && currentUfoController->LightCollider.get() == &other) return currentUfoController.get();
  return nullptr;
}

void CollectObject::OnTriggerEnter(engine::Collider& other) {
  const std::string& me = gameObject().name();
  Debug(me + ": トリガーに入りました: " + other.gameObject().name());
  // Refused contacts do not renew the time. With a cooldown of 0.5 s, a contact at 10.0 counts,
  // one at 10.3 is refused and one at 10.6 counts again. The stamp is set before the UFO is looked
  // for, so a contact with something else starts the cooldown too.
  if (Time::time() - lastTriggerTime < triggerCooldown) {
    Debug(me + ": トリガーコールダウン中です");
    return;
  }
  lastTriggerTime = Time::time();
  if (isBeingCollected) {
    Debug(me + ": すでに収集処理中です");
    return;
  }
  UFOPlayerController* ufo = FindUfo(other, true);
  if (!ufo) {
    Debug(me + ": UFOPlayerControllerが見つかりませんでした: " + other.gameObject().name());
    return;
  }
  Debug(me + ": UFOPlayerControllerと接触しました");
  // Must be true before the routine starts, because the lift gives up as soon as it finds this
  // false.
  isInsideCollider = true;
  currentUfoController = ufo;
  auto* manager = engine::FindObjectOfType<UFOGameManager>();
  if (!manager) {
    engine::Log::Error("UFOGameManagerが見つかりません");
    return;
  }
  bool available = false;
  // The spot's index comes back in reservedSpotIndex; the log adds 1 so that spots count from 1.
  const Vector3 slot = manager->ReserveSpot(this, itemType, reservedSpotIndex, available);
  if (available) {
    Debug(Fill("{0}: スポット {1} を予約しました", {me, std::to_string(reservedSpotIndex + 1)}));
    isBeingCollected = true;
    collectRoutine = StartRoutine(LiftAndFly(ufo, manager, slot, reservedSpotIndex));
  } else {
    Debug(me + ": 利用可能なスポットがありません");
    // With no spot free, the object shrinks to 0.8 of its size and back, 0.2 s each way, and stays
    // where it is.
    Tweens::Scale(transform(), originalScale * 0.8f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
    manager->OnObjectReturned(this);
  }
}

void CollectObject::OnTriggerExit(engine::Collider& other) {
  UFOPlayerController* ufo = FindUfo(other, false);
  // Leaving some other collider, or a UFO other than the stored one, changes nothing.
  if (!ufo || ufo != currentUfoController.get()) return;
  Debug(gameObject().name() + ": UFOPlayerControllerから離れました");
  isInsideCollider = false;
  if (collectRoutine.IsRunning() && !reachedGetSpot) {
    // The flight is stopped before the return begins, so that only one of them moves the object.
    StopRoutine(collectRoutine);
    collectRoutine = {};
    if (auto* manager = engine::FindObjectOfType<UFOGameManager>())
      ReturnToPlace(manager);
    else
      ResetAtOnce();
  }
  currentUfoController.reset();
}

// ---- Lift and flight ----------------------------------------------------------------------------------------------

engine::Routine CollectObject::LiftAndFly(Ref<UFOPlayerController> ufo, Ref<UFOGameManager> manager, Vector3 slot,
                                          std::int32_t slotIndex) {
  Debug(gameObject().name() + ": 収集シーケンスを開始します");
  // The animal's own routines write the same position and would pull against the lift.
  if (isAnimal) StopAnimalMovement();
  const Vector3 start = transform().position();
  const Quaternion startRotation = transform().rotation();
  // Read once, so the path keeps aiming at this point even if the UFO moves on during the lift.
  const Vector3 pickUp = ufo->GetSpot ? ufo->GetSpot->position() : ufo->transform().position();
  float elapsed = 0;

  // A collectTime of zero skips the lift and goes straight on to the flight.
  while (elapsed < collectTime) {
    if (!isInsideCollider || !ufo) {
      Debug(gameObject().name() + ": コライダーから出たため、収集を中断します");
      collectRoutine = {};
      ReturnToPlace(manager.get());
      co_return;
    }
    elapsed += Time::deltaTime();
    // The clamp makes an overlong last frame end exactly at the pick-up point: 1.02 s of a 1 s
    // lift gives 1, not 1.02.
    const float t = Mathf::Clamp(elapsed / collectTime, 0.f, 1.f);
    transform().set_position(start + (pickUp - start) * t);
    // Shrinks evenly towards minimumScale: with 0.2, the object is at 0.6 of its size halfway up.
    transform().set_localScale(originalScale + (originalScale * minimumScale - originalScale) * t);
    if (rotateWhileMoving) transform().Rotate(Vector3::up(), rotationSpeed * Time::deltaTime(), engine::Space::Self);
    co_await engine::NextFrame();
  }

  reachedGetSpot = true;
  Debug(gameObject().name() + ": GetSpotに到達しました。収集成功として処理を継続します");
  elapsed = 0;
  const Quaternion finalRotation = useFixedRotation ? Quaternion::Euler(spotRotation) : originalRotation;
  while (elapsed < riseTime) {
    // From here only the loss of the UFO breaks the flight off; isInsideCollider is no longer
    // asked.
    if (!ufo) {
      collectRoutine = {};
      ReturnToPlace(manager.get());
      co_return;
    }
    elapsed += Time::deltaTime();
    const float u = elapsed / riseTime;
    const float f = Mathf::Clamp(u, 0.f, 1.f);
    // A straight line plus a sine arch that is zero at both ends. With an arcHeight of 2, the
    // extra height is about 1.41 after a quarter of the time and 2 at the middle.
    transform().set_position(pickUp + (slot - pickUp) * f + Vector3::up() * (arcHeight * std::sin(Mathf::PI * u)));
    if (useFixedRotation)
      transform().set_rotation(Quaternion::Slerp(startRotation, finalRotation, std::min(u, 1.f)));
    else if (rotateWhileMoving)
      transform().Rotate(Vector3::up(), rotationSpeed * Time::deltaTime(), engine::Space::Self);
    co_await engine::NextFrame();
  }

  // The last frame can run past the end, where the sine is slightly below zero, so the exact place
  // is set here.
  transform().set_position(slot);
  if (useFixedRotation) transform().set_rotation(finalRotation);
  // The size grows back over 0.3 s while the object already counts as placed.
  Tweens::Scale(transform(), originalScale, 0.3f);
  // reservedSpotIndex is not cleared by this routine, so OnDestroy can still release the spot of a
  // placed object.
  if (manager) manager->OnObjectPlaced(this, slotIndex, slot);
  isBeingCollected = false;
  reachedGetSpot = false;
  collectRoutine = {};
  Debug(gameObject().name() + ": 収集シーケンスが完了しました");
}

void CollectObject::ReturnToPlace(UFOGameManager* manager) {
  Debug(gameObject().name() + ": 元の位置に戻ります");
  // Setting -1 after the cancel keeps OnDestroy from releasing a spot this object no longer holds.
  if (reservedSpotIndex >= 0) {
    if (manager) manager->CancelReservation(reservedSpotIndex);
    reservedSpotIndex = -1;
  }
  engine::Transform& t = transform();
  // Older tweens on this transform would compete with the return for position and size.
  Tweens::Kill(&t);
  // Up and slightly larger, then home. With the spin this takes 0.8 + 0.5 = 1.3 s, without it 0.3
  // + 0.5 = 0.8 s.
  engine::Sequence s = Tweens::NewSequence();
  s.SetTarget(&t);
  s.Append(Tweens::Move(t, t.position() + Vector3::up(), 0.3f).SetEase(Ease::OutQuad));
  s.Join(Tweens::Scale(t, t.localScale() * 1.2f, 0.3f).SetEase(Ease::OutQuad));
  if (rotateWhileMoving)
    s.Join(Tweens::LocalRotate(t, Vector3(0, 360, 0), 0.8f, engine::RotateMode::LocalAxisAdd).SetEase(Ease::Linear));
  // Append places the second group after the longest member of the first (the 0.8 s spin).
  s.Append(Tweens::Move(t, originalPosition, 0.5f).SetEase(Ease::InOutQuad));
  s.Join(Tweens::Scale(t, originalScale, 0.5f).SetEase(Ease::InOutQuad));
  if (useFixedRotation) s.Join(Tweens::Rotate(t, originalRotation, 0.5f).SetEase(Ease::InOutQuad));
  // The manager may be gone by the time the sequence ends, so it is held as a Ref and tested
  // before the report.
  Ref<UFOGameManager> keep(manager);
  s.OnComplete([this, keep] {
    engine::Transform& tr = transform();
    tr.set_position(originalPosition);
    tr.set_localScale(originalScale);
    tr.set_rotation(originalRotation);
    const float y = originalPosition.y;
    // Two shrinking bounces, 0.3 and then 0.15 high, over 0.4 s in all.
    engine::Sequence bounce = Tweens::NewSequence();
    bounce.SetTarget(&tr);
    bounce.Append(Tweens::MoveY(tr, y + 0.3f, 0.15f).SetEase(Ease::OutQuad));
    bounce.Append(Tweens::MoveY(tr, y, 0.1f).SetEase(Ease::InQuad));
    bounce.Append(Tweens::MoveY(tr, y + 0.15f, 0.1f).SetEase(Ease::OutQuad));
    bounce.Append(Tweens::MoveY(tr, y, 0.05f).SetEase(Ease::InQuad));
    // Cleared only now, so contacts during the way back are ignored. It has to precede
    // StartAnimalMovement, whose loops end at once while this is true.
    isBeingCollected = false;
    reachedGetSpot = false;
    if (keep) keep->OnObjectReturned(this);
    if (isAnimal && enableAnimalMovement) StartAnimalMovement();
  });
}

// The return without animation, for when no manager is found; it also clears isBeingCollected
// before movement restarts.
void CollectObject::ResetAtOnce() {
  Tweens::Kill(&transform());
  transform().set_position(originalPosition);
  transform().set_localScale(originalScale);
  transform().set_rotation(originalRotation);
  isBeingCollected = false;
  if (isAnimal && enableAnimalMovement) StartAnimalMovement();
}

// ---- Animal movement ----------------------------------------------------------------------------------------------

void CollectObject::StartAnimalMovement() {
  // Stops what is running first, so two patterns never steer the animal at the same time.
  StopAnimalMovement();
  movementRoutine = StartRoutine(PatternRoutine(animalMovementType));
}

void CollectObject::StopAnimalMovement() {
  if (movementRoutine.IsRunning()) StopRoutine(movementRoutine);
  // The pattern started by MixedBehavior is a routine of its own and has to be stopped separately.
  if (mixedChild.IsRunning()) StopRoutine(mixedChild);
  movementRoutine = {};
  mixedChild = {};
  // RandomWalk reads this when it starts; false makes it begin with a fresh target.
  isMoving = false;
}

engine::Routine CollectObject::PatternRoutine(AnimalMovementType pattern) {
  switch (pattern) {
    case AnimalMovementType::RandomWalk: return RandomWalk();
    case AnimalMovementType::CircleAround: return CircleAround();
    case AnimalMovementType::RandomJump: return RandomJump();
    case AnimalMovementType::MixedBehavior: return MixedBehavior();
  }
  // Reached only by a value outside the enum, which then walks.
  return RandomWalk();
}

engine::Routine CollectObject::RandomWalk() {
  while (!isBeingCollected) {
    const float stretch = engine::Random::Range(minStateChangeTime, maxStateChangeTime);
    if (!isMoving) {
      const engine::Vector2 p = engine::Random::insideUnitCircle();
      // Targets lie around the original place, not the current one, so walks do not drift away.
      // With the origin at (5, 0, 5), a radius of 3 and a draw of (0.6, -0.8), the target is (6.8,
      // 0, 2.6).
      moveTarget = originalPosition + Vector3(p.x * maxMoveRadius, 0, p.y * maxMoveRadius);
      isMoving = true;
      Debug(Fill("{0}: 移動開始 → {1}", {gameObject().name(), moveTarget.ToString()}));
      TurnToward(moveTarget);
      co_await engine::Seconds(0.2f);
    } else {
      isMoving = false;
      Debug(gameObject().name() + ": 停止");
    }
    stateChangeTimer = stretch;
    while (stateChangeTimer > 0 && !isBeingCollected) {
      stateChangeTimer -= Time::deltaTime();
      if (isMoving) {
        TurnToward(moveTarget);
        transform().set_position(
            Vector3::MoveTowards(transform().position(), moveTarget, animalMoveSpeed * Time::deltaTime()));
        // Arriving early leads straight to a new target in the next round; a rest follows only
        // when the time runs out while still walking.
        if (Vector3::Distance(transform().position(), moveTarget) < 0.1f) {
          isMoving = false;
          break;
        }
      }
      co_await engine::NextFrame();
    }
  }
}

engine::Routine CollectObject::CircleAround() {
  const float radius = maxMoveRadius * 0.5f;
  float angle = 0;
  Vector3 last = transform().position();
  while (!isBeingCollected) {
    const Vector3 point = originalPosition + Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
    if (Vector3::Distance(point, last) > 0.01f) TurnToward(transform().position() + (point - last));
    // The point runs along the circle by itself and the animal follows at its own speed, so a slow
    // animal cuts inside the circle.
    transform().set_position(Vector3::MoveTowards(transform().position(), point, animalMoveSpeed * Time::deltaTime()));
    last = transform().position();
    // One fifth of the turning speed: at 90 degrees per second the point advances 18, a full
    // circle in 20 s.
    angle += animalRotationSpeed * 0.2f * Mathf::Deg2Rad * Time::deltaTime();
    if (angle >= 2 * Mathf::PI) angle = 0;
    co_await engine::NextFrame();
  }
}

engine::Routine CollectObject::RandomJump() {
  // The random first wait keeps animals that start together from hopping in step. The loop below
  // only keeps the routine alive; the hops come from Update.
  nextJumpTime = Time::time() + engine::Random::Range(0.5f, jumpInterval);
  while (!isBeingCollected) co_await engine::Seconds(0.1f);
}

engine::Routine CollectObject::MixedBehavior() {
  while (!isBeingCollected) {
    // The number is cast to the enum, so reordering the enum changes which patterns can be drawn.
    const auto pick = static_cast<AnimalMovementType>(engine::Random::Range(0, 3));
    // Patterns last twice as long as single walk stretches: limits of 1 and 3 s give 2 to 6 s.
    const float stretch = engine::Random::Range(2 * minStateChangeTime, 2 * maxStateChangeTime);
    Debug(Fill("{0}: 行動変更 → {1} ({2}秒)", {gameObject().name(), PatternName(pick), Num(stretch)}));
    // The handle is kept in a member so that StopAnimalMovement can end the pattern in the middle
    // of a stretch.
    mixedChild = StartRoutine(PatternRoutine(pick));
    float left = stretch;
    while (left > 0 && !isBeingCollected) {
      left -= Time::deltaTime();
      co_await engine::NextFrame();
    }
    if (mixedChild.IsRunning()) StopRoutine(mixedChild);
    mixedChild = {};
    co_await engine::Seconds(0.5f);
  }
}

void CollectObject::Hop() {
  const engine::Vector2 p = engine::Random::insideUnitCircle();
  // A hop reaches at most 0.3 of maxMoveRadius, measured from where the animal stands now.
  const float r = maxMoveRadius * 0.3f;
  const Vector3 here = transform().position();
  const Vector3 target = here + Vector3(p.x * r, 0, p.y * r);
  // With x first, yaw 0 faces +z and 90 faces +x.
  const float yaw = std::atan2(target.x - here.x, target.z - here.z) * Mathf::Rad2Deg;
  // A very short hop keeps the old heading.
  if (Vector3::Distance(target, here) > 0.1f) transform().set_rotation(Quaternion::Euler(0, yaw, 0));
  Debug(Fill("{0}: ジャンプ → {1}, 角度: {2}°", {gameObject().name(), target.ToString(), Num(yaw)}));
  Tweens::Jump(transform(), target, jumpHeight, 1, 0.5f).SetEase(Ease::OutQuad);
}

void CollectObject::TurnToward(Vector3 point) {
  const Vector3 here = transform().position();
  const float dx = point.x - here.x, dz = point.z - here.z;
  // A point almost underfoot gives no usable direction, so the heading stays.
  if (std::sqrt(dx * dx + dz * dz) <= 0.01f) return;
  const float target = std::atan2(dx, dz) * Mathf::Rad2Deg;
  const float current = transform().eulerAngles().y;
  // The shorter way round, with its sign: from 350 to 10 degrees is 20, not -340.
  const float difference = Mathf::DeltaAngle(current, target);
  // At 180 degrees per second and a 0.02 s frame, one call turns 3.6 degrees, or 7.2 when the
  // target lies more than 90 away.
  float step = animalRotationSpeed * Time::deltaTime();
  if (std::abs(difference) > 90) step *= 2;
  if (std::abs(difference) > 10)
    Debug(Fill("{0}: 方向転換 - 現在角度:{1}°→目標角度:{2}°(差:{3}°)",
               {gameObject().name(), Num(current), Num(target), Num(difference)}));
  // Within one step the target is taken directly, so the heading does not swing past it.
  const float yaw = std::abs(difference) <= step ? target : Mathf::MoveTowardsAngle(current, target, step);
  transform().set_rotation(Quaternion::Euler(0, yaw, 0));
}

ENGINE_REGISTER_COMPONENT(CollectObject)

}  // namespace yorvane
