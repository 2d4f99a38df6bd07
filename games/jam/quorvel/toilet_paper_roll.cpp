/*
 * Turns a tap into a roll animation and settles its outcome. Trigger contacts keep a list of
 * overlapping rolls, and a tap reads it to choose between a full roll-up and a blocked one. The
 * full one ends in Collect, which reserves a bar spot and shrinks the roll away, or springs it
 * back through ResetRoll; the blocked one always springs back and asks for a colour pass.
 * isProcessing and isRolling turn taps away meanwhile, and the tween callbacks hold a Ref that
 * they test, because the roll may be gone when they run.
 */
#include "games/jam/quorvel/toilet_paper_roll.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/pointer_event_data.h"
#include "engine/physics/collider.h"
#include "games/jam/quorvel/paper_spot.h"
#include "games/jam/quorvel/quorvel_manager.h"
#include "games/jam/quorvel/quorvel_text.h"

namespace quorvel {

using engine::Ease;
using engine::Ref;
using engine::Sequence;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
// Adds a tween to a group of tweens that start together: the first of the group is appended, the rest joined.
void AddTogether(Sequence& sequence, bool& first, const engine::Tween& tween) {
  // Join starts a tween together with the last appended one, so each stage needs one Append to
  // open it. The flag finds that tween even when the core or the sheet is unset.
  if (first)
    sequence.Append(tween);
  else
    sequence.Join(tween);
  first = false;
}
}  // namespace

void ToiletPaperRoll::Awake() {
  if (!audioSource) {
    audioSource = gameObject().AddComponent<engine::AudioSource>();
    audioSource->playOnAwake = false;
  }
}

void ToiletPaperRoll::Start() {
  // The rest positions have to be read before any roll slides the parts, since ResetRoll brings
  // them back to these values.
  if (paperCore) initialCorePosition = paperCore->localPosition();
  if (paperSheet) initialSheetPosition = paperSheet->localPosition();
  manager = engine::FindObjectOfType<QuorvelManager>();
  // The rest scales come from the fields and replace what the scene holds. The core keeps its x,
  // the length along its axis.
  if (paperCore) paperCore->set_localScale(Vector3(paperCore->localScale().x, initialCoreScale, initialCoreScale));
  if (paperSheet) paperSheet->set_localScale(paperInitialScale);
}

void ToiletPaperRoll::Update() {
  const int dropped = DropDestroyed();
  if (dropped > 0)
    engine::Log::Info(Format("[{0}] Removed {1} null/destroyed papers from overlap list",
                             {gameObject().name(), std::to_string(dropped)}));
}

void ToiletPaperRoll::OnDestroy() {
  isProcessing = false;
  isRolling = false;
  // Otherwise the other rolls would keep a dead entry until their own next DropDestroyed.
  for (ToiletPaperRoll* roll : engine::FindObjectsOfType<ToiletPaperRoll>(true))
    if (roll != this && roll->Lists(this)) roll->RemoveOverlappingPaper(this);
  Tweens::Kill(&transform());
}

bool ToiletPaperRoll::Lists(const ToiletPaperRoll* roll) const {
  // An entry counts only while its roll is alive: raw() compares the address and get() tests that
  // the object still exists.
  return std::any_of(overlappingPapers.begin(), overlappingPapers.end(),
                     [roll](const Ref<ToiletPaperRoll>& r) { return r.raw() == roll && r.get(); });
}

int ToiletPaperRoll::DropDestroyed() {
  const std::size_t before = overlappingPapers.size();
  std::erase_if(overlappingPapers, [](const Ref<ToiletPaperRoll>& r) { return !r; });
  return static_cast<int>(before - overlappingPapers.size());
}

void ToiletPaperRoll::AddOverlappingPaper(ToiletPaperRoll* other) {
  if (other && !Lists(other)) overlappingPapers.emplace_back(other);
}

// Changes this roll's list alone and never calls back into `other`, so OnTriggerExit can mirror a
// removal without the two rolls calling each other endlessly.
void ToiletPaperRoll::RemoveOverlappingPaper(ToiletPaperRoll* other) {
  if (other && Lists(other)) {
    std::erase_if(overlappingPapers, [other](const Ref<ToiletPaperRoll>& r) { return r.raw() == other; });
    engine::Log::Info(
        Format("[{0}] Removed {1} from overlapping papers. Remaining: {2}",
               {gameObject().name(), other->gameObject().name(), std::to_string(overlappingPapers.size())}));
  }
  DropDestroyed();
}

void ToiletPaperRoll::OnTriggerEnter(engine::Collider& other) {
  auto* roll = other.gameObject().GetComponent<ToiletPaperRoll>();
  // If the other roll reported the contact first, it has already listed itself here, and the
  // second report ends at this test without a duplicate.
  if (!roll || roll == this || Lists(roll)) return;
  overlappingPapers.emplace_back(roll);
  roll->AddOverlappingPaper(this);
}

