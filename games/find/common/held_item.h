// A held item of the organiser games: an item the player picks up and carries in the plane z = fixedZPosition,
// 10 world units per screen width (x) and height (y) of finger travel from the press, offset from where it stood
// by the member's hold offset. While held it shows its hint label (taken from the organiser's entry at start);
// a wrong drop bounces it back to where the press found it resting (0.5 s, OutBounce). A press during that bounce
// stops it and carries the item from where it is, keeping its resting place as the place a wrong drop returns to.
// Members decide what a press and a release do beyond that.
#pragma once

#include <boost/describe.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace find {

class HeldItem : public engine::Component {
 public:
  engine::Vector3 initialPosition;               ///< world position the item returns to
  engine::Vector3 initialMousePosition;          ///< pointer (pixels) at the press
  bool isDragging = false;                       ///< a drag is in progress
  float fixedZPosition = -20;                    ///< world z while held
  float fixedYPosition = 0.5f;                   ///< not read by any rule
  engine::Ref<engine::GameObject> hintUI;        ///< this item's hint label
  engine::Ref<engine::AudioClip> grabSound;      ///< played at the press
  engine::Ref<engine::AudioSource> audioSource;  ///< plays the item's clips

  /// Takes this item's hint label from the organiser's entry, when the scene has an organiser and an entry.
  void SetupHintUI();
  /// Bounces the item back to where it last rested (initialPosition, unless it was caught on its way back).
  void ResetPosition();

  void Start() override;
  void Update() override;

  BOOST_DESCRIBE_CLASS(HeldItem, (engine::Component),
                       (initialPosition, initialMousePosition, isDragging, fixedZPosition, fixedYPosition, hintUI,
                        grabSound, audioSource, SetupHintUI, ResetPosition),
                       (), ())

 protected:
  /// Where the held item stands from its press position before any finger travel.
  virtual engine::Vector2 HoldOffset() const { return {0, 0}; }
  /// The press: starts the hold, shows the hint, plays the grab sound.
  void BeginHold();
  /// The release: ends the hold, hides the hint.
  void EndHold();

 private:
  engine::Vector3 home_;  // where the item last rested: where a wrong drop returns
  engine::Tween bounce_;
};

}  // namespace find
