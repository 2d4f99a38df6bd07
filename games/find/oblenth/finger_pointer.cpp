/*
 * Moves the finger image to the pointer plus offset each frame and swaps its sprite on press and
 * release, while enabling and disabling the component switch the system cursor.
 */
#include "games/find/oblenth/finger_pointer.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/display.h"

namespace oblenth {

void FingerPointer::Start() {
  begun_ = true;
  engine::Cursor::set_visible(false);
  if (fingerImage) fingerImage->sprite = normalFingerSprite;
}

// Leaves the cursor alone until Start has set begun_; Start does the first hide, and this one
// covers later enables.
void FingerPointer::OnEnable() {
  if (begun_) engine::Cursor::set_visible(false);
}

void FingerPointer::OnDisable() { engine::Cursor::set_visible(true); }

void FingerPointer::Update() {
  if (!fingerImage) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  fingerImage->transform().set_position(engine::Vector3(pointer.x + offset.x, pointer.y + offset.y, 0));
  if (engine::Input::GetMouseButtonDown(0)) fingerImage->sprite = clickingFingerSprite;
  if (engine::Input::GetMouseButtonUp(0)) fingerImage->sprite = normalFingerSprite;
}

ENGINE_REGISTER_COMPONENT(FingerPointer)

}  // namespace oblenth
