/*
 * Plays timed shows of cameras, sounds and effects as routines that wait between steps. Museum
 * runs in two parts: Intro starts by itself, and the first accepted press starts Reveal, with
 * isClicked blocking further presses. Museum1 needs no press, and MuseumDoor swaps an end screen
 * for a museum group. Unset references skip their own step while the rest of the show goes on.
 */
#include "games/find/ice_puzzle/museum.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace ice_puzzle {

using engine::Ref;
namespace Tweens = engine::Tweens;

namespace {
void Show(const Ref<engine::GameObject>& object, bool on = true) {
  if (object) object->SetActive(on);
}
// Each camera switch raises one camera to 10 and puts the one before it back to 5, so the two
// never tie at the top.
void SetPriority(const Ref<engine::VirtualCamera>& camera, int priority) {
  if (camera) camera->Priority = priority;
}
void PlayClip(const Ref<engine::AudioSource>& source, const Ref<engine::AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}
}  // namespace

void Museum::Start() {
  // Read before any tween runs, since the landing bounce returns the fossil to this scale.
  if (targetObject) originalScale = targetObject->localScale();
  WriteCounter(startValue);
  Show(TapText, false);
  StartRoutine(Intro());
}

void Museum::WriteCounter(float value) const {
  // Rounded to a whole number, so 7.6 shows as "8%".
  if (textComponent) textComponent->text = std::to_string(engine::Mathf::RoundToInt(value)) + "%";
}

void Museum::Play(const Ref<engine::AudioClip>& clip) const { PlayClip(audioSource, clip); }

engine::Routine Museum::Intro() {
  co_await engine::Seconds(0.5f);
  SetPriority(activeCamera, 5);
  SetPriority(targetCamera, 10);
  co_await engine::Seconds(1);
  Show(TapText);
  Show(fossilObject);
}

void Museum::Update() {
  if (isClicked || !engine::Input::GetMouseButtonDown(0)) return;
  StartRoutine(Reveal());
  Show(TapText, false);
  isClicked = true;
  SetPriority(activeCamera, 5);
  SetPriority(targetCamera, 5);
  SetPriority(targetCamera2, 10);
}

engine::Routine Museum::Reveal() {
  if (targetObject) {
    engine::Transform& fossil = *targetObject;
    // The flight runs beside the fixed waits below, so changing moveDuration does not shift the
    // sounds and effects. With the defaults the fossil lands at 1 s, is squashed by 1.5 s, when
    // the fit sound plays, and is back to size at 2 s. The callback tests targetObject again
    // because it runs after the flight.
    Tweens::Move(fossil, targetPosition, moveDuration).SetEase(engine::Ease::OutBack).OnComplete([this] {
      Show(ShadowBone, false);
      if (!targetObject) return;
      engine::Sequence settle = Tweens::NewSequence();
      settle.Append(Tweens::Scale(*targetObject, scaleDownTo, scaleDuration).SetEase(engine::Ease::InOutQuad));
      settle.Append(Tweens::Scale(*targetObject, originalScale, scaleDuration).SetEase(engine::Ease::OutBounce));
    });
  }
  co_await engine::Seconds(1.5f);
  Play(fit);
  co_await engine::Seconds(0.4f);
  Show(FitEffect);
  SetPriority(targetCamera, 10);
  SetPriority(targetCamera2, 5);
  if (human) {
    for (engine::Transform* child : human->transform().children())
      if (auto* animator = child->gameObject().GetComponent<engine::Animator>()) animator->Play("Spin");
  }
  Play(cheer);
  co_await engine::Seconds(0.2f);
  Show(CoinEffect);
  co_await engine::Seconds(0.2f);
  Show(CoinEffect2);
  // Bound to the museum, so a Retry during the count ends it instead of writing through a gone `this`.
  Tweens::Value(startValue, endValue, valueChangeDuration, [this](float v) {
    WriteCounter(v);
  }).SetTarget(&gameObject());
  co_await engine::Seconds(0.4f);
  Show(CoinEffect3);
  co_await engine::Seconds(0.6f);
  Show(CoinEffect4);
  // Comes 3.3 s after the press, while the counter, started at 2.3 s, runs until 3.8 s by default.
  Show(Button);
}

void Museum1::Start() { StartRoutine(Boo()); }

// Boo sound and first effect at 1.5 s, the others at 1.8, 2.1 and 2.5 s, the last together with
// the canvas.
engine::Routine Museum1::Boo() {
  co_await engine::Seconds(0.5f);
  SetPriority(activeCamera, 5);
  SetPriority(targetCamera, 10);
  co_await engine::Seconds(1);
  PlayClip(audioSource, boo);
  Show(Effect);
  co_await engine::Seconds(0.3f);
  Show(Effect2);
  co_await engine::Seconds(0.3f);
  Show(Effect3);
  co_await engine::Seconds(0.4f);
  Show(Effect4);
  Show(uiCanvas);
}

void MuseumDoor::Open() {
  Show(canvas, false);
  Show(museum);
}

ENGINE_REGISTER_COMPONENT(Museum)
ENGINE_REGISTER_COMPONENT(Museum1)
ENGINE_REGISTER_COMPONENT(MuseumDoor)

}  // namespace ice_puzzle
