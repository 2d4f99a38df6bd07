/*
 * Judges what rests on the plate from trigger callbacks. Entry stamps the time and sets a flag,
 * and later stay reports compare the elapsed time with kStayTime before anything is decided. The
 * verdict then hands over to routines that re-rank the cameras, wait and show the result. The base
 * class holds the shared timing, the dish swap and the endings, while the two dishes supply the
 * opening priorities and decide which objects count.
 */
#include "games/action/burger/goal_dish.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"

namespace burger {

using engine::Ease;
namespace tw = engine::Tweens;

void GoalDishBase::Start() {
  // A level never inherits a frozen clock from the scene before.
  engine::Time::set_timeScale(1);
  StartRoutine(Opening());
}

void GoalDishBase::SetPriority(const engine::Ref<engine::VirtualCamera>& camera, int priority) {
  if (camera) camera->Priority = priority;
}

engine::Routine GoalDishBase::Opening() {
  co_await engine::Seconds(1.5f);
  OpeningPriorities();
  co_await engine::Seconds(0.5f);
  // The patty appears 1.5 + 0.5 = 2 s into the routine, half a second after the camera change.
  if (pattyObject) pattyObject->SetActive(true);
}

// An entry at 10.0 counts from 12.0 on. The flag is needed because the old time stays in place
// after a wait is cancelled.
bool GoalDishBase::Stayed(bool flag, float since) { return flag && engine::Time::time() - since >= kStayTime; }

bool GoalDishBase::Is(const engine::Collider& c, const engine::Ref<engine::GameObject>& g) {
  // Compares object identity, not names; an unset reference matches nothing, so slots may be left
  // empty.
  return g && &c.gameObject() == g.get();
}

// The wrong objects share this one time and flag, so another one entering restarts the wait.
void GoalDishBase::EnterFail() {
  failContactTime = engine::Time::time();
  isFailTriggered = true;
}

void GoalDishBase::SwitchDish() {
  if (objectBefore) objectBefore->SetActive(false);
  if (pattyObject) pattyObject->SetActive(false);
  if (!objectAfter) return;
  engine::Transform& burger = objectAfter->transform();
  objectAfter->SetActive(true);
  burger.set_localScale(engine::Vector3::zero());
  // The pop takes 0.5 + 0.25 + 0.25 = 1 s; Clear, which the callers start right after, shows its
  // UI at 0.5 s, about halfway through.
  tw::NewSequence()
      .Append(tw::Scale(burger, 2.f, 0.5f).SetEase(Ease::OutBack))
      .Append(tw::Scale(burger, 1.1f, 0.25f).SetEase(Ease::InOutQuad))
      .Append(tw::Scale(burger, 1.85f, 0.25f).SetEase(Ease::InOutQuad));
}

engine::Routine GoalDishBase::Clear() {
  if (startFukidashi) startFukidashi->SetActive(false);
  SetPriority(startCamera, 9);
  SetPriority(clearCamera, 11);
  SetPriority(mainCamera, 0);
  co_await engine::Seconds(0.5f);
  if (clearUI) clearUI->SetActive(true);
}

void GoalDishBase::StartGameOver() {
  if (gameOverStarted_) return;
  gameOverStarted_ = true;
  StartRoutine(GameOver());
}

engine::Routine GoalDishBase::GameOver() {
  SetPriority(startCamera, 9);
  SetPriority(clearCamera, 11);
  SetPriority(mainCamera, 0);
  co_await engine::Seconds(0.5f);
  if (wrongCross) wrongCross->SetActive(true);
  if (gameOverUI) gameOverUI->SetActive(true);
}

void GoalDish::OpeningPriorities() {
  SetPriority(startCamera, 9);
  SetPriority(mainCamera, 11);
  SetPriority(clearCamera, 9);
}

void GoalDish::OnTriggerEnter(engine::Collider& other) {
  if (Is(other, targetObject)) {
    contactTime = engine::Time::time();
    isTriggered = true;
  } else if (Is(other, failObject1) || Is(other, failObject2)) {
    EnterFail();
  }
}

void GoalDish::OnTriggerStay(engine::Collider& other) {
  if (Is(other, targetObject) && Stayed(isTriggered, contactTime)) {
    // Cleared first so that a further stay report cannot finish the dish twice. targetObject needs
    // no null check below, as Is has just matched it.
    isTriggered = false;
    targetObject->SetActive(false);
    SwitchDish();
    StartRoutine(Clear());
  } else if ((Is(other, failObject1) || Is(other, failObject2)) && Stayed(isFailTriggered, failContactTime)) {
    StartGameOver();
  }
}

void GoalDish::OnTriggerExit(engine::Collider& other) {
  if (Is(other, targetObject)) isTriggered = false;
  if (Is(other, failObject1) || Is(other, failObject2)) isFailTriggered = false;
}

void GoalDishSequence::OpeningPriorities() {
  SetPriority(startCamera, 9);
  SetPriority(mainCamera, 10);
  SetPriority(mainCameraTomato, 9);
  SetPriority(clearCamera, 9);
}

// Wrong tomato objects count in both stages, not just while the tomato is awaited.
bool GoalDishSequence::IsWrong(const engine::Collider& c) const {
  return Is(c, failObject1) || Is(c, failObject2) || Is(c, tomatoFailObject1) || Is(c, tomatoFailObject2);
}

void GoalDishSequence::OnTriggerEnter(engine::Collider& other) {
  if (Is(other, waitingForTomato ? tomatoTargetObject : targetObject)) {
    contactTime = engine::Time::time();
    isTriggered = true;
  } else if (IsWrong(other)) {
    EnterFail();
  }
}

void GoalDishSequence::OnTriggerStay(engine::Collider& other) {
  if (!waitingForTomato && Is(other, targetObject)) {
    if (Stayed(isTriggered, contactTime)) BeginTomatoStage();
  } else if (waitingForTomato && Is(other, tomatoTargetObject) && Stayed(isTriggered, contactTime)) {
    isTriggered = false;
    SwitchDish();
    if (tomatoObject) tomatoObject->SetActive(false);
    if (tomatoFukidashi) tomatoFukidashi->SetActive(false);
    StartRoutine(Clear());
  } else if (IsWrong(other) && Stayed(isFailTriggered, failContactTime)) {
    StartGameOver();
  }
}

void GoalDishSequence::OnTriggerExit(engine::Collider& other) {
  if (Is(other, targetObject)) isTriggered = false;
  if (Is(other, failObject1) || Is(other, failObject2)) isFailTriggered = false;
}

// Makes the patty kinematic and changes which object is awaited. Setting waitingForTomato keeps
// later patty stays from starting this again, and the cleared flag means the tomato has to make
// its own entry.
void GoalDishSequence::BeginTomatoStage() {
  if (pattyObject)
    if (auto* body = pattyObject->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  StartRoutine(TomatoCameras());
  isTriggered = false;
  if (startFukidashi) startFukidashi->SetActive(false);
  if (tomatoFukidashi) tomatoFukidashi->SetActive(true);
  if (cutterObject) cutterObject->SetActive(true);
  if (grillObject) grillObject->SetActive(false);
  waitingForTomato = true;
}

// The start camera is ranked at 12 for 1 s, then drops to 8, below the tomato camera's 11. The
// tomato body appears after 1 + 0.5 = 1.5 s.
engine::Routine GoalDishSequence::TomatoCameras() {
  SetPriority(startCamera, 12);
  co_await engine::Seconds(1);
  SetPriority(startCamera, 8);
  SetPriority(clearCamera, 9);
  SetPriority(mainCameraTomato, 11);
  SetPriority(mainCamera, 0);
  co_await engine::Seconds(0.5f);
  if (tomatoObject) tomatoObject->SetActive(true);
}

ENGINE_REGISTER_COMPONENT(GoalDish)
ENGINE_REGISTER_COMPONENT(GoalDishSequence)

}  // namespace burger
