/*
 * Carries out a character's moves as tweens and keeps its animation in step with its state. A move
 * request does nothing while isMoving is set; otherwise it sets the flag, notes the position and
 * leaves the rest to tween callbacks, which change the state, record the spot reached and free the
 * character again. The walk to the exit ends in the object's destruction instead. Initialize has
 * to come before the first move, because the tweens take their lengths from the durations it
 * stores.
 */
#include "games/jam/quorvel/toilet_character.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace quorvel {

using engine::Ease;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;

std::string StateName(CharacterState state) {
  switch (state) {
    case CharacterState::Move:
      return "Move";
    case CharacterState::Sit:
      return "Sit";
    case CharacterState::Win:
      return "Win";
    case CharacterState::Idle:
      return "Idle";
  }
  // Reached only by a value outside the enum, which comes out as its number: 7 gives "7".
  return std::to_string(static_cast<std::int32_t>(state));
}

void ToiletCharacter::Awake() {
  audioSource = gameObject().AddComponent<engine::AudioSource>();
  audioSource->playOnAwake = false;
  // Gives the first LateUpdate a real starting point, so it measures one frame of motion from
  // where the character stands.
  lastPosition = transform().position();
}

void ToiletCharacter::Initialize(float toEntrance, float entranceToBase, float baseToSit, float sitToBase,
                                 float baseToExit, float rotation) {
  waitingToEntranceDuration = toEntrance;
  entranceToBaseDuration = entranceToBase;
  baseToSitDuration = baseToSit;
  sitToBaseDuration = sitToBase;
  baseToExitDuration = baseToExit;
  rotationDuration = rotation;
  // The durations are stored before this test, so they hold even when no animator is found; only
  // the switch to Idle is lost.
  if (!FindAnimator()) {
    engine::Log::Error("No Animator component found on " + gameObject().name());
    return;
  }
  // currentState starts as Move, so this counts as a change and the idle animation really plays.
  SetState(CharacterState::Idle);
}

bool ToiletCharacter::FindAnimator() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  return static_cast<bool>(animator);
}

// Without an animator the state stays as it was too, since the return comes before the assignment.
// Move marks the character busy and the other three states free it, so calling this during a move
// also affects which requests are accepted.
void ToiletCharacter::SetState(CharacterState state) {
  if (!FindAnimator()) {
    engine::Log::Error("No Animator component found on " + gameObject().name());
    return;
  }
  if (state == currentState) return;
  currentState = state;
  switch (state) {
    case CharacterState::Move:
      isMoving = true;
      Play(ANIM_MOVE);
      break;
    case CharacterState::Sit:
      isMoving = false;
      transform().set_rotation(Quaternion::Euler(0, SIT_ROTATION_Y, 0));
      Play(ANIM_SIT);
      break;
    case CharacterState::Win:
      isMoving = false;
      Play(ANIM_WIN);
      break;
    case CharacterState::Idle:
      isMoving = false;
      Play(ANIM_IDLE);
      break;
  }
}

void ToiletCharacter::Play(const char* animation) { animator->Play(animation); }

void ToiletCharacter::SetWaitingPosition(Vector3 position) {
  // Completing the old tween may still move the character or run its callback, so this comes
  // before the position and rotation are written; the values set here then win.
  Tweens::Kill(&transform(), true);
  transform().set_position(position);
  transform().set_rotation(Quaternion::Euler(0, WAITING_ROTATION_Y, 0));
}

// The tween is killed without its completion callback, so the flag has to be cleared by hand; left
// set, it would make MoveToBase ignore its request.
void ToiletCharacter::EndLineMove() {
  Tweens::Kill(&transform(), false);
  isMoving = false;
}

void ToiletCharacter::MoveToBase(Transform& entrance, Transform& base, Transform& sit) {
  if (isMoving) return;
  isMoving = true;
  lastPosition = transform().position();
  std::vector<Vector3> path{entrance.position(), base.position(), sit.position()};
  // One tween with one ease covers the whole path, so the three durations count only through their
  // sum: 0.5 + 0.2 + 0.2 = 0.9 s with the manager's defaults.
  const float duration = waitingToEntranceDuration + entranceToBaseDuration + baseToSitDuration;
  engine::Ref<Transform> seat(&sit);
  Tweens::Path(transform(), std::move(path), duration, engine::PathType::Linear)
      .SetEase(Ease::InOutSine)
      .OnStart([this] { SetState(CharacterState::Move); })
      .OnComplete([this, seat] {
        currentSpot = seat;
        SetState(CharacterState::Sit);
        // SetState returns early when there is no animator, so the flag is cleared here as well.
        // It must be clear before the callback runs, or a move ordered from there would be
        // ignored.
        isMoving = false;
        // The callback may clear or replace itself while it runs.
        if (auto reached = onSitPositionReached) reached();
      });
}

