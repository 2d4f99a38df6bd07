// ToiletPaperRoll: a tappable toilet-paper roll of the Quorvel board, lying with its paper unrolled as a strip.
//
// A tap on a roll that no other roll overlaps rolls its strip up (1 s), shrinks the roll away and puts a paper of
// its colour on the first free spot of the paper bar; a roll that another roll overlaps makes a smaller roll,
// bumps, springs back and asks the manager for a colour pass. A roll that finds an overlap or a full bar after a
// full roll-up springs back too.
//
// Overlaps are kept symmetric from trigger contacts: only colliders whose own object carries a ToiletPaperRoll count
// as the other side (a roll's child colliders report to the roll through its body, so a growing core can run into
// a neighbour). A destroyed roll leaves every list. The busy flags clear when the roll animation ends, so a roll can
// be tapped again while its vanish or spring-back still plays.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "games/jam/quorvel/paper_color.h"

namespace quorvel {

class QuorvelManager;

class ToiletPaperRoll final : public engine::Component {
 public:
  engine::Ref<engine::Transform> paperCore;   ///< the roll's cylinder (child); its local x is its axis
  engine::Ref<engine::Transform> paperSheet;  ///< the unrolled strip (child)
  quorvel::PaperColor paperColor = quorvel::PaperColor::White;  ///< the roll's colour
  engine::Ref<engine::AudioSource> audioSource;                 ///< plays the roll's sounds (added when unset)
  float rollDuration = 1;                                       ///< seconds of a full roll-up
  float moveDuration = 0.5f;                        ///< seconds of the core's and strip's slide in a full roll-up
  float initialCoreScale = 0.5f;                    ///< core thickness at rest (local scale y and z)
  float finalCoreScale = 1.5f;                      ///< core thickness after a full roll-up
  engine::Vector3 paperInitialScale{1, 1, 1};       ///< strip local scale at rest
  float vanishDuration = 0.2f;                      ///< seconds of the shrink when the roll leaves
  engine::Vector3 normalSheetFinalScale{1, 0, 1};   ///< strip local scale after a full roll-up
  float coreZMovement = 1;                          ///< core slide along its local z in a full roll-up
  float sheetZMovement = 10;                        ///< strip slide along its local z in a full roll-up
  engine::Ref<engine::AudioClip> rollSound;         ///< roll start
  engine::Ref<engine::AudioClip> getSound;          ///< paper gained
  engine::Ref<engine::AudioClip> bumpSound;         ///< bump
  float overlapRollDuration = 1;                    ///< seconds of the blocked roll
  float overlapMoveDuration = 0.5f;                 ///< seconds of the blocked roll's slide
  float overlapFinalCoreScale = 1.2f;               ///< core thickness reached by the blocked roll
  engine::Vector3 overlapSheetFinalScale{1, 0, 1};  ///< strip scale reached by the blocked roll
  float overlapCoreZMovement = 0.5f;                ///< core slide of the blocked roll
  float overlapSheetZMovement = 5;                  ///< strip slide of the blocked roll

  /// @name Read-only values
  ///@{
  quorvel::PaperColor PaperColor() const { return paperColor; }
  bool IsProcessing() const { return isProcessing; }
  bool IsRolling() const { return isRolling; }
  /// The rolls that overlap this one now (destroyed ones may linger until the next frame).
  const std::vector<engine::Ref<ToiletPaperRoll>>& OverlappingPapers() const { return overlappingPapers; }
  ///@}

  /// Lists `other` as overlapping this roll (when it exists and is not yet listed).
  void AddOverlappingPaper(ToiletPaperRoll* other);
  /// Takes `other` off the list, then drops every destroyed roll from it.
  void RemoveOverlappingPaper(ToiletPaperRoll* other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  std::string TypeName() const override { return "ToiletPaperRoll"; }

  BOOST_DESCRIBE_CLASS(ToiletPaperRoll, (engine::Component),
                       (paperCore, paperSheet, paperColor, audioSource, rollDuration, moveDuration, initialCoreScale,
                        finalCoreScale, paperInitialScale, vanishDuration, normalSheetFinalScale, coreZMovement,
                        sheetZMovement, rollSound, getSound, bumpSound, overlapRollDuration, overlapMoveDuration,
                        overlapFinalCoreScale, overlapSheetFinalScale, overlapCoreZMovement, overlapSheetZMovement),
                       (), ())

 private:
  void FullRollUp();
  void BlockedRoll();
  void Collect();
  void ResetRoll();
  /// The shared roll animation: all tweens start together; the sequence targets the roll.
  engine::Sequence RollAnimation(float duration, float slide, float coreScale, float coreMove,
                                 engine::Vector3 sheetScale, float sheetMove);
  void KillTweens();
  void PlayOnce(const engine::Ref<engine::AudioClip>& clip);
  /// Drops destroyed rolls from the list; answers how many went.
  int DropDestroyed();
  bool Lists(const ToiletPaperRoll* roll) const;

  // runtime state
  bool isProcessing = false;
  bool isRolling = false;
  engine::Ref<QuorvelManager> manager;
  std::vector<engine::Ref<ToiletPaperRoll>> overlappingPapers;
  engine::Vector3 initialCorePosition;
  engine::Vector3 initialSheetPosition;
};

}  // namespace quorvel
