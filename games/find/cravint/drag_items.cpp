/*
 * Links a tool's trigger contacts to the organiser: the enter and exit callbacks keep
 * currentPlacement current, and the release reads it to choose between the placement test and a
 * bounce. The organiser is looked up at each event, not stored.
 */
#include "games/find/cravint/drag_items.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "games/find/common/organizer_manager.h"

namespace cravint {

using engine::GameObject;

void DragItems::OnMouseDown() { BeginHold(); }

void DragItems::OnMouseUp() {
  EndHold();
  auto* organizer = engine::FindObjectOfType<find::OrganizerManager>();
  if (!organizer) return;
  if (currentPlacement) {
    organizer->CheckPlacement(&gameObject());
    return;
  }
  engine::Log::Info(gameObject().name() + " は配置場所に接触していません。");
  organizer->ShowWrongMarker();
  ResetPosition();
}

void DragItems::OnTriggerEnter(engine::Collider& other) {
  const auto* organizer = engine::FindObjectOfType<find::OrganizerManager>();
  if (!organizer) return;
  GameObject* entered = &other.gameObject();
  for (const find::PlacementData& entry : organizer->placements) {
    if (entry.placementObject.get() != entered) continue;
    currentPlacement = entered;
    // Only contact has happened here; nothing is placed until the release.
    engine::Log::Info(gameObject().name() + " は " + entered->name() + " に正しく配置されました。");
    return;
  }
}

// Only leaving the current place clears it: after sliding from A onto an overlapping B, the exit
// from A keeps B.
void DragItems::OnTriggerExit(engine::Collider& other) {
  if (currentPlacement && currentPlacement.get() == &other.gameObject()) currentPlacement = nullptr;
}

ENGINE_REGISTER_COMPONENT(DragItems)

}  // namespace cravint