void ToiletCharacter::PlayWinAnimation(Transform& base) {
  if (isMoving) return;
  isMoving = true;
  lastPosition = transform().position();
  Tweens::Move(transform(), base.position(), sitToBaseDuration)
      .SetEase(Ease::InOutSine)
      .OnStart([this] { SetState(CharacterState::Move); })
      .OnComplete([this] {
        SetState(CharacterState::Win);
        if (winSound && audioSource) audioSource->PlayOneShot(winSound);
        isMoving = false;
      });
}

void ToiletCharacter::MoveToExit(Transform& exit) {
  if (isMoving) return;
  isMoving = true;
  lastPosition = transform().position();
  const Vector3 target = exit.position();
  const Vector3 offset = target - transform().position();
  const Vector3 direction = offset.magnitude() > 1e-5f ? offset / offset.magnitude() : Vector3::zero();
  // Yaw is measured from +z toward +x, hence x before z: an offset of (3, 0, 0) gives 90 degrees,
  // (0, 0, -3) gives 180. Height plays no part, and a character already at the exit gets heading 0
  // from the zero direction.
  const float heading = std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
  engine::Sequence sequence = Tweens::NewSequence();
  sequence.Append(Tweens::Rotate(transform(), Vector3(0, heading, 0), rotationDuration).SetEase(Ease::InOutSine));
  // The state changes only after the turn, so the character turns on the spot in its old animation
  // and walks afterwards.
  sequence.AppendCallback([this] { SetState(CharacterState::Move); });
  sequence.Append(Tweens::Move(transform(), target, baseToExitDuration).SetEase(Ease::InOutSine));
  sequence.OnComplete([this] { engine::Destroy(&gameObject()); });
}

void ToiletCharacter::MoveToSpot(Transform& target, bool sit) {
  if (isMoving) return;
  isMoving = true;
  lastPosition = transform().position();
  const Vector3 to = target.position();
  engine::Ref<Transform> spot(&target);
  engine::Sequence sequence = Tweens::NewSequence();
  // The turn and the walk run one after the other, so the move lasts rotationDuration plus
  // waitingToEntranceDuration: 1 s when both are 0.5.
  sequence.Append(Tweens::LookAt(transform(), to, rotationDuration));
  sequence.AppendCallback([this] { SetState(CharacterState::Move); });
  sequence.Append(Tweens::Move(transform(), to, waitingToEntranceDuration).SetEase(Ease::InOutQuad));
  sequence.OnComplete([this, spot, sit] {
    currentSpot = spot;
    SetState(sit ? CharacterState::Sit : CharacterState::Idle);
    isMoving = false;
  });
}

// A null spot never matches, even before the first spot is reached, when currentSpot is null as
// well.
bool ToiletCharacter::IsAtSpot(const Transform* spot) const { return spot && currentSpot.get() == spot; }

void ToiletCharacter::LateUpdate() {
  const Vector3 now = transform().position();
  if (currentState == CharacterState::Move && !Tweens::IsTweening(&transform())) {
    const Vector3 moved = now - lastPosition;
    // Steps of a millimetre-like 0.001 units or less give no dependable direction, so the
    // character keeps its heading.
    if (moved.magnitude() > 0.001f) transform().set_rotation(Quaternion::LookRotation(moved.normalized()));
  }
  // Updated in every state, so the difference is one frame's motion and not the distance covered
  // since the last walk.
  lastPosition = now;
}

// The callbacks in MoveToBase and PlayWinAnimation hold a bare this, so those tweens must not
// outlive the component.
void ToiletCharacter::OnDestroy() { Tweens::Kill(&transform()); }

ENGINE_REGISTER_COMPONENT(ToiletCharacter)

}  // namespace quorvel
