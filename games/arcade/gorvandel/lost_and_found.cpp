/*
 * Turns a click into a ray hit and compares the hit object with the two wanted objects of each
 * character. A match sets that object's found flag at once, starts a flight routine and checks
 * whether the character is complete; other hits lead to the cross mark. The flags are fields
 * passed by reference, so the same code serves both characters.
 */
#include "games/arcade/gorvandel/lost_and_found.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace gorvandel {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(LostAndFound)

void LostAndFound::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  StartRoutine(ShowDelayedUI());
  StartRoutine(ShowCharacterUI(character1.uiObject));
  StartRoutine(ShowCharacterUI(character2.uiObject));
}

engine::Routine LostAndFound::ShowDelayedUI() {
  co_await engine::Seconds(delayBeforeShowingUI);
  if (delayedUIObject) delayedUIObject->SetActive(true);
}

engine::Routine LostAndFound::ShowCharacterUI(Ref<GameObject> bubble) {
  co_await engine::Seconds(delayBeforeShowingUI);
  if (bubble) bubble->SetActive(true);
}

void LostAndFound::Update() {
  if (isGameActive && engine::Input::GetMouseButtonDown(0)) HandleTap(engine::Input::mousePosition());
}

void LostAndFound::Play(engine::AudioClip* clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void LostAndFound::HandleTap(Vector3 screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit)) return;
  GameObject& h = hit.collider->gameObject();
  // True means the tap belongs to this character, even for an object found before, so neither the
  // other character nor the cross mark is tried.
  if (CheckCorrectObject(h, character1, character1Object1Tapped, character1Object2Tapped)) return;
  if (CheckCorrectObject(h, character2, character2Object1Tapped, character2Object2Tapped)) return;
  StartRoutine(ShowCrossMark());
  Play(failSound.get());
}

bool LostAndFound::CheckCorrectObject(GameObject& hit, CharacterSetup& character, bool& flag1, bool& flag2) {
  Ref<engine::Image> mark;
  if (character.correctObject1 == &hit) {
    if (flag1) return true;  // already found: ignored
    // Set at the tap, not on arrival, so a second tap during the flight cannot start another one.
    flag1 = true;
    mark = character.checkUI1;
  } else if (character.correctObject2 == &hit) {
    if (flag2) return true;
    flag2 = true;
    mark = character.checkUI2;
  } else {
    return false;
  }
  // Without a spot the object stays where it is for the flight time and is then removed.
  const Vector3 target = character.characterSpot ? character.characterSpot->position() : hit.transform().position();
  StartRoutine(MoveAndCheck(&hit, target, mark, character.animator));
  Play(character.correctVoice.get());
  CheckCharacterCompletion(character, flag1, flag2);
  return true;
}

void LostAndFound::CheckCharacterCompletion(CharacterSetup& character, bool flag1, bool flag2) {
  if (!flag1 || !flag2) return;
  if (character.confettiEffect) character.confettiEffect->SetActive(true);
  if (character.uiObject) character.uiObject->SetActive(false);
  if (character.animator) character.animator->Play(kClearState);
}

engine::Routine LostAndFound::MoveAndCheck(Ref<GameObject> object, Vector3 target, Ref<engine::Image> mark,
                                           Ref<engine::Animator> animator) {
  const Vector3 start = object->transform().position();
  float elapsed = 0;
  while (elapsed < kFlightSeconds) {
    elapsed += engine::Time::deltaTime();
    // The object may have been destroyed during the last wait; the routine then ends without the
    // check mark or "Clear".
    if (!object) co_return;
    // Interpolates from the fixed start, so the frame rate does not alter the path: 0.25 s gives a
    // quarter of the way, and min stops a long frame from overshooting.
    object->transform().set_position(start + (target - start) * std::min(1.f, elapsed / kFlightSeconds));
    co_await engine::NextFrame();
  }
  if (object) engine::Destroy(object.get());
  if (mark) {
    mark->gameObject().SetActive(true);
    AnimateCheckUI(*mark);
  }
  if (animator) animator->Play(kClearState);
}

void LostAndFound::AnimateCheckUI(engine::Image& mark) {
  engine::Transform& t = mark.transform();
  // The present scale is the base: from 1 the mark goes to 0.5, then 1.2 and back to 1, in 0.3 s
  // altogether.
  const Vector3 s = t.localScale();
  engine::Sequence seq = engine::Tweens::NewSequence();
  seq.Append(engine::Tweens::Scale(t, s * 0.5f, kCheckPopSeconds))
      .Append(engine::Tweens::Scale(t, s * 1.2f, kCheckPopSeconds))
      .Append(engine::Tweens::Scale(t, s, kCheckPopSeconds));
  Play(checkSound.get());
}

engine::Routine LostAndFound::ShowCrossMark() {
  if (!crossMark) co_return;
  crossMark->SetActive(true);
  co_await engine::Seconds(kCrossSeconds);
  if (crossMark) crossMark->SetActive(false);
}

}  // namespace gorvandel
