/*
 * Carries an item with the pointer between BeginHold and EndHold, which derived classes call;
 * Update does nothing outside that span. Each position is worked out afresh from the values stored
 * at the press, so no error builds up from frame to frame.
 */
#include "games/find/common/held_item.h"

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "games/find/common/organizer_manager.h"

namespace find {

namespace {
constexpr float kWorldUnitsPerScreen = 10;
constexpr float kBounceSeconds = 0.5f;
}  // namespace

void HeldItem::Start() {
  initialPosition = transform().position();
  home_ = initialPosition;
  SetupHintUI();
}

void HeldItem::SetupHintUI() {
  // Looked up once, at start; without an organiser or an entry hintUI keeps the value it had.
  const auto* organizer = engine::FindObjectOfType<OrganizerManager>();
  if (!organizer) return;
  if (const PlacementData* entry = organizer->GetPlacementData(&gameObject())) hintUI = entry->hintUI;
}

void HeldItem::Update() {
  if (!isDragging) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const engine::Vector2 offset = HoldOffset();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // On a screen 1000 pixels wide, 250 pixels to the right move the item 250 / 1000 * 10 = 2.5
  // units.
  transform().set_position(
      {initialPosition.x + offset.x + (pointer.x - initialMousePosition.x) / width * kWorldUnitsPerScreen,
       initialPosition.y + offset.y + (pointer.y - initialMousePosition.y) / height * kWorldUnitsPerScreen,
       fixedZPosition});
}

void HeldItem::BeginHold() {
  // Read before Kill ends the bounce; otherwise the catch point in mid-air would become home_.
  const bool returning = bounce_.IsActive();
  bounce_.Kill();
  isDragging = true;
  initialMousePosition = engine::Input::mousePosition();
  initialPosition = transform().position();
  if (!returning) home_ = initialPosition;
  if (hintUI) hintUI->SetActive(true);
  if (grabSound && audioSource) audioSource->PlayOneShot(grabSound);
}

void HeldItem::EndHold() {
  isDragging = false;
  if (hintUI) hintUI->SetActive(false);
}

void HeldItem::ResetPosition() {
  bounce_ = engine::Tweens::Move(transform(), home_, kBounceSeconds).SetEase(engine::Ease::OutBounce);
}

}  // namespace find
