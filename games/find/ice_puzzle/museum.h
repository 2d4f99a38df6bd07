// The museum reveals of IcePuzzle. Museum: after a camera move the player taps, the freed fossil flies to its
// stand and settles with a squash and a bounce, the crowd spins and cheers, coin effects burst one after another
// and a counter counts from 0 % to 20 %; then its button shows. Museum1: after a camera move the crowd boos,
// four effects follow each other and its canvas shows. Both run from their Start, so the group they sit in plays
// when it is first activated (see MuseumDoor).
#pragma once

#include <boost/describe.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/render/text_mesh.h"
#include "engine/render/virtual_camera.h"

namespace ice_puzzle {

class Museum final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fossilObject;  ///< the fossil display, shown when the intro ends
  engine::Ref<engine::Transform> targetObject;   ///< the fossil that flies to its stand
  engine::Vector3 targetPosition;                ///< world position of the stand
  float moveDuration = 1;
  engine::Vector3 scaleDownTo{0.25f, 0.25f, 0.25f};  ///< squash after landing
  float scaleDuration = 0.5f;                    ///< seconds of each squash step
  engine::Vector3 originalScale;                 ///< taken at start
  engine::Ref<engine::TextMesh> textComponent;   ///< the percentage counter
  float startValue = 0;
  float endValue = 20;
  float valueChangeDuration = 1.5f;
  engine::Ref<engine::GameObject> ShadowBone;    ///< hidden when the fossil lands
  engine::Ref<engine::GameObject> TapText;
  engine::Ref<engine::GameObject> Button;        ///< shown at the end
  engine::Ref<engine::GameObject> FitEffect;
  engine::Ref<engine::GameObject> CoinEffect;
  engine::Ref<engine::GameObject> CoinEffect2;
  engine::Ref<engine::GameObject> CoinEffect3;
  engine::Ref<engine::GameObject> CoinEffect4;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> fit;
  engine::Ref<engine::AudioClip> cheer;
  engine::Ref<engine::VirtualCamera> activeCamera;   ///< the intro view
  engine::Ref<engine::VirtualCamera> targetCamera;   ///< the stand view
  engine::Ref<engine::VirtualCamera> targetCamera2;  ///< the flight view
  bool isClicked = false;
  engine::Ref<engine::GameObject> human;         ///< the crowd; each direct child with an animation controller spins

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(Museum, (engine::Component),
                       (fossilObject, targetObject, targetPosition, moveDuration, scaleDownTo, scaleDuration,
                        originalScale, textComponent, startValue, endValue, valueChangeDuration, ShadowBone, TapText,
                        Button, FitEffect, CoinEffect, CoinEffect2, CoinEffect3, CoinEffect4, audioSource, fit, cheer,
                        activeCamera, targetCamera, targetCamera2, isClicked, human),
                       (), ())

 private:
  engine::Routine Intro();
  engine::Routine Reveal();
  void WriteCounter(float value) const;
  void Play(const engine::Ref<engine::AudioClip>& clip) const;
};

class Museum1 final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Effect;
  engine::Ref<engine::GameObject> Effect2;
  engine::Ref<engine::GameObject> Effect3;
  engine::Ref<engine::GameObject> Effect4;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> boo;
  engine::Ref<engine::VirtualCamera> activeCamera;
  engine::Ref<engine::VirtualCamera> targetCamera;
  engine::Ref<engine::VirtualCamera> targetCamera2;  ///< unused
  engine::Ref<engine::GameObject> uiCanvas;          ///< shown at the end
  bool isClicked = false;                            ///< unused
  engine::Ref<engine::GameObject> human;             ///< unused

  void Start() override;

  BOOST_DESCRIBE_CLASS(Museum1, (engine::Component),
                       (Effect, Effect2, Effect3, Effect4, audioSource, boo, activeCamera, targetCamera, targetCamera2,
                        uiCanvas, isClicked, human),
                       (), ())

 private:
  engine::Routine Boo();
};

/// MuseumDoor: bound to an end screen's "Next" button; hides that screen and opens its museum group, whose
/// sequence then starts.
class MuseumDoor final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvas;  ///< the end screen to hide
  engine::Ref<engine::GameObject> museum;  ///< the group to activate

  void Open();

  BOOST_DESCRIBE_CLASS(MuseumDoor, (engine::Component), (canvas, museum, Open), (), ())
};

}  // namespace ice_puzzle
