// DragItems: a Cravint tool the player drags onto the pegboard. While held it shows its hint label and stands in
// the plane z = fixedZPosition, 10 world units per screen width or height of finger travel from the press. Touching
// any place of the organiser (its own or not) makes that place the current one; the release hands the item to the
// organiser's placement test, or bounces it back with the wrong marker when it touches no place.
#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "games/find/common/organizer_manager.h"

namespace cravint {

class DragItems final : public find::OrganizerItem {
 public:
  engine::Vector3 initialPosition;                 ///< world position the item returns to
  engine::Vector3 initialMousePosition;            ///< pointer (pixels) at the press
  bool isDragging = false;                         ///< a drag is in progress
  float fixedZPosition = -20;                      ///< world z while dragged
  float fixedYPosition = 0.5f;                     ///< not read by any rule
  engine::Ref<engine::GameObject> currentPlacement;  ///< the place the item touches now
  engine::Ref<engine::GameObject> hintUI;          ///< this item's hint label (from the organiser at start)
  engine::Ref<engine::AudioClip> grabSound;        ///< played at the press
  engine::Ref<engine::AudioSource> audioSource;    ///< plays grabSound

  /// Takes this item's hint label from the organiser's entry.
  void SetupHintUI();
  /// Bounces the item back to initialPosition.
  void ResetPosition() override;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  std::string TypeName() const override { return "DragItems"; }

  BOOST_DESCRIBE_CLASS(DragItems, (find::OrganizerItem),
                       (initialPosition, initialMousePosition, isDragging, fixedZPosition, fixedYPosition,
                        currentPlacement, hintUI, grabSound, audioSource, SetupHintUI, ResetPosition),
                       (), ())
};

}  // namespace cravint
