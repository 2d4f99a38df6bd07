// WordStageManager: the word goals of Plasket and their completion.
//
// Each goal is a "Goal" trigger zone with a row of letter slots. A block whose letter has a still-closed slot in the
// goal glides into it (BlockDragPhysics); a slot chosen for a gliding block is held for it, so a second block of the
// same letter takes the next slot. When the last slot of a goal opens, its completion plays: effect, sound, a
// marker swap and a completion object sliding across the screen (0.9 s); after the last goal the clear screen
// follows 1 s after that completion started. There is no losing.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace plasket {

/// One letter slot of a word.
struct LetterMapping {
  std::string letter;                               ///< compared exactly with a block's letter
  engine::Ref<engine::GameObject> closedLetterObject;  ///< the closed look; none once the slot is filled
  engine::Ref<engine::GameObject> openLetterObject;    ///< the filled look, shown when the slot is filled

  // runtime state: the block gliding into this slot
  engine::Ref<engine::GameObject> heldBy;
};
BOOST_DESCRIBE_STRUCT(LetterMapping, (), (letter, closedLetterObject, openLetterObject))

/// One word goal.
struct GoalData {
  engine::Ref<engine::GameObject> goalObject;  ///< the zone, tagged "Goal", with a trigger collider
  std::vector<LetterMapping> letterMappings;   ///< the word's slots in order
  engine::Ref<engine::GameObject> completeObject;  ///< slides across when the word is complete, then destroyed
  engine::Ref<engine::GameObject> completeObjectMiniBefore;
  engine::Ref<engine::GameObject> completeObjectMiniAfter;
  engine::Ref<engine::GameObject> completeEffect;  ///< activated when the word is complete
  engine::Ref<engine::AudioClip> completeSound;
  engine::Ref<engine::Transform> movePosition;  ///< the point in front of the goal a block glides to first
};
BOOST_DESCRIBE_STRUCT(GoalData, (),
                      (goalObject, letterMappings, completeObject, completeObjectMiniBefore, completeObjectMiniAfter,
                       completeEffect, completeSound, movePosition))

class WordStageManager final : public engine::Component {
 public:
  static constexpr float kSlideInSeconds = 0.2f;
  static constexpr float kRestSeconds = 0.5f;
  static constexpr float kSlideOutSeconds = 0.2f;
  static constexpr float kClearDelaySeconds = 1;

  /// The last manager created.
  static engine::Ref<WordStageManager> Instance;

  std::vector<GoalData> goalDatas;
  engine::Ref<engine::Transform> completeInPosition;
  engine::Ref<engine::Transform> completeCenterPosition;
  engine::Ref<engine::Transform> completeOutPosition;
  engine::Ref<engine::AudioSource> audioSource;  ///< plays the goals' completion sounds
  engine::Ref<engine::GameObject> clearCanvas;

  /// The first closed slot for `letter` in the goals of `goal` that no gliding block holds, or null.
  LetterMapping* GetLetterMapping(const engine::GameObject& goal, const std::string& letter);
  /// The first goal entry of `goal`, or null.
  GoalData* FindGoalData(const engine::GameObject& goal);
  /// Plays the goal's completion when all its slots are filled, then tests for the clear.
  void CheckGoalCompletion(const engine::GameObject& goal);
  /// No slot of any goal is still closed.
  bool AreAllGoalsCompleted() const;

  void Awake() override;
  std::string TypeName() const override { return "plasket::WordStageManager"; }

  BOOST_DESCRIBE_CLASS(WordStageManager, (engine::Component),
                       (goalDatas, completeInPosition, completeCenterPosition, completeOutPosition, audioSource,
                        clearCanvas),
                       (), ())

 private:
  engine::Routine ShowClearCanvas();
};

}  // namespace plasket
