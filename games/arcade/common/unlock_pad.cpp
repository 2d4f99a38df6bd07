/*
 * Takes pieces off a payer's money stack while counting them towards a price. A player's entry
 * starts a coroutine that picks a piece, tweens it to the target, waits, and counts it; the
 * tween's completion separately hands the piece to Land, which takes it out of play. Several
 * coroutines can run on one pad, so they coordinate through the two member lists and the unlocked
 * flag.
 */
#include "games/arcade/common/unlock_pad.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace arcade {

using engine::GameObject;
using engine::Ref;

void UnlockPad::Start() {
  if (unlockText) unlockText->text = std::to_string(maxUnlockValue);
  if (unlockProgressBar) unlockProgressBar->SetFillAmount(0);
  FindPayer();
  OnPadStarted();
}

void UnlockPad::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(kPlayerTag)) StartRoutine(ConsumeMoneyForUnlock());
}

void UnlockPad::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag(kPlayerTag)) hasPlayedPurchaseSound = false;
}

void UnlockPad::PlayOnce(engine::AudioClip* clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void UnlockPad::ShowProgress() {
  if (unlockText) unlockText->text = std::to_string(maxUnlockValue - currentUnlockValue);
  if (unlockProgressBar)
    unlockProgressBar->SetFillAmount(static_cast<float>(currentUnlockValue) / static_cast<float>(maxUnlockValue));
}

engine::Routine UnlockPad::ConsumeMoneyForUnlock() {
  while (true) {
    CarryStackPlayer* payer = Payer();
    // Pieces still in flight count as spent: at a price of 10 with 9 counted and 1 flying, a
    // second sequence stops here.
    if (!payer || unlocked_ || currentUnlockValue + inFlight() >= maxUnlockValue) co_return;
    auto& stack = payer->moneyStack;
    PruneDead(flying_);
    // the top piece that no other sequence has in flight
    int i = static_cast<int>(stack.size()) - 1;
    while (i >= 0 && (!stack[i] || IndexOfItem(flying_, stack[i].get()) >= 0)) --i;
    if (i < 0) co_return;
    Ref<GameObject> piece = stack[i];
    const bool keep = KeepsPieceUntilLanded();
    if (!keep) stack.erase(stack.begin() + i);
    if (!hasPlayedPurchaseSound && (keep || !stack.empty())) {
      PlayOnce(purchaseSound.get());
      hasPlayedPurchaseSound = true;
    }
    // Two lists, because counting and landing are separate events. inFlight_ guards the price
    // until the piece is counted; flying_ keeps a piece that is still listed by the payer from
    // being picked again until Land has run.
    inFlight_.push_back(piece);
    flying_.push_back(piece);
    const engine::Vector3 target = unlockTargetPosition ? unlockTargetPosition->position() : transform().position();
    engine::Tweens::Move(piece->transform(), target, kStepSeconds)
        .OnComplete([this, piece, self = Ref<UnlockPad>(this)] {
          if (self) Land(piece);
        });
    co_await engine::Seconds(kStepSeconds);
    // This sequence pushed the entry and no other code removes it, so the search needs no check
    // for end().
    inFlight_.erase(std::find(inFlight_.begin(), inFlight_.end(), piece));
    ++currentUnlockValue;
    ShowProgress();
    if (currentUnlockValue >= maxUnlockValue) {
      if (!unlocked_) {
        unlocked_ = true;
        UnlockFacility();
      }
      co_return;
    }
  }
}

void UnlockPad::Land(Ref<GameObject> piece) {
  // The reservation is dropped first, so it goes even when the piece no longer exists.
  std::erase(flying_, piece);
  if (!piece) return;
  if (!KeepsPieceUntilLanded()) {
    engine::Destroy(piece.get());
    return;
  }
  CarryStackPlayer* payer = Payer();
  // The index is looked up on landing, since the stack may have changed during the flight.
  const int index = payer ? IndexOfItem(payer->moneyStack, piece.get()) : -1;
  if (payer && index >= 0)
    payer->RemoveAndSlideMoney(index);
  else
    engine::Destroy(piece.get());  // no longer carried: it still leaves the scene as paid
}

}  // namespace arcade
