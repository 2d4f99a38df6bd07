// The tap-objects gate: the player taps a set of blockers or supports away, and once every listed one is gone the
// game's next step starts (Falnop's walk, Kesmor's judgement).
//
// `TapObjectsGate` is the manager's part: every frame until it has opened it looks at `tapObjects`; while any of
// them is itself active (its own flag, parents not counted) it waits, otherwise (an empty list too) it opens once,
// hides `fingerUI` and tells the member to start its next step. An unset or destroyed entry counts as removed.
//
// `TapToReplace` is the tap object: a press on it switches its collider and renderer off (it vanishes and cannot be
// tapped again), shows `startObject` in its place (a loose, falling version, a puff) and plays `tapSound`; 1 s of
// scaled time later the object is deactivated, and only then does the gate count it as removed. A tap object
// without `startObject` ignores taps, so it can never be removed.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace action {

class TapObjectsGate {
 public:
  std::vector<engine::Ref<engine::GameObject>> tapObjects;  ///< the objects the player must remove
  engine::Ref<engine::GameObject> fingerUI;                 ///< hand hint, hidden when the gate opens
  bool allObjectsDisabled = false;                          ///< the gate has opened

  /// Whether any listed object is still itself active.
  bool AnyTapObjectActive() const;

  BOOST_DESCRIBE_CLASS(TapObjectsGate, (), (tapObjects, fingerUI, allObjectsDisabled), (), ())

 protected:
  /// One frame of the gate; answers true on the one frame it opens (the member then starts its next step).
  bool GateOpensNow();
};

class TapToReplace final : public engine::Component {
 public:
  /// Scaled seconds from the tap until the tapped object is deactivated.
  static constexpr float kRemoveDelay = 1;

  engine::Ref<engine::GameObject> startObject;     ///< shown in the tapped object's place
  engine::Ref<engine::GameObject> tapObject;       ///< its own object, taken when it starts
  engine::Ref<engine::AudioSource> audioSource;    ///< plays the tap sound
  engine::Ref<engine::AudioClip> tapSound;

  void Start() override;
  void OnPointerDown(const engine::PointerEventData&) override;

  BOOST_DESCRIBE_CLASS(TapToReplace, (engine::Component), (startObject, tapObject, audioSource, tapSound), (), ())

 private:
  engine::Routine RemoveLater();
};

}  // namespace action
