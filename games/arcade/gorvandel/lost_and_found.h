// LostAndFound: the river game's small tap game. Two characters each miss two objects lying in the scene. A tap on
// one of a character's objects flies it to the character in 1 s (straight and linear), plays the character's voice
// and, on arrival, removes it and pops its check mark; when both of a character's objects are found its confetti
// bursts, its wish bubble goes and it plays "Clear" (at the second tap; the arrival plays "Clear" again). A tap on
// anything else shows the cross mark for 1 s with the fail sound; a tap on nothing does nothing, and a tap on an
// object already found is ignored. The game never ends by itself. The bubbles (and a hint) show after a delay.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace gorvandel {

/// One character of the tap game (filled in the scene).
struct CharacterSetup {
  engine::Ref<engine::GameObject> characterObject;  ///< carried for content; no step reads it
  engine::Ref<engine::Transform> characterSpot;     ///< where found objects fly to
  engine::Ref<engine::GameObject> correctObject1;
  engine::Ref<engine::GameObject> correctObject2;
  engine::Ref<engine::Image> checkUI1;
  engine::Ref<engine::Image> checkUI2;
  engine::Ref<engine::AudioClip> correctVoice;
  engine::Ref<engine::AudioClip> failVoice;  ///< carried for content; no step plays it
  engine::Ref<engine::Animator> animator;    ///< optional; plays "Clear"
  engine::Ref<engine::GameObject> uiObject;  ///< optional wish bubble
  engine::Ref<engine::GameObject> confettiEffect;
};
BOOST_DESCRIBE_STRUCT(CharacterSetup, (),
                      (characterObject, characterSpot, correctObject1, correctObject2, checkUI1, checkUI2, correctVoice,
                       failVoice, animator, uiObject, confettiEffect))

class LostAndFound final : public engine::Component {
 public:
  static constexpr const char* kClearState = "Clear";
  static constexpr float kFlightSeconds = 1;
  static constexpr float kCrossSeconds = 1;
  static constexpr float kCheckPopSeconds = 0.1f;

  /// @name Fields (scene)
  ///@{
  CharacterSetup character1;
  CharacterSetup character2;
  engine::Ref<engine::GameObject> crossMark;
  engine::Ref<engine::AudioClip> failSound;
  engine::Ref<engine::AudioClip> checkSound;
  engine::Ref<engine::GameObject> delayedUIObject;
  float delayBeforeShowingUI = 3;
  engine::Ref<engine::AudioSource> audioSource;
  bool isGameActive = true;
  bool character1Object1Tapped = false;
  bool character1Object2Tapped = false;
  bool character2Object1Tapped = false;
  bool character2Object2Tapped = false;
  ///@}

  /// Handles a tap at `screen` (pixels): the ray from the main camera decides.
  void HandleTap(engine::Vector3 screen);

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(LostAndFound, (engine::Component),
                       (character1, character2, crossMark, failSound, checkSound, delayedUIObject, delayBeforeShowingUI,
                        audioSource, isGameActive, character1Object1Tapped, character1Object2Tapped,
                        character2Object1Tapped, character2Object2Tapped),
                       (), ())

 private:
  bool CheckCorrectObject(engine::GameObject& hit, CharacterSetup& character, bool& flag1, bool& flag2);
  void CheckCharacterCompletion(CharacterSetup& character, bool flag1, bool flag2);
  engine::Routine ShowDelayedUI();
  engine::Routine ShowCharacterUI(engine::Ref<engine::GameObject> bubble);
  engine::Routine MoveAndCheck(engine::Ref<engine::GameObject> object, engine::Vector3 target,
                               engine::Ref<engine::Image> mark, engine::Ref<engine::Animator> animator);
  void AnimateCheckUI(engine::Image& mark);
  engine::Routine ShowCrossMark();
  void Play(engine::AudioClip* clip);
};

}  // namespace gorvandel
