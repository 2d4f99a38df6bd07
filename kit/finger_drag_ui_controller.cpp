/*
 * Moves and toggles two hand images from pointer events, with press and release swapping which one
 * shows. A press sets isDragging and a release clears it; drag events outside that span move
 * nothing.
 */
#include "kit/finger_drag_ui_controller.h"

#include "engine/input/pointer_event_data.h"

namespace kit {

namespace {
void PlaceAt(engine::RectTransform& image, engine::Vector2 screen) {
  // On a screen-space canvas world positions are screen pixels.
  image.transform().set_position({screen.x, screen.y, 0});
}
// Skipping an unset image here lets the handlers pass the optional release image without a check
// of their own.
void Show(const engine::Ref<engine::RectTransform>& image, bool on) {
  if (image) image->gameObject().SetActive(on);
}
}  // namespace

void FingerDragUIController::Start() {
  if (!fingerDragImage) fingerDragImage = GetComponent<engine::RectTransform>();
  Show(fingerDragImage, false);
  Show(fingerReleaseImage, false);
}

void FingerDragUIController::OnPointerDown(const engine::PointerEventData& e) {
  // The image is placed before it is shown, so it does not appear for a moment where the last drag
  // ended.
  if (fingerDragImage) PlaceAt(*fingerDragImage, e.position);
  isDragging = true;
  Show(fingerDragImage, true);
  Show(fingerReleaseImage, false);
}

void FingerDragUIController::OnDrag(const engine::PointerEventData& e) {
  // The image can still be unset after Start, when the element has no rectangle to fall back on.
  if (isDragging && fingerDragImage) PlaceAt(*fingerDragImage, e.position);
}

void FingerDragUIController::OnPointerUp(const engine::PointerEventData& e) {
  isDragging = false;
  Show(fingerDragImage, false);
  if (fingerReleaseImage) {
    PlaceAt(*fingerReleaseImage, e.position);
    Show(fingerReleaseImage, true);
  }
}

ENGINE_REGISTER_COMPONENT(FingerDragUIController)

}  // namespace kit
