// BlockDragPhysics: a Plasket letter block, the swept drag body (games/jam/common) capped at 20.
//
// Dropped into a "Goal" zone whose word has a closed slot for its letter, it glides to the goal's move point
// (0.2 s) and into the slot, shrinking to nothing (0.5 s); then the slot opens and the block is gone. A block
// gliding in ignores further goals. Without a slot it is bounced straight away from the goal, height included.
// Its press is always taken (also mid-glide or mid-bounce); its release is ignored only while it is bounced.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/audio/audio_clip.h"
#include "games/jam/common/swept_drag_body.h"
#include "games/jam/plasket/word_stage_manager.h"

namespace plasket {

class BlockDragPhysics final : public jam::SweptDragBody {
 public:
  static constexpr float kToMovePointSeconds = 0.2f;
  static constexpr float kIntoSlotSeconds = 0.5f;

  std::string letter;                           ///< the block's letter, compared exactly
  engine::Ref<engine::AudioClip> LetterSetSound;  ///< played when the letter is set

  /// The block is gliding into a slot.
  bool IsSettingLetter() const { return isSettingLetter; }

  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "plasket::BlockDragPhysics"; }

  BOOST_DESCRIBE_CLASS(BlockDragPhysics, (jam::SweptDragBody), (letter, LetterSetSound), (), ())

 protected:
  jam::SweptDragSettings DragRules() const override;

 private:
  engine::Routine CorrectLetterSequence(LetterMapping* slot, engine::Ref<engine::GameObject> goal);

  // runtime state
  bool isSettingLetter = false;
};

}  // namespace plasket
