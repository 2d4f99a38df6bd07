// The gadgets of the Gimick room. Each waits for a collider to enter its trigger ("Player"; the lamp: "Stage") and
// then plays a fixed sequence on scaled time; every qualifying entry starts one more sequence, and sequences run
// side by side. The goal clears the game 1.9 s after the entry, the TV loses it after 2.5 s and the lamp after
// 2.3 s, always through the scene's GameManager; the fan knocks the character out without an end; the switch opens
// the door 0.7 s after the step.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/routine.h"
#include "games/find/gimick/dog_object.h"
#include "games/find/gimick/player_flip.h"
#include "kit/game_manager.h"

namespace gimick {

/// What every gadget reacts to: a collider of the trigger tag entering, each entry starting one more sequence.
class Gadget : public engine::Component {
 public:
  engine::Ref<engine::GameObject> emojiObject;

  void OnTriggerEnter(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(Gadget, (engine::Component), (emojiObject), (), ())

 protected:
  /// The tag of the colliders the gadget reacts to.
  virtual const char* TriggerTag() const { return "Player"; }
  virtual engine::Routine Sequence() = 0;
  /// Shows or hides a scene object when it is set.
  static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
  static void PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::Ref<engine::AudioClip>& clip);
  /// The end of a losing sequence: the dog's and the character's game-over animations, the emoji, the game over.
  engine::Routine Lose(engine::Ref<DogObject> dog, engine::Ref<PlayerFlip> player, engine::Ref<kit::GameManager> game);
};

class GoalObject final : public Gadget {
 public:
  engine::Ref<kit::GameManager> gameManager;
  engine::Ref<PlayerFlip> playerFlip;
  engine::Ref<engine::GameObject> presentObjectSanta;  ///< the present in the character's hands
  engine::Ref<engine::GameObject> presentObjectTree;   ///< the present under the tree
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> noise;

  BOOST_DESCRIBE_CLASS(GoalObject, (Gadget),
                       (gameManager, playerFlip, presentObjectSanta, presentObjectTree, audioSource, noise),
                       (), ())

 protected:
  engine::Routine Sequence() override;
};

class TvObject final : public Gadget {
 public:
  engine::Ref<kit::GameManager> gameManager;
  engine::Ref<DogObject> dogObject;
  engine::Ref<PlayerFlip> playerFlip;
  engine::Ref<engine::GameObject> monitorObject;  ///< the screen picture
  engine::Ref<engine::GameObject> noiseObject;    ///< the screen noise
  engine::Ref<engine::GameObject> hitEffect;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> noise;

  BOOST_DESCRIBE_CLASS(TvObject, (Gadget),
                       (gameManager, dogObject, playerFlip, monitorObject, noiseObject, hitEffect, audioSource, noise),
                       (), ())

 protected:
  engine::Routine Sequence() override;
};

class LampObject final : public Gadget {
 public:
  engine::Ref<kit::GameManager> gameManager;
  engine::Ref<DogObject> dogObject;
  engine::Ref<PlayerFlip> playerFlip;
  engine::Ref<engine::GameObject> lampLight;
  engine::Ref<engine::GameObject> lampEffect;

  BOOST_DESCRIBE_CLASS(LampObject, (Gadget), (gameManager, dogObject, playerFlip, lampLight, lampEffect),
                       (), ())

 protected:
  const char* TriggerTag() const override { return "Stage"; }
  engine::Routine Sequence() override;
};

class FanObject final : public Gadget {
 public:
  engine::Ref<PlayerFlip> playerFlip;
  engine::Ref<engine::GameObject> hitEffect;
  engine::Ref<engine::GameObject> stunEffect;

  BOOST_DESCRIBE_CLASS(FanObject, (Gadget), (playerFlip, hitEffect, stunEffect), (), ())

 protected:
  engine::Routine Sequence() override;
};

class SwitchObject final : public Gadget {
 public:
  engine::Ref<engine::GameObject> switchObject;
  engine::Ref<engine::GameObject> doorObject;
  engine::Ref<engine::GameObject> stepEffect;
  engine::Ref<engine::GameObject> vanishEffect;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> step;
  engine::Ref<kit::GameManager> gameManager;  ///< carried for content; no step reads it
  engine::Ref<PlayerFlip> playerFlip;         ///< carried for content; no step reads it

  BOOST_DESCRIBE_CLASS(SwitchObject, (Gadget),
                       (switchObject, doorObject, stepEffect, vanishEffect, audioSource, step, gameManager,
                        playerFlip),
                       (), ())

 protected:
  engine::Routine Sequence() override;
};

}  // namespace gimick
