// The organiser of the find games in which items are dragged to where they belong: one entry per item (its place,
// the placed version shown when it is put there, its hint labels). A drop is tested against the dropped item's own
// entry only, by the world-aligned bounds of the two colliders (touching counts), and entries already done are
// passed over without a word (their items are gone); the game is cleared, once, when every placed version is
// active, 1.0 s later in real time. The inspection game only reads the hint labels.
#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace find {

/// One item and its place on the organiser.
struct PlacementData {
  engine::Ref<engine::GameObject> placementObject;  ///< the place; its collider is a trigger the item touches
  engine::Ref<engine::GameObject> correctObject;    ///< the placed version, inactive until placed (marks done)
  engine::Ref<engine::GameObject> dragItem;         ///< the draggable item that belongs here
  engine::Ref<engine::GameObject> hintUI;           ///< hint label shown while the item is held
  engine::Ref<engine::GameObject> hintUIComplete;   ///< the hint's completed form (optional)
  engine::Ref<engine::GameObject> deleteItem;       ///< hidden when the item is placed (optional)
};
BOOST_DESCRIBE_STRUCT(PlacementData, (),
                      (placementObject, correctObject, dragItem, hintUI, hintUIComplete, deleteItem))

class OrganizerManager final : public engine::Component {
 public:
  std::vector<PlacementData> placements;           ///< in scene order
  engine::Ref<engine::GameObject> wrongMarker;     ///< the wrong-move marker
  engine::Ref<engine::AudioSource> audioSource;    ///< plays the two clips
  engine::Ref<engine::AudioClip> wrongSound;       ///< wrong move
  engine::Ref<engine::AudioClip> correctSound;     ///< right placement
  engine::Ref<engine::GameObject> clearCanvas;     ///< the clear screen
  engine::Ref<engine::GameObject> fingerUI;        ///< the hand hint, hidden at the clear

  /// The first entry whose dragItem is `item`, or null.
  const PlacementData* GetPlacementData(const engine::GameObject* item) const;
  /// The placement test of a dropped item: placed on its own entry, or wrong and bounced back.
  void CheckPlacement(engine::GameObject* droppedObject);
  /// Shows the wrong marker with the wrong sound (find::ShowWrongMarker).
  void ShowWrongMarker();
  /// Clears the game when every entry's placed version is active.
  void CheckAllCorrect();

  std::string TypeName() const override { return "OrganizerManager"; }

  BOOST_DESCRIBE_CLASS(OrganizerManager, (engine::Component),
                       (placements, wrongMarker, audioSource, wrongSound, correctSound, clearCanvas, fingerUI,
                        ShowWrongMarker, CheckAllCorrect),
                       (), ())

 private:
  void Place(const PlacementData& entry, engine::GameObject& item);
  void Reject(engine::GameObject& item);
};

}  // namespace find
