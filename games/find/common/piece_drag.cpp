/*
 * Moves a piece with the pointer and settles its drop. The trigger callbacks only record which
 * spot the piece touches; OnMouseUp reads those flags and goes on to Place or to the bounce home.
 * Start has to run first, as it takes the colliders and scales that the later steps use. Once
 * Place sets placed_, presses and releases return at once.
 */
#include "games/find/common/piece_drag.h"

#include "engine/content/instantiate.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "games/find/common/wrong_marker.h"

namespace find {

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {
// Vertical pointer travel becomes depth: 100 pixels to the right add 2 units of x, 100 pixels up
// add 4 units of z.
constexpr float kWorldXPerPixel = 0.02f;
constexpr float kWorldZPerPixel = 0.04f;
constexpr float kReturnSeconds = 0.5f;
constexpr float kPopStepSeconds = 0.15f;
constexpr float kLeaveDelaySeconds = 0.5f;

engine::Collider* ColliderOf(GameObject* spot) { return spot ? spot->GetComponent<engine::Collider>() : nullptr; }
}  // namespace

void PieceDrag::ShowWrongMarker() { find::ShowWrongMarker(wrongMarker, audioSource, wrongSound); }

void PieceDrag::Start() {
  localStartPosition = transform().localPosition();
  // Gives the bounce a home even when the first release follows an ignored press.
  pressLocal_ = localStartPosition;
  // The return point is a world position: a piece under a moved parent must come back where it stood.
  initialPosition = transform().position();
  const PieceSpots spots = Spots();
  if (spots.target) targetCollider = ColliderOf(spots.target);
  // The scale is taken here because Place sets it to zero before the pop and needs the full size
  // to grow back to.
  if (spots.after) originalScale = spots.after->transform().localScale();
  if (spots.fail) failCollider_ = ColliderOf(spots.fail);
  if (spots.failAfter) originalScaleFail_ = spots.failAfter->transform().localScale();
  if (Settings().spotsShownWhileDragged) SetSpotsActive(false);
}

void PieceDrag::Update() {
  if (!isDragging) return;
  const Vector3 pointer = engine::Input::mousePosition();
  transform().set_position(Vector3(initialPosition.x + (pointer.x - initialMousePosition.x) * kWorldXPerPixel,
                                   fixedYPosition,
                                   initialPosition.z + (pointer.y - initialMousePosition.y) * kWorldZPerPixel));
}

void PieceDrag::OnMouseDown() {
  if (placed_) return;
  const Vector3 pointer = engine::Input::mousePosition();
  // The division comes first and drops the remainder: a height of 1922 gives 3 * 480 = 1440, so a
  // press at y 1440 counts and one at 1441 does not.
  if (pointer.y > static_cast<float>(3 * StageControllerBase::ScreenLine(4))) return;
  // Caught on its way home, the piece drags from where it is but keeps its home: were the catch point the new
  // home, quick presses would walk the piece away from its place.
  const bool returning = return_.IsActive();
  return_.Kill();
  isDragging = true;
  if (stageController) stageController->isObjectBeingDragged = true;
  // Pointer and piece position are stored together, so travel starts at zero and the piece does
  // not jump in x or z; only its height changes to fixedYPosition.
  initialMousePosition = pointer;
  initialPosition = transform().position();
  if (!returning) pressLocal_ = transform().localPosition();
  isCorrectPosition = false;
  isFailPosition_ = false;
  // Shown after the flags are cleared, so that a contact reported as the spots appear is not wiped
  // out.
  if (Settings().spotsShownWhileDragged) SetSpotsActive(true);
}

void PieceDrag::OnMouseUp() {
  if (placed_) return;
  isDragging = false;
  if (stageController) stageController->isObjectBeingDragged = false;
  if (isCorrectPosition) {
    CorrectHit();
  } else if (isFailPosition_) {
    FailHit();
  } else {
    ShowWrongMarker();
    return_ = Tweens::LocalMove(transform(), pressLocal_, kReturnSeconds).SetEase(Ease::OutBounce);
  }
  // After a hit Place has already hidden the spots; this call serves the wrong drop.
  if (Settings().spotsShownWhileDragged) SetSpotsActive(false);
}

void PieceDrag::OnTriggerEnter(engine::Collider& other) {
  // Entering the fail spot leaves the correct flag alone, so a piece touching both can have both
  // set, and OnMouseUp then takes the correct one.
  if (targetCollider && &other == targetCollider.get())
    isCorrectPosition = true;
  else if (failCollider_ && &other == failCollider_.get())
    isFailPosition_ = true;
  else
    isCorrectPosition = false;
}

void PieceDrag::OnTriggerExit(engine::Collider& other) {
  if (targetCollider && &other == targetCollider.get()) isCorrectPosition = false;
  if (failCollider_ && &other == failCollider_.get()) isFailPosition_ = false;
}

void PieceDrag::SetSpotsActive(bool on) const {
  const PieceSpots spots = Spots();
  if (spots.target) spots.target->SetActive(on);
  if (spots.fail) spots.fail->SetActive(on);
}

void PieceDrag::CorrectHit() { Place(Spots().after, originalScale, Settings().leavesAfterCorrectHit); }

// A piece on the fail spot always leaves; leavesAfterCorrectHit governs only the correct hit.
void PieceDrag::FailHit() { Place(Spots().failAfter, originalScaleFail_, true); }

void PieceDrag::Place(GameObject* after, Vector3 scale, bool leaves) {
  placed_ = true;
  SetSpotsActive(false);
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) renderer->set_enabled(false);
  // Without an after object the piece still counts as placed and is invisible, but there is no
  // sound, effect or pop, and it is not deactivated.
  if (!after) return;
  after->SetActive(true);
  if (audioSource && correctSound) audioSource->PlayOneShot(correctSound);
  engine::Transform& t = after->transform();
  if (setEffectPrefab) engine::Instantiate(*setEffectPrefab, t.position(), engine::Quaternion::identity());
  // For a scale of 2 the pop runs 0, 0.6, 2.6, 2 and takes 0.45 s in all.
  t.set_localScale(Vector3::zero());
  engine::Sequence pop = Tweens::NewSequence();
  pop.SetTarget(&t);
  pop.Append(Tweens::Scale(t, scale * 0.3f, kPopStepSeconds).SetEase(Ease::OutQuad));
  pop.Append(Tweens::Scale(t, scale * 1.3f, kPopStepSeconds).SetEase(Ease::OutQuad));
  pop.Append(Tweens::Scale(t, scale, kPopStepSeconds).SetEase(Ease::InOutQuad));
  if (!leaves) return;
  // The piece is switched off about 0.95 s after the hit (0.45 s pop, 0.5 s delay). It may be gone
  // by then, so the callbacks hold a ref and test it instead of using this.
  Ref<GameObject> self(&gameObject());
  pop.OnComplete([self] {
    Tweens::DelayedCall(kLeaveDelaySeconds, [self] {
      if (self) self->SetActive(false);
    });
  });
}

}  // namespace find