void ToiletPaperRoll::OnTriggerExit(engine::Collider& other) {
  auto* roll = other.gameObject().GetComponent<ToiletPaperRoll>();
  if (!roll || roll == this) return;
  std::erase_if(overlappingPapers, [roll](const Ref<ToiletPaperRoll>& r) { return r.raw() == roll; });
  roll->RemoveOverlappingPaper(this);
  engine::Log::Info(
      Format("[{0}] Trigger exit with {1}. Remaining overlaps: {2}",
             {gameObject().name(), roll->gameObject().name(), std::to_string(overlappingPapers.size())}));
}

void ToiletPaperRoll::OnPointerDown(const engine::PointerEventData&) {
  if (isProcessing || isRolling) {
    engine::Log::Info(Format("[{0}] Ignoring tap - isProcessing: {1}, isRolling: {2}",
                             {gameObject().name(), BoolText(isProcessing), BoolText(isRolling)}));
    return;
  }
  isProcessing = true;
  // A roll destroyed since the last Update must not make this tap a blocked one.
  DropDestroyed();
  if (overlappingPapers.empty())
    FullRollUp();
  else
    BlockedRoll();
}

// The sequences are targeted at the roll's own transform, so the first call reaches a running
// roll, vanish or spring-back; the other two cover tweens on the parts.
void ToiletPaperRoll::KillTweens() {
  Tweens::Kill(&transform());
  if (paperCore) Tweens::Kill(paperCore.get());
  if (paperSheet) Tweens::Kill(paperSheet.get());
}

void ToiletPaperRoll::PlayOnce(const Ref<engine::AudioClip>& clip) {
  if (clip && audioSource) audioSource->PlayOneShot(clip);
}

Sequence ToiletPaperRoll::RollAnimation(float duration, float slide, float coreScale, float coreMove,
                                        Vector3 sheetScale, float sheetMove) {
  Sequence sequence = Tweens::NewSequence();
  // Without a target KillTweens could not find the sequence through the roll.
  sequence.SetTarget(&transform());
  bool first = true;
  if (paperCore) {
    Transform& core = *paperCore;
    AddTogether(
        sequence, first,
        Tweens::Scale(core, Vector3(core.localScale().x, coreScale, coreScale), duration).SetEase(Ease::OutQuad));
    // 360 degrees is the same orientation as 0, so the full-turn mode is needed for the core to be
    // seen spinning once.
    AddTogether(
        sequence, first,
        Tweens::LocalRotate(core, Vector3(360, 0, 0), duration, engine::RotateMode::FullTurn).SetEase(Ease::Linear));
    // The slide has its own, usually shorter time and is relative to the present position: with
    // the defaults of a full roll-up a core at z 0 reaches z 1 after 0.5 s, while its growth from
    // 0.5 to 1.5 goes on until 1 s.
    AddTogether(sequence, first,
                Tweens::LocalMoveZ(core, core.localPosition().z + coreMove, slide).SetEase(Ease::Linear));
  }
  if (paperSheet) {
    Transform& sheet = *paperSheet;
    AddTogether(sequence, first, Tweens::Scale(sheet, sheetScale, duration).SetEase(Ease::InQuad));
    AddTogether(sequence, first,
                Tweens::LocalMoveZ(sheet, sheet.localPosition().z + sheetMove, slide).SetEase(Ease::Linear));
  }
  return sequence;
}

void ToiletPaperRoll::FullRollUp() {
  isRolling = true;
  KillTweens();
  PlayOnce(rollSound);
  Ref<ToiletPaperRoll> self(this);
  RollAnimation(rollDuration, moveDuration, finalCoreScale, coreZMovement, normalSheetFinalScale, sheetZMovement)
      .OnComplete([self] {
        if (self) self->Collect();
      })
      .OnKill([self] {
        // Clearing the flags on kill, not on completion, also frees a roll whose animation was
        // stopped half-way.
        if (!self) return;
        self->isProcessing = false;
        self->isRolling = false;
      });
}

void ToiletPaperRoll::BlockedRoll() {
  isRolling = true;
  KillTweens();
  PlayOnce(rollSound);
  Ref<ToiletPaperRoll> self(this);
  RollAnimation(overlapRollDuration, overlapMoveDuration, overlapFinalCoreScale, overlapCoreZMovement,
                overlapSheetFinalScale, overlapSheetZMovement)
      .OnComplete([self] {
        if (!self) return;
        self->PlayOnce(self->bumpSound);
        self->ResetRoll();
        // The spring-back has only just been started here, so the colour pass runs at the bump and
        // does not wait for the roll to come to rest.
        if (self->manager) self->manager->CheckColorMatch();
      })
      .OnKill([self] {
        if (!self) return;
        self->isProcessing = false;
        self->isRolling = false;
      });
}

