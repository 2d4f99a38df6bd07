// MatchManager: the Weskel game. Boxes arrive one after another, each wanting objects of one colour; a tapped object
// of that colour hops into the next spot of the box (rise to height 2, across, drop, a squash), one of another
// colour shakes. A rise that meets a wall or a pane falls back to its place in 0.3 s and gives its spot back.
//
// When the spots are all taken by a landing, the box closes 0.7 s later, once per box: its lid drops (0.3 s), a
// pause (0.5 s), and the box with its objects slides off to x = 25 (0.5 s); then the next box arrives, or after the
// last box the clear screen shows and further taps are ignored. There is no game over.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"

namespace weskel {

class MatchObject;

/// One box, in the order they come.
struct BoxConfig {
  std::string colorName;                     ///< the colour the box wants
  engine::Ref<engine::GameObject> boxPrefab;  ///< its template; holds an inactive child "Lid", closed at local zero
};
BOOST_DESCRIBE_STRUCT(BoxConfig, (), (colorName, boxPrefab))

class MatchManager final : public engine::Component {
 public:
  static constexpr float kRiseHeight = 2;
  static constexpr float kHopStepSeconds = 0.2f;
  static constexpr float kSquashSeconds = 0.1f;
  static constexpr float kFallBackSeconds = 0.3f;
  static constexpr float kCloseDelaySeconds = 0.7f;
  static constexpr float kLidSeconds = 0.3f;
  static constexpr float kLidPauseSeconds = 0.5f;
  static constexpr float kSlideOutSeconds = 0.5f;
  static constexpr float kSlideOutX = 25;
  static constexpr float kArriveSeconds = 0.25f;
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeMagnitude = 0.1f;

  std::vector<BoxConfig> boxConfigs;
  std::vector<engine::Ref<engine::Transform>> spots;  ///< filled in order; the same spots serve every box
  engine::Ref<engine::Transform> clearBoxSpawnPoint;  ///< where a new box is made
  engine::Ref<engine::Transform> clearBoxPoint;       ///< where the box waits while it is filled
  engine::Ref<engine::GameObject> setEffectPrefab;    ///< at a spot when an object lands
  engine::Ref<engine::GameObject> glassHitEffectPrefab;  ///< where a blocked object lands back
  engine::Ref<engine::GameObject> clearEffectPrefab;     ///< no rule uses it
  engine::Ref<engine::GameObject> clearCanvas;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> hitSound;
  engine::Ref<engine::AudioClip> setSound;
  engine::Ref<engine::AudioClip> closeLid;
  engine::LayerMask wallLayer{0};
  engine::LayerMask glassLayer{0};
  std::int32_t currentBoxIndex = 0;
  std::int32_t currentSpotIndex = 0;
  engine::Ref<engine::GameObject> currentBox;
  std::vector<engine::Ref<engine::GameObject>> matchedObjects;
  std::int32_t clearedBoxes = 0;

  /// A tap on an object: it hops into the box when its colour is wanted, else it shakes.
  void OnMatchObjectTapped(MatchObject& object);
  /// Closes the box and sends it off (called by name 0.7 s after the last spot is filled).
  void TriggerClearBoxAnimation();
  void ShowClearCanvas();

  /// @name State, read-only
  ///@{
  bool IsCleared() const { return isCleared; }
  /// The colour the current box wants ("" without a box).
  std::string WantedColor() const;
  ///@}

  void Start() override;
  std::string TypeName() const override { return "weskel::MatchManager"; }

  BOOST_DESCRIBE_CLASS(MatchManager, (engine::Component),
                       (boxConfigs, spots, clearBoxSpawnPoint, clearBoxPoint, setEffectPrefab, glassHitEffectPrefab,
                        clearEffectPrefab, clearCanvas, audioSource, hitSound, setSound, closeLid, wallLayer,
                        glassLayer, currentBoxIndex, currentSpotIndex, currentBox, matchedObjects, clearedBoxes,
                        TriggerClearBoxAnimation, ShowClearCanvas),
                       (), ())

 private:
  void BringInBox();
  void PlaceInSpot(MatchObject& object);
  void Land(MatchObject& object, engine::Transform& spot);
  bool IsBlocked(const MatchObject& object) const;
  void FinishBox();
  engine::Routine Shake(engine::Ref<engine::Transform> object, float duration, float magnitude);
  void PlayOnce(const engine::Ref<engine::AudioClip>& clip);
  void Effect(const engine::Ref<engine::GameObject>& prefab, engine::Vector3 at);

  // runtime state
  bool closeScheduled = false;
  bool isCleared = false;
};

}  // namespace weskel
