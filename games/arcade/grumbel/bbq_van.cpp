/*
 * Cooks delivered patties one at a time into burgers for the customers. A touch by the player
 * starts a transfer, OnTransferred starts CookPatty when patties came in, and a cooked patty is
 * replaced by a burger that flies to a free spot, after which the customer manager is told.
 * cookedPattyStack is the input and burgerList the output; a spot counts as taken while it has a
 * child. Both lists are pruned of dead references before an item is taken.
 */
#include "games/arcade/grumbel/bbq_van.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "games/arcade/common/streak_pitch.h"
#include "games/arcade/grumbel/customer_manager.h"

namespace grumbel {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
constexpr float kToCookSpot = 0.5f;
constexpr float kToBurgerSpot = 0.05f;
constexpr float kBurgerGrow = 0.2f;
}  // namespace

void BBQVan::Start() {
  playerController = FindPlayer<BBQPlayerController>("BBQPlayerController");
}

void BBQVan::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) StartRoutine(TransferCookedPattyFromPlayer());
}

engine::Routine BBQVan::TransferCookedPattyFromPlayer() { co_await TransferFromPlayer(playerController); }

void BBQVan::OnTransferred(arcade::CarryStackPlayer&, int moved) {
  if (moved > 0) StartRoutine(CookPatty());
}

void BBQVan::PlaySetSound() {
  arcade::StreakPitch::StationSet(1.f).Play(audioSource.get(), pattySetSound.get(), lastSetTime, pitch, setStreak);
}

bool BBQVan::HasEmptyBurgerSpot() const {
  for (const Ref<Transform>& spot : burgerSpots)
    if (spot && spot->childCount() == 0) return true;
  return false;
}

bool BBQVan::HasBurger() {
  arcade::PruneDead(burgerList);
  return !burgerList.empty();
}

GameObject* BBQVan::GetBurger() {
  arcade::PruneDead(burgerList);
  if (burgerList.empty()) return nullptr;
  // Hands out the oldest burger; taking it off the list does not free its spot, which stays taken
  // while the burger is its child.
  GameObject* burger = burgerList.front().get();
  burgerList.erase(burgerList.begin());
  return burger;
}

engine::Routine BBQVan::CookPatty() {
  arcade::PruneDead(cookedPattyStack);
  // One run at a time: patties that arrive during it are taken by the loop below.
  if (isCooking || cookedPattyStack.empty()) co_return;
  if (!cookSpot) {
    engine::Log::Warning(name() + ": cookSpot is not set; the van cannot cook");
    co_return;
  }
  isCooking = true;
  while (HasEmptyBurgerSpot()) {
    arcade::PruneDead(cookedPattyStack);
    if (!cookedPattyStack.empty() && cookSpot) {
      Ref<GameObject> patty = cookedPattyStack.back();
      cookedPattyStack.pop_back();
      patty->transform().SetParent(cookSpot.get(), true);
      Tweens::Move(patty->transform(), cookSpot->position(), kToCookSpot);
      if (cookIndicator) cookIndicator->SetActive(true);
      // The wait starts together with the 0.5 s move, so the flight is part of cookTime.
      co_await UpdateCookProgressBar(cookTime);
      ConvertToBurgerAndMoveToSpot(patty.get());
    }
    // Yields on every pass; without it an empty stack with a free spot would loop for ever within
    // one frame.
    co_await engine::NextFrame();
  }
  isCooking = false;
}

engine::Routine BBQVan::UpdateCookProgressBar(float duration) {
  if (cookProgressBar) cookProgressBar->SetFillAmount(0);
  float t = 0;
  // A duration of 0 skips the loop and fills the bar at once; with 2 s, the bar stands at 0.25
  // after 0.5 s.
  while (t < duration) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    if (cookProgressBar) cookProgressBar->SetFillAmount(engine::Mathf::Clamp01(duration > 0 ? t / duration : 1.f));
  }
  if (cookProgressBar) cookProgressBar->SetFillAmount(1);
  if (cookIndicator) cookIndicator->SetActive(false);
}

void BBQVan::ConvertToBurgerAndMoveToSpot(GameObject* patty) {
  Ref<GameObject> pattyRef(patty);
  if (!burgerPrefab || !cookSpot) {
    engine::Log::Warning(name() + ": burgerPrefab or cookSpot is not set; no burger is made");
    return;
  }
  GameObject* burger = engine::Instantiate(*burgerPrefab, cookSpot->position(), engine::Quaternion::identity());
  if (!burger) return;
  burger->transform().set_localScale(Vector3::zero());
  burgerList.push_back(burger);
  Transform* free = nullptr;
  for (const Ref<Transform>& spot : burgerSpots)
    if (spot && spot->childCount() == 0) {
      free = spot.get();
      break;
    }
  // Taken from the prefab, as the copy is already at zero.
  const Vector3 fullScale = burgerPrefab->transform().localScale();
  Ref<BBQVan> self(this);
  Ref<GameObject> burgerRef(burger);
  // Can run after the move, so it holds Refs and tests whether burger, patty and van still exist.
  auto finish = [self, burgerRef, pattyRef, fullScale] {
    if (burgerRef) Tweens::Scale(burgerRef->transform(), fullScale, kBurgerGrow);
    if (pattyRef) pattyRef->SetActive(false);
    if (self && self->customerManager) self->customerManager->TryStartPurchase();
  };
  if (!free) {
    // Only this run fills the spots and it checked for a free one, so this is a spot removed meanwhile.
    finish();
    return;
  }
  // Parented before the move, so CookPatty sees the spot as taken straight away.
  burger->transform().SetParent(free, true);
  Tweens::Move(burger->transform(), free->position(), kToBurgerSpot).OnComplete(finish);
}

ENGINE_REGISTER_COMPONENT(BBQVan)

}  // namespace grumbel
