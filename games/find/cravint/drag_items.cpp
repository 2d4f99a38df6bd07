#include "games/find/cravint/drag_items.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"

namespace cravint {

using engine::GameObject;

void DragItems::Start() {
  initialPosition = transform().position();
  SetupHintUI();
}

void DragItems::SetupHintUI() {
  find::TakeOrganizerHint(gameObject(), hintUI);
}

void DragItems::Update() {
  if (!isDragging) return;
  transform().set_position(find::HeldItemPosition(initialPosition, {0, 0}, initialMousePosition, fixedZPosition));
}

void DragItems::OnMouseDown() {
  isDragging = true;
  initialMousePosition = engine::Input::mousePosition();
  initialPosition = transform().position();
  if (hintUI) hintUI->SetActive(true);
  if (grabSound && audioSource) audioSource->PlayOneShot(grabSound);
}

void DragItems::OnMouseUp() {
  isDragging = false;
  if (hintUI) hintUI->SetActive(false);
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
    engine::Log::Info(gameObject().name() + " は " + entered->name() + " に正しく配置されました。");
    return;
  }
}

void DragItems::OnTriggerExit(engine::Collider& other) {
  if (currentPlacement && currentPlacement.get() == &other.gameObject()) currentPlacement = nullptr;
}

void DragItems::ResetPosition() { find::BounceItemBack(transform(), initialPosition); }

ENGINE_REGISTER_COMPONENT(DragItems)

}  // namespace cravint