void ToiletPaperRoll::Collect() {
  PlayOnce(getSound);
  DropDestroyed();
  // The list was empty at the tap, but the core has grown and slid since then and may have touched
  // a neighbour, so it is tested again before a spot is taken.
  if (!overlappingPapers.empty()) {
    engine::Log::Warning("[" + gameObject().name() + "] Overlap detected after normal roll animation, resetting roll");
    ResetRoll();
    return;
  }
  PaperSpot* found = manager->FindAvailablePaperSpot();
  if (!found) {
    engine::Log::Warning("No available paper spot found or spot is actually filled!");
    ResetRoll();
    return;
  }
  // Reserved before the vanish starts, because the paper lands only when it ends; another roll
  // finishing in between would otherwise be given the same spot.
  found->ReserveSpot(paperColor);

  Ref<PaperSpot> spot(found);
  Ref<ToiletPaperRoll> self(this);
  Transform& t = transform();
  const Vector3 startScale = t.localScale();
  Sequence vanish = Tweens::NewSequence();
  vanish.SetTarget(&t);
  // Swells first, then shrinks: with a scale of 1 and vanishDuration 0.2 the roll grows to 1.2 in
  // 0.1 s and falls to 0.1 in a further 0.2 s, so the paper lands 0.3 s after the reservation.
  vanish.Append(Tweens::Scale(t, startScale * 1.2f, vanishDuration * 0.5f).SetEase(Ease::OutBack));
  vanish.Append(Tweens::Scale(t, startScale * 0.1f, vanishDuration).SetEase(Ease::InBack));
  vanish.Join(Tweens::LocalMoveY(t, t.position().y + 1, vanishDuration).SetEase(Ease::OutQuad));
  vanish.OnComplete([self, spot] {
    if (!self) return;
    // PlacePaper receives the roll itself, so it has to run before the roll is destroyed.
    if (spot) spot->PlacePaper(*self);
    self->isProcessing = false;
    self->isRolling = false;
    engine::Destroy(&self->gameObject());
  });
  vanish.OnKill([self, spot] {
    // A vanish stopped early gives its spot back. FindAvailablePaperSpot passes over reserved
    // spots, so a forgotten reservation would cost the bar a place.
    if (spot) spot->ClearReservation();
    if (!self) return;
    self->isProcessing = false;
    self->isRolling = false;
  });
}

// Springs back in two stages: the parts swell for 0.2 s, the bump sounds, then they settle at
// their rest scale and position. The old tweens are killed first so that they do not pull on the
// same parts.
void ToiletPaperRoll::ResetRoll() {
  KillTweens();
  Sequence spring = Tweens::NewSequence();
  spring.SetTarget(&transform());
  bool first = true;
  if (paperCore) {
    Transform& core = *paperCore;
    AddTogether(spring, first,
                Tweens::Scale(
                    core, Vector3(1.4f * initialCoreScale, 1.2f * core.localScale().y, 1.4f * initialCoreScale), 0.2f)
                    .SetEase(Ease::OutQuad));
  }
  if (paperSheet) {
    Transform& sheet = *paperSheet;
    // The strip already unrolls in this stage, overshooting only in x: with the defaults (1, 0, 1)
    // goes to (1.2, 1, 1), and the next stage takes x back to 1.
    AddTogether(
        spring, first,
        Tweens::Scale(sheet, Vector3(1.2f * paperInitialScale.x, paperInitialScale.y, paperInitialScale.z), 0.2f)
            .SetEase(Ease::OutQuad));
  }
  Ref<ToiletPaperRoll> self(this);
  spring.AppendCallback([self] {
    if (self) self->PlayOnce(self->bumpSound);
  });
  // Opens the second stage: the next tween is appended after the bump, where a joined one would
  // not start a stage of its own.
  first = true;
  if (paperCore) {
    Transform& core = *paperCore;
    // localScale() is read now, while the sequence is being built, so x returns to the value it
    // had before the swell; y and z go to the rest thickness.
    AddTogether(spring, first,
                Tweens::Scale(core, Vector3(core.localScale().x, initialCoreScale, initialCoreScale), 0.2f)
                    .SetEase(Ease::OutBack));
    // Goes to the position stored by Start and not back by a fixed step, so the same code undoes
    // the slide of a full and of a blocked roll.
    AddTogether(spring, first, Tweens::LocalMove(core, initialCorePosition, 0.1f).SetEase(Ease::OutBack));
  }
  if (paperSheet) {
    Transform& sheet = *paperSheet;
    AddTogether(spring, first, Tweens::Scale(sheet, paperInitialScale, 0.2f).SetEase(Ease::OutBack));
    AddTogether(spring, first, Tweens::LocalMove(sheet, initialSheetPosition, 0.2f).SetEase(Ease::OutBack));
  }
  spring.OnComplete([self] {
    if (!self) return;
    self->isProcessing = false;
    self->isRolling = false;
  });
}

ENGINE_REGISTER_COMPONENT(ToiletPaperRoll)

}  // namespace quorvel
