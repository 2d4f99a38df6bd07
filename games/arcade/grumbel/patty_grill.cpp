/*
 * Moves patties through the grill as a chain of routines and tween callbacks: a hand-off starts
 * the placing loop, which starts a cooking routine and a display routine side by side for each
 * patty. Cooking ends in a pop-up tween whose callback sends the cooked patty to the cooked pile,
 * and the end of that move frees the spot. A spot's child count is the only sign that it is taken,
 * so parenting steps must keep their order. The two piles are the state shared between the
 * routines.
 */
#include "games/arcade/grumbel/patty_grill.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "games/arcade/common/streak_pitch.h"

namespace grumbel {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
// After cookTime the pop 0.2, rest 0.3, raise 0.1 and settle 0.2 add up to the 0.8 s for which a
// spot stays taken; changing one of them changes how fast the grill works.
constexpr float kPlaceGap = 0.2f;      // between two spots filled by one pass, and the patty's move onto a spot
constexpr float kPopTime = 0.2f;       // the cooked patty's grow on the spot
constexpr float kRestOnSpot = 0.3f;    // before the cooked patty leaves the spot
constexpr float kRaise = 0.004f;       // the cooked patty's overshoot onto the cooked pile
constexpr float kRaiseTime = 0.1f;
constexpr float kSettleTime = 0.2f;
constexpr const char* kPlayerTag = "Player";
}  // namespace

void PattyGrill::Start() {
  playerController = FindPlayer<BBQPlayerController>("BBQPlayerController");
}

void PattyGrill::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  isInGrillArea = true;
  StartRoutine(TransferPattyFromPlayer());
}

void PattyGrill::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(kPlayerTag)) isInGrillArea = false;
}

engine::Routine PattyGrill::TransferPattyFromPlayer() { co_await TransferFromPlayer(playerController); }

// A new hand-off can start a second placing loop while an earlier one still polls. They share the
// pile without taking a patty twice, because no wait lies between finding a free spot, popping the
// patty and parenting it there.
void PattyGrill::OnTransferred(arcade::CarryStackPlayer&, int) { StartRoutine(PlacePattyOnGrillSpots()); }

void PattyGrill::PlaySetSound() {
  arcade::StreakPitch::StationSet(1.5f).Play(audioSource.get(), pattySetSound.get(), lastSetTime, pitch, setStreak);
}

// The set insert succeeds only for a new key such as "grillEffect#2", which limits the warning to
// one. An entry that exists but is null is returned without a warning.
template <class T>
T* PattyGrill::SpotEntry(const std::vector<Ref<T>>& entries, int index, const char* field) const {
  if (index >= 0 && index < static_cast<int>(entries.size())) return entries[index].get();
  // Once per array and spot: the fault is in the content and would repeat on every patty.
  if (!warnedEntries_.insert(std::string(field) + "#" + std::to_string(index)).second) return nullptr;
  engine::Log::Warning(name() + ": " + field + " has no entry for grill spot " + std::to_string(index) + " (" +
                       std::to_string(entries.size()) + " entries for " + std::to_string(grillSpots.size()) +
                       " spots)");
  return nullptr;
}

engine::Routine PattyGrill::PlacePattyOnGrillSpots() {
  while (true) {
    arcade::PruneDead(pattyGrillStack);
    if (pattyGrillStack.empty()) co_return;
    for (int i = 0; i < static_cast<int>(grillSpots.size()); ++i) {
      Ref<Transform> spot = grillSpots[i];
      if (!spot || spot->childCount() > 0) continue;
      // Pruned again because the wait after the previous placement gave other routines time to
      // change the pile.
      arcade::PruneDead(pattyGrillStack);
      if (pattyGrillStack.empty()) break;
      Ref<GameObject> patty = pattyGrillStack.back();
      pattyGrillStack.pop_back();
      patty->transform().SetParent(spot.get(), true);
      Tweens::Move(patty->transform(), spot->position(), kPlaceGap);
      // Display and cooking start together with the move, so the 0.2 s of travel counts as part of
      // cookTime.
      StartRoutine(UpdateGrillIndicator(i, cookTime));
      StartRoutine(CookPatty(patty, spot, i));
      co_await engine::Seconds(kPlaceGap);
    }
    co_await engine::NextFrame();
  }
}

engine::Routine PattyGrill::UpdateGrillIndicator(int index, float duration) {
  GameObject* effect = SpotEntry(grillEffect, index, "grillEffect");
  GameObject* indicator = SpotEntry(grillIndicators, index, "grillIndicators");
  engine::Image* bar = SpotEntry(grillProgressBars, index, "grillProgressBars");
  // Held as Refs because the loop runs over many frames, and an object destroyed meanwhile is then
  // skipped.
  Ref<GameObject> effectRef(effect), indicatorRef(indicator);
  Ref<engine::Image> barRef(bar);
  if (effectRef) effectRef->SetActive(true);
  if (indicatorRef) indicatorRef->SetActive(true);
  float t = 0;
  while (t < duration) {
    t += engine::Time::deltaTime();
    if (barRef) barRef->SetFillAmount(engine::Mathf::Clamp01(duration > 0 ? t / duration : 1.f));
    // Leaves without waiting another frame once the time is up, so the display goes off in the
    // frame that fills the bar.
    if (t >= duration) break;
    co_await engine::NextFrame();
  }
  if (barRef) barRef->SetFillAmount(1);
  if (indicatorRef) indicatorRef->SetActive(false);
  if (effectRef) effectRef->SetActive(false);
}

