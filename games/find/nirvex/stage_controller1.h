// StageController1: the whole Nirvex game. A press above H div 20 turns the house and its garden together; a press
// that never moved more than 5 pixels in one frame while turning is a tap, and its release casts a ray (100 world
// units) from the main camera: the first remaining pair holding the hit object is found (sound, effect at both of
// its objects), anything else is a wrong tap. Found objects keep their colliders, so tapping one again is wrong.
// When no pair remains the game is cleared and, 0.5 s later, the controller disables itself.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/render/virtual_camera.h"
#include "games/find/common/stage_controller.h"

namespace nirvex {

/// A pair of hidden objects, found together.
struct ObjectGroup {
  engine::Ref<engine::GameObject> object1;
  engine::Ref<engine::GameObject> object2;
};
BOOST_DESCRIBE_STRUCT(ObjectGroup, (), (object1, object2))

class StageController1 final : public find::StageControllerBase {
 public:
  engine::Ref<engine::Transform> objectToRotate2;   ///< turned with objectToRotate
  bool wasDragging = false;                         ///< the current press has become a drag
  bool isScrolling = false;                         ///< not read by any rule
  float scrollSpeed = 0.03f;                        ///< not read by any rule
  float rotationSpeedCreative = 1;                  ///< not read by any rule
  std::vector<ObjectGroup> objectGroups;            ///< the pairs, in scene order
  std::vector<ObjectGroup> remainingObjectGroups;   ///< pairs not yet found (a copy made at start)
  engine::Ref<engine::GameObject> gameClearCanvas;  ///< clear screen, hidden at start
  engine::Ref<engine::GameObject> caption;          ///< instruction text, hidden at the clear
  engine::Ref<engine::GameObject> fingerObject;     ///< hand hint, hidden at the clear
  engine::Ref<engine::GameObject> wrongMarker;      ///< wrong-tap marker
  engine::Ref<engine::AudioSource> audioSource;     ///< plays the clips
  engine::Ref<engine::AudioClip> wrongSound;        ///< wrong tap
  engine::Ref<engine::AudioClip> correctSound;      ///< pair found
  engine::Ref<engine::GameObject> effectPrefab;     ///< spawned at each object of a found pair
  engine::Ref<engine::VirtualCamera> playCamera;    ///< play view
  engine::Ref<engine::VirtualCamera> clearCamera;   ///< clear view

  StageController1() : StageControllerBase(20) {}

  /// The selection test of a tap at the pointer.
  void CheckObjectSelection();
  /// Spawns effectPrefab at each of the two objects (each when set).
  void ShowEffect(const engine::Ref<engine::GameObject>& first, const engine::Ref<engine::GameObject>& second);
  /// Shows the wrong marker with the wrong sound (find::ShowWrongMarker).
  void ShowWrongMarker();
  void GameClear();
  void SwitchToClearCamera();

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "StageController1"; }

  BOOST_DESCRIBE_CLASS(StageController1, (find::StageControllerBase),
                       (objectToRotate2, wasDragging, isScrolling, scrollSpeed, rotationSpeedCreative, objectGroups,
                        remainingObjectGroups, gameClearCanvas, caption, fingerObject, wrongMarker, audioSource,
                        wrongSound, correctSound, effectPrefab, playCamera, clearCamera, CheckObjectSelection,
                        ShowWrongMarker, GameClear, SwitchToClearCamera),
                       (), ())

 private:
  engine::Routine AfterClear();
};

}  // namespace nirvex
