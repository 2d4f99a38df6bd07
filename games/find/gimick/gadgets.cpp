/*
 * Turns a trigger entry into a timed sequence. The base class compares the collider's tag and
 * starts the derived gadget's coroutine, which shows and hides objects between waits. The TV and
 * lamp finish by awaiting the shared Lose, while the goal reports its own result to the game
 * manager.
 */
#include "games/find/gimick/gadgets.h"

#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"

namespace gimick {

using engine::Routine;
using engine::Seconds;

// Nothing here remembers a running sequence, so a second entry replays every step, including the
// final game state call.
void Gadget::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(TriggerTag())) StartRoutine(Sequence());
}

void Gadget::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Gadget::PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

Routine Gadget::Lose(engine::Ref<DogObject> dog, engine::Ref<PlayerFlip> player, engine::Ref<kit::GameManager> game) {
  // The TV and the lamp lose the game the same way: the dog barks, the character falls, the emoji, the end.
  if (dog) dog->GameOverAnimation();
  co_await Seconds(0.2f);
  if (player) player->GameOverAnimation();
  co_await Seconds(0.2f);
  Show(emojiObject, true);
  co_await Seconds(1.3f);
  if (game) game->SetGameOverState();
}

Routine GoalObject::Sequence() {
  Show(presentObjectSanta, false);
  Show(presentObjectTree, true);
  PlayOnce(audioSource, noise);
  co_await Seconds(0.2f);
  if (playerFlip) playerFlip->StageClearAnimation();
  co_await Seconds(0.2f);
  Show(emojiObject, true);
  co_await Seconds(1.5f);
  if (gameManager) gameManager->SetLevelCompleteState();
}

// The screen flickers from noise to picture and back, staying on noise. These steps take 0.8 s, so
// with Lose the game ends at 2.5 s.
Routine TvObject::Sequence() {
  Show(hitEffect, true);
  co_await Seconds(0.1f);
  Show(monitorObject, false);
  Show(noiseObject, true);
  PlayOnce(audioSource, noise);
  co_await Seconds(0.2f);
  Show(monitorObject, true);
  Show(noiseObject, false);
  co_await Seconds(0.2f);
  Show(monitorObject, false);
  Show(noiseObject, true);
  co_await Seconds(0.3f);
  co_await Lose(dogObject, playerFlip, gameManager);
}

// The light blinks off, on, off for 0.6 s before Lose, which puts the end at 2.3 s.
Routine LampObject::Sequence() {
  Show(lampEffect, true);
  Show(lampLight, false);
  co_await Seconds(0.1f);
  Show(lampLight, true);
  co_await Seconds(0.2f);
  Show(lampLight, false);
  co_await Seconds(0.3f);
  co_await Lose(dogObject, playerFlip, gameManager);
}

Routine FanObject::Sequence() {
  Show(hitEffect, true);
  co_await Seconds(0.1f);
  Show(stunEffect, true);
  if (playerFlip) playerFlip->KnockOutGameOverAnimation();
}

Routine SwitchObject::Sequence() {
  Show(stepEffect, true);
  co_await Seconds(0.2f);
  PlayOnce(audioSource, step);
  if (switchObject) engine::Tweens::LocalMoveY(switchObject->transform(), -0.13f, 0.4f);
  // Outlasts the 0.4 s press of the switch, so the door vanishes 0.1 s after the switch has
  // settled.
  co_await Seconds(0.5f);
  Show(vanishEffect, true);
  Show(doorObject, false);
  co_await Seconds(0.3f);
  Show(emojiObject, true);
}

ENGINE_REGISTER_COMPONENT(GoalObject)
ENGINE_REGISTER_COMPONENT(TvObject)
ENGINE_REGISTER_COMPONENT(LampObject)
ENGINE_REGISTER_COMPONENT(FanObject)
ENGINE_REGISTER_COMPONENT(SwitchObject)

}  // namespace gimick