engine::Routine PattyGrill::CookPatty(Ref<GameObject> patty, Ref<Transform> spot, int index) {
  co_await engine::Seconds(cookTime);
  // Hidden but left as a child of the spot. It keeps the spot taken after the cooked patty has
  // moved to the pile, until the settle callback detaches it.
  if (patty) patty->SetActive(false);
  if (!spot) co_return;
  if (!pattyCookedPrefab) {
    engine::Log::Warning(name() + ": pattyCookedPrefab is not set; the grill spot is cleared without a cooked patty");
    // Iterates over a copy, since detaching a child changes the spot's own child list.
    for (Transform* child : std::vector<Transform*>(spot->children())) child->SetParent(nullptr, true);
    co_return;
  }
  GameObject* cooked = engine::Instantiate(*pattyCookedPrefab, spot->position(), engine::Quaternion::identity());
  if (!cooked) co_return;
  cooked->transform().SetParent(spot.get(), true);
  const Vector3 fullScale = pattyCookedPrefab->transform().localScale();
  cooked->transform().set_localScale(Vector3::zero());
  // The callback runs after the pop-up, when the grill or the patty may be gone, so it captures
  // Refs and tests them.
  Ref<PattyGrill> self(this);
  Ref<GameObject> cookedRef(cooked);
  Tweens::Scale(cooked->transform(), fullScale, kPopTime).OnComplete([self, cookedRef, spot] {
    if (self && cookedRef) self->StartRoutine(self->MoveCookedPattyToStack(cookedRef, spot));
  });
}

engine::Routine PattyGrill::MoveCookedPattyToStack(Ref<GameObject> cooked, Ref<Transform> spot) {
  co_await engine::Seconds(kRestOnSpot);
  if (!cooked) co_return;
  // Read after the rest and before the push, so it is the index of the new patty: with three on
  // the pile and a step of 0.002 the slot is 0.006 and the raise goes to 0.010.
  const float m = static_cast<float>(pattyCookedStack.size());
  Transform& t = cooked->transform();
  if (pattyCookedStackPoint) t.SetParent(pattyCookedStackPoint.get(), true);
  t.set_localRotation(engine::Quaternion::identity());
  const Vector3 slot{0, verticalDecrease * m, 0};
  Ref<Transform> target(&t);
  Tweens::LocalMove(t, slot + Vector3{0, kRaise, 0}, kRaiseTime).OnComplete([target, slot, spot] {
    if (!target) return;
    Tweens::LocalMove(*target, slot, kSettleTime).OnComplete([spot] {
      // Frees the spot; the inactive raw patty stays, inactive, at the scene root.
      if (!spot) return;
      for (Transform* child : std::vector<Transform*>(spot->children())) child->SetParent(nullptr, true);
    });
  });
  // Joins the list before it has landed, so the next patty already counts it and gets the slot
  // above.
  pattyCookedStack.push_back(cooked);
  SlideStack();
  co_await engine::NextFrame();
}

// Pruning first closes gaps: if the second of three patties was destroyed, the third becomes index
// 1 and slides from 0.004 to 0.002.
void PattyGrill::SlideStack() {
  arcade::PruneDead(pattyCookedStack);
  for (std::size_t i = 0; i < pattyCookedStack.size(); ++i)
    Tweens::LocalMove(pattyCookedStack[i]->transform(), {0, verticalDecrease * static_cast<float>(i), 0}, kSettleTime);
}

void PattyGrill::CollectCookedPatty() {
  arcade::PruneDead(pattyCookedStack);
  // Without a player the pile is kept for a later visit.
  if (!playerController) return;
  int handed = 0;
  for (const Ref<GameObject>& cooked : pattyCookedStack) {
    playerController->StackItem(cooked.get());
    ++handed;
  }
  // An empty pile leaves the flag unset, so it does not use up the visit's one sound.
  if (handed > 0 && !hasPlayedCollectSound) {
    if (audioSource) {
      // PlaySetSound plays through this same source with its streak pitch, so the pitch is put
      // back to 1 first.
      audioSource->pitch = 1;
      audioSource->PlayOneShot(cookedPattyCollectSound);
    }
    hasPlayedCollectSound = true;
  }
  pattyCookedStack.clear();
}

// Collects on entry only: patties that reach the pile while the player stands inside wait for the
// next entry.
void CookedPattyAreaTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(kPlayerTag) && pattyGrill) pattyGrill->CollectCookedPatty();
}

void CookedPattyAreaTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(kPlayerTag) && pattyGrill) pattyGrill->hasPlayedCollectSound = false;
}

ENGINE_REGISTER_COMPONENT(PattyGrill)
ENGINE_REGISTER_COMPONENT(CookedPattyAreaTrigger)

}  // namespace grumbel
