// Piece drag: the family rule of the find games in which the player drags a piece onto its spot in a diorama.
//
// Rules:
//   - A press on the piece's collider counts only at or below the line 3 x (H div 4); it starts the drag, sets
//     `isObjectBeingDragged` of the stage controller (skipped, the rest done, when none is set), stores the pointer
//     and the piece's world position (where a wrong drop returns to) and clears the spot flags.
//   - While dragged the piece stands at world (start x + dx x 0.02, fixedYPosition, start z + dy x 0.04), dx and dy
//     the pointer's pixel move from the press.
//   - Trigger contacts: the target spot sets the correct flag, the fail spot (members that have one) the fail flag,
//     any other collider clears the correct flag; leaving a spot clears its flag. Deactivated spots give no exit:
//     the next press clears the flags.
//   - Release (also after an ignored press): correct beats fail; a drop on neither shows the wrong marker and
//     bounces the piece back in 0.5 s (OutBounce) to where it rested at the accepted press, in its parent's space,
//     so a tray scrolled meanwhile takes it along; an accepted press during the bounce stops it (the piece follows
//     the finger at once) and keeps that home.
//   - A hit hides the spots, turns the piece's renderer off, shows the after object with the correct sound and the
//     effect, and pops it from scale 0 through x0.3, x1.3 to x1 (0.15 s each); members whose pieces leave then
//     deactivate the piece 0.5 s later (scaled).
//   - A placed piece ignores presses (it may stay active, invisible, where a later drag happens).
// Members name the spots and after objects with their own fields and give their values by Settings().
#pragma once

#include <boost/describe.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "games/find/common/stage_controller.h"

namespace find {

/// What differs between the members of the piece drag.
struct PieceDragSettings {
  bool spotsShownWhileDragged = false;  ///< both spots hidden at start and at each release, shown while dragged
  bool leavesAfterCorrectHit = true;    ///< the piece deactivates itself after the correct pop
};

/// The spots and after objects of a member (fail ones null when the member has none).
struct PieceSpots {
  engine::GameObject* target = nullptr;
  engine::GameObject* after = nullptr;
  engine::GameObject* fail = nullptr;
  engine::GameObject* failAfter = nullptr;
};

class PieceDrag : public engine::Component {
 public:
  engine::Ref<engine::GameObject> wrongMarker;                ///< the wrong-move marker
  engine::Ref<engine::GameObject> setEffectPrefab;            ///< effect spawned where the after object stands
  engine::Ref<find::StageControllerBase> stageController;     ///< receives isObjectBeingDragged
  bool isDragging = false;                                    ///< a drag is in progress
  bool isCorrectPosition = false;                             ///< inside the target trigger
  engine::Vector3 initialMousePosition;                       ///< pointer (pixels) at the accepted press
  engine::Vector3 initialPosition;                            ///< world position the piece returns to
  engine::Ref<engine::Collider> targetCollider;               ///< collider of the target spot (taken at start)
  engine::Vector3 originalScale;                              ///< local scale of the after object (taken at start)
  engine::Vector3 localStartPosition;                         ///< local position at start
  engine::Ref<engine::AudioSource> audioSource;               ///< plays the clips
  engine::Ref<engine::AudioClip> wrongSound;                  ///< wrong drop
  engine::Ref<engine::AudioClip> correctSound;                ///< hit (the fail hit too)
  float fixedYPosition = 0;                                   ///< world height while dragged

  /// Shows the wrong marker with the wrong sound (find::ShowWrongMarker).
  void ShowWrongMarker();

  /// @name Read-only values
  ///@{
  bool IsFailPosition() const { return isFailPosition_; }
  bool IsPlaced() const { return placed_; }
  ///@}

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(PieceDrag, (engine::Component),
                       (wrongMarker, setEffectPrefab, stageController, isDragging, isCorrectPosition,
                        initialMousePosition, initialPosition, targetCollider, originalScale, localStartPosition,
                        audioSource, wrongSound, correctSound, fixedYPosition, ShowWrongMarker),
                       (), ())

 protected:
  /// @name Member hooks
  ///@{
  virtual const PieceDragSettings& Settings() const = 0;
  virtual PieceSpots Spots() const = 0;
  ///@}

 private:
  void SetSpotsActive(bool on) const;
  void CorrectHit();
  void FailHit();
  /// Hides the spots and the piece's renderer, plays the hit and pops `after` up to `scale`.
  void Place(engine::GameObject* after, engine::Vector3 scale, bool leaves);

  // runtime state
  bool isFailPosition_ = false;
  engine::Ref<engine::Collider> failCollider_;
  engine::Vector3 originalScaleFail_;
  bool placed_ = false;
  engine::Vector3 pressLocal_;  // local rest position at the last press (or at start): where a wrong drop returns
  engine::Tween return_;
};

}  // namespace find
