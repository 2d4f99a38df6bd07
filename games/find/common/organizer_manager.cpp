/*
 * Settles each drop by walking the placements list, then places the item or rejects it. No
 * progress counter is kept: the active state of an entry's correctObject is the only record, read
 * by CheckPlacement to skip the entry and by CheckAllCorrect to detect the end.
 */
#include "games/find/common/organizer_manager.h"

#include <string>

#include "engine/content/registry.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "games/find/common/held_item.h"
#include "games/find/common/wrong_marker.h"

namespace find {

using engine::GameObject;
using engine::Ref;

namespace {
constexpr float kClearDelaySeconds = 1.0f;

std::string NameOf(const GameObject* object) { return object ? object->name() : "null"; }
engine::Collider* ColliderOf(const GameObject* object) {
  return object ? object->GetComponent<engine::Collider>() : nullptr;
}
}  // namespace

// The result points into placements, so adding or removing entries can invalidate it. The test of
// dragItem keeps a null item from matching an entry that has none.
const PlacementData* OrganizerManager::GetPlacementData(const GameObject* item) const {
  for (const PlacementData& entry : placements)
    if (entry.dragItem && entry.dragItem.get() == item) return &entry;
  return nullptr;
}

void OrganizerManager::CheckPlacement(GameObject* droppedObject) {
  if (!droppedObject) {
    engine::Log::Error("CheckPlacement: droppedObject が null です！");
    return;
  }
  const std::string item = droppedObject->name();
  engine::Collider* itemCollider = ColliderOf(droppedObject);
  for (const PlacementData& entry : placements) {
    // A done entry's item was destroyed when it was placed; that is no missing item.
    if (entry.correctObject && entry.correctObject->activeSelf()) continue;
    engine::Collider* placeCollider = ColliderOf(entry.placementObject.get());
    // Past this check placementObject is not null, because ColliderOf gives null for a null
    // object. The name() calls below and in Place rely on that.
    if (!itemCollider || !placeCollider) {
      engine::Log::Error("CheckPlacement: " + item + " または " + NameOf(entry.placementObject.get()) +
                         " の Collider が見つかりません！");
      continue;
    }
    if (!entry.dragItem) {
      engine::Log::Error("CheckPlacement: placement.dragItem が null です！（" + entry.placementObject->name() + "）");
      continue;
    }
    // Lying on another item's place is not enough: the walk goes on and ends in Reject. An item
    // listed in two entries gets the second one tested when it misses the first.
    if (entry.dragItem.get() == droppedObject && itemCollider->bounds().Intersects(placeCollider->bounds())) {
      // A copy: placing destroys nothing in the list, but the clear check below may outlive this walk.
      const PlacementData match = entry;
      // The walk must stop here, since Place destroys the item and going on would end in Reject.
      Place(match, *droppedObject);
      return;
    }
  }
  Reject(*droppedObject);
}

void OrganizerManager::Place(const PlacementData& entry, GameObject& item) {
  // Copied first because the log line is written after Destroy.
  const std::string itemName = item.name();
  // This marks the entry done, so it has to come before CheckAllCorrect at the end.
  if (entry.correctObject) entry.correctObject->SetActive(true);
  if (entry.hintUIComplete) entry.hintUIComplete->SetActive(true);
  if (entry.deleteItem) entry.deleteItem->SetActive(false);
  engine::Destroy(&item);
  if (audioSource && correctSound) audioSource->PlayOneShot(correctSound);
  engine::Log::Info(itemName + " を " + entry.placementObject->name() + " に正しく配置しました。");
  CheckAllCorrect();
}

void OrganizerManager::Reject(GameObject& item) {
  engine::Log::Info(item.name() + " は正しい配置場所にありません。");
  // The marker and sound come even for an item without a HeldItem, which then stays where it was
  // dropped.
  ShowWrongMarker();
  if (auto* drag = item.GetComponent<HeldItem>())
    drag->ResetPosition();
  else
    engine::Log::Error("CheckPlacement: " + item.name() + " に DragItems スクリプトが見つかりません！");
}

void OrganizerManager::ShowWrongMarker() { find::ShowWrongMarker(wrongMarker, audioSource, wrongSound); }

void OrganizerManager::CheckAllCorrect() {
  // An entry without a placed version can never be done.
  for (const PlacementData& entry : placements)
    if (!entry.correctObject || !entry.correctObject->activeSelf()) return;
  engine::Log::Info("OrganizerManager: every item is in its place; the clear screen follows.");
  // The callback holds these two refs instead of the manager, so it does not need the manager to
  // exist a second later. Each ref is tested when the callback runs.
  Ref<GameObject> finger = fingerUI, canvas = clearCanvas;
  engine::Tweens::DelayedCall(
      kClearDelaySeconds,
      [finger, canvas] {
        if (finger) finger->SetActive(false);
        if (canvas) canvas->SetActive(true);
      },
      true);
}

ENGINE_REGISTER_COMPONENT(OrganizerManager)

}  // namespace find
