// UFOGameManager: the heart of Yorvane. It owns the slot bar (reservation, placement, release), the matching rule,
// the merged object's flight to a destroy box of the matched type, and the registry of destroy boxes by type; it
// raises OnMatch for every match and OnDestroyBoxDestroyed when a box goes.
//
// Bar invariant: a slot is occupied from its reservation until a match, a cancellation or a release frees it; its
// item entry is set only when the item lands. A reserved slot whose item still flies is occupied but empty. A full
// bar plays completeSound and nothing else: the game is not lost by it.
//
// Ownership: the scene owns items, boxes and slots; the manager owns the merged objects (destroyed at the end of
// their flights) and destroys the items a match takes out of the bar 0.5 s later. A merged object carries the
// item's looks only (meshes and renderers), never its game components, colliders or bodies: it must not hold a
// slot or meet the beam.
//
// A box's destruction raises OnDestroyBoxDestroyed twice in one frame: once through the box's own OnDestroy event
// (PlayDestroyBoxSound) and once from its unregistration. Listeners rely on both.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "games/jam/yorvane/item_type.h"

namespace yorvane {

class CollectObject;
class DestroyBox;

class UFOGameManager final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> itemSpots;  ///< the bar's slots, slot 0 first
  std::int32_t MaxItems = 5;                              ///< upper bound on the slots used
  float ReturnHeightOffset = 1;        ///< world units above the manager of the point a failed reservation answers
  std::int32_t MatchCount = 3;         ///< items of one type that merge
  bool AutoRemoveMatches = true;       ///< carried for content; no rule reads it
  float mergedObjectFlyTime = 1;       ///< seconds of the merged object's flight
  float mergedObjectArcHeight = 3;     ///< world units of that flight's arc
  engine::Ref<engine::AudioClip> collectSound, completeSound, returnSound, matchSound, destroySound;
  engine::Ref<engine::AudioSource> audioSource;          ///< own source, added at the start when missing
  engine::Ref<engine::GameObject> matchEffectPrefab;     ///< match flash; receives "PlayEffect"
  engine::Ref<engine::Transform> effectsParent;          ///< parent of the flashes made at a match; none: the root

  /// Raised for every match with the matched items (slot order) and their type.
  engine::Event<std::vector<engine::Ref<CollectObject>>, ItemType> OnMatch;
  /// Raised when a destroy box is destroyed: its position and type (twice per box, see above).
  engine::Event<engine::Vector3, ItemType> OnDestroyBoxDestroyed;

  /// @name The bar
  ///@{
  /// Reserves the lowest free slot for `item`; answers its position, or the fallback point above the manager with
  /// `spotIndex` -1 and `spotAvailable` false when none is free.
  engine::Vector3 ReserveSpot(CollectObject* item, ItemType type, std::int32_t& spotIndex, bool& spotAvailable);
  /// An item landed in its slot: stores it, plays collectSound, runs the matching and full-bar checks.
  void OnObjectPlaced(CollectObject* item, std::int32_t spotIndex, engine::Vector3 spotPosition);
  /// Plays returnSound (an item found no slot, or its return flight ended).
  void OnObjectReturned(CollectObject* item);
  /// Frees a reservation (an aborted lift); the slot's item entry is left alone.
  void CancelReservation(std::int32_t spotIndex);
  /// Frees a slot and forgets its item (an item that holds it is destroyed).
  void ReleaseSpot(std::int32_t spotIndex);
  ///@}

  /// @name The box registry
  ///@{
  void RegisterDestroyBox(DestroyBox* box);
  void UnregisterDestroyBox(DestroyBox* box);
  bool HasDestroyBoxOfType(ItemType type) const;
  /// One of the registered boxes of `type`, chosen uniformly at random, or null.
  DestroyBox* GetDestroyBoxOfType(ItemType type) const;
  /// Listener of every registered box's OnDestroy: destroySound, then OnDestroyBoxDestroyed.
  void PlayDestroyBoxSound(engine::Vector3 position, ItemType type);
  ///@}

  /// @name Read-only accessors
  ///@{
  std::int32_t GetCollectedItemCount() const { return collectedItemCount; }
  bool IsSpotAvailable(std::int32_t spotIndex) const;
  /// A slot's position, or the manager's own for an index outside the slots.
  engine::Vector3 GetSpotPosition(std::int32_t spotIndex) const;
  static engine::Color GetColorForItemType(ItemType type) { return yorvane::GetColorForItemType(type); }
  int SlotCount() const { return static_cast<int>(spotOccupied.size()); }
  bool SpotOccupied(int i) const { return spotOccupied.at(static_cast<std::size_t>(i)); }
  CollectObject* SpotItem(int i) const { return spotsItems.at(static_cast<std::size_t>(i)).get(); }
  /// Boxes registered for `type` (empty when none).
  std::vector<engine::Ref<DestroyBox>> BoxesOfType(ItemType type) const;
  ///@}

  void Start() override;
  std::string TypeName() const override { return "UFOGameManager"; }

  BOOST_DESCRIBE_CLASS(UFOGameManager, (engine::Component),
                       (itemSpots, MaxItems, ReturnHeightOffset, MatchCount, AutoRemoveMatches, mergedObjectFlyTime,
                        mergedObjectArcHeight, collectSound, completeSound, returnSound, matchSound, destroySound,
                        audioSource, matchEffectPrefab, effectsParent),
                       (), ())

 private:
  void Play(const engine::Ref<engine::AudioClip>& clip);
  void CheckForMatches(ItemType type);
  void CheckFullBar();
  void RemoveFromBar(const std::vector<int>& slots);
  void SpawnMatchEffect(engine::Vector3 at, ItemType type, engine::Transform* parent, float scale);
  void CreateMergedObjectAndAttack(engine::Vector3 centre, ItemType type,
                                   const std::vector<engine::Ref<CollectObject>>& items, DestroyBox* target);
  engine::Routine FlyMergedObject(engine::Ref<engine::GameObject> merged, engine::Ref<DestroyBox> target,
                                  ItemType type);

  // runtime state
  std::map<ItemType, std::vector<engine::Ref<DestroyBox>>> typeToDestroyBoxes;
  std::vector<bool> spotOccupied;
  std::vector<engine::Ref<CollectObject>> spotsItems;
  std::int32_t collectedItemCount = 0;
  engine::Ref<engine::GameObject> mergedObjectBase;
};

}  // namespace yorvane
