/*
 * Carries one bar slot from free through reserved and filled to flying, and back to free.
 * ReserveSpot claims the slot, PlacePaper turns the claim into a copy of the colour's template,
 * and MoveToHolderSpot animates that copy to a holder and empties the slot. The landing ends by
 * asking the manager for a colour pass, which may send the paper off again.
 */
#include "games/jam/quorvel/paper_spot.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "games/jam/quorvel/quorvel_manager.h"
#include "games/jam/quorvel/quorvel_text.h"
#include "games/jam/quorvel/toilet_character.h"
#include "games/jam/quorvel/toilet_paper_roll.h"

namespace quorvel {

using engine::Ease;
using engine::Vector3;
namespace Tweens = engine::Tweens;

void PaperSpot::Start() {
  isFilled = false;
  hasEverBeenFilled = false;
  isMovingToHolder = false;
  currentColor = PaperColor::White;
  audioSource = gameObject().AddComponent<engine::AudioSource>();
  audioSource->playOnAwake = false;
}

bool PaperSpot::ReserveSpot(PaperColor color) {
  if (isFilled || isReserved) return false;
  isReserved = true;
  reservedColor = color;
  return true;
}

void PaperSpot::ReserveForCharacter(ToiletCharacter* character) { waitingCharacter = character; }

// reservedColor keeps its old value; CurrentColor reads it only while isReserved is set.
void PaperSpot::ClearReservation() {
  waitingCharacter.reset();
  isReserved = false;
}

void PaperSpot::PlacePaper(const ToiletPaperRoll& roll) {
  if (isFilled) {
    engine::Log::Warning("PaperSpot is actually filled!");
    return;
  }
  // From here CurrentColor answers currentColor instead of the reserved colour, so both flags and
  // the colour change together before anything else reads the slot.
  isReserved = false;
  isFilled = true;
  hasEverBeenFilled = true;
  currentColor = roll.PaperColor();

  const ColorPrefab* entry = nullptr;
  for (const ColorPrefab& c : colorPrefabs)
    if (c.color == currentColor) {
      entry = &c;
      break;
    }
  // Without a template nothing can be shown, so the flags set above are taken back and the slot
  // can be reserved again.
  if (!entry || !entry->prefab) {
    engine::Log::Error("No paper prefab defined for color " + ColorName(currentColor) + " on " + gameObject().name());
    isFilled = false;
    hasEverBeenFilled = false;
    return;
  }

  engine::Transform& spot = transform();
  engine::GameObject* paper =
      engine::Instantiate(*entry->prefab, spot.position() + spot.up() * 1.1f, spot.rotation(), &spot);
  currentPaper = paper;
  engine::Transform& t = paper->transform();
  // The template's own scale is kept before the copy is shrunk to zero; the landing and the later
  // flight both scale relative to it.
  paperScale = t.localScale();
  t.set_localScale(Vector3::zero());

  engine::Sequence landing = Tweens::NewSequence();
  landing.SetTarget(&t);
  landing.Append(Tweens::Move(t, spot.position(), 0.2f).SetEase(Ease::OutQuad));
  // The joined scale runs beside the move: with a paperScale of 1 the paper grows from 0 to 1.3 in
  // the first 0.1 s, then settles back to 1 after the move.
  landing.Join(Tweens::Scale(t, paperScale * 1.3f, 0.1f).SetEase(Ease::OutBack));
  landing.Append(Tweens::Scale(t, paperScale, 0.15f).SetEase(Ease::InOutBack));
  landing.OnComplete([] {
    if (auto* manager = engine::FindObjectOfType<QuorvelManager>()) manager->CheckColorMatch();
  });
}

bool PaperSpot::CanMoveToHolder() {
  if (isMovingToHolder) {
    engine::Log::Warning(Format("Paper {0} is already moving to holder!", {ColorName(CurrentColor())}));
    return false;
  }
  return !waitingCharacter || waitingCharacter->CurrentState() == CharacterState::Sit;
}

void PaperSpot::MoveToHolderSpot(engine::Transform& holder, std::function<void()> onComplete) {
  if (!(IsFilled() && CanMoveToHolder() && currentPaper)) {
    const bool filled = IsFilled();
    const bool canMove = CanMoveToHolder();
    engine::Log::Warning(Format(
        "Cannot move paper to holder: IsFilled={0}, CanMoveToHolder={1}, currentPaper={2}, isMovingToHolder={3}",
        {BoolText(filled), BoolText(canMove), BoolText(static_cast<bool>(currentPaper)), BoolText(isMovingToHolder)}));
    // A refusal still runs the completion, because a routine that waits for the paper would
    // otherwise never go on.
    if (onComplete) onComplete();
    return;
  }
  isMovingToHolder = true;
  engine::Log::Info(
      Format("Moving paper {0} to holder spot {1}", {ColorName(CurrentColor()), holder.gameObject().name()}));
  engine::Transform& t = currentPaper->transform();
  // A landing may still be running, since the slot counts as filled from its start. It is ended
  // here so that two tweens do not drive one transform.
  Tweens::Kill(&t);

  engine::Sequence flight = Tweens::NewSequence();
  flight.SetTarget(&t);
  flight.Append(Tweens::Scale(t, paperScale * 1.2f, 0.15f).SetEase(Ease::OutBack));
  flight.Append(Tweens::Move(t, holder.position(), 0.2f).SetEase(Ease::InOutQuad));
  flight.Join(Tweens::Rotate(t, holderRotation, 0.2f).SetEase(Ease::InOutQuad));
  flight.Join(Tweens::Scale(t, holderScale, 0.2f).SetEase(Ease::InOutQuad));
  // The steps add up to 0.15 + 0.2 + 0.2 + 0.2 + 0.3 = 1.05 s; the joined tweens share the second
  // step.
  flight.AppendInterval(0.2f);
  flight.Append(Tweens::Scale(t, holderScale * 1.5f, 0.2f).SetEase(Ease::OutQuad));
  flight.Append(Tweens::Scale(t, Vector3::zero(), 0.3f).SetEase(Ease::InQuad));
  // The slot may go before its paper lands (scene unload): the callbacks check it is still there.
  engine::Ref<PaperSpot> self(this);
  flight.OnComplete([self, onComplete] {
    if (!self) return;
    PaperSpot& spot = *self;
    if (spot.popSound && spot.audioSource) spot.audioSource->PlayOneShot(spot.popSound);
    engine::Log::Info(Format("Paper {0} animation to holder spot complete", {ColorName(spot.CurrentColor())}));
    // The colour is logged before this point because the lines below set it back to White.
    spot.DestroyPaper();
    spot.isFilled = false;
    spot.isMovingToHolder = false;
    spot.currentColor = PaperColor::White;
    if (onComplete) onComplete();
  });
  flight.OnKill([self, onComplete] {
    engine::Log::Warning("Paper movement animation was killed");
    if (self) self->isMovingToHolder = false;
    if (onComplete) onComplete();
  });
}

void PaperSpot::DestroyPaper() {
  if (currentPaper) engine::Destroy(currentPaper);
  currentPaper.reset();
  isMovingToHolder = false;
}

ENGINE_REGISTER_COMPONENT(PaperSpot)

}  // namespace quorvel
