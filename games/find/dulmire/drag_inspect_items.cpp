/*
 * Handles the press and release of a food item and chooses between the box and the bounce. The
 * trigger callbacks keep currentDustBox for the release to read, and DumpItem calls back into
 * MarkDumped, which makes later presses do nothing.
 */
#include "games/find/dulmire/drag_inspect_items.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "games/find/dulmire/inspect_manager.h"

namespace dulmire {

using engine::GameObject;
using engine::Ref;

namespace {
constexpr float kCrossSeconds = 1.0f;
}

void DragInspectItems::Start() {
  HeldItem::Start();
  // A marked item registers itself here, and the dust box takes it off again when it lands.
  if (isCorrectItem && InspectManager::Instance) InspectManager::Instance->RegisterCorrectItem(&gameObject());
  rb = GetComponent<engine::Rigidbody>();
}

void DragInspectItems::OnMouseDown() {
  // A second press during the flight into the box would drag the item and then bounce it back or dump it twice.
  pressIgnored_ = dumped_;
  if (pressIgnored_) return;
  BeginHold();
  if (rb) rb->useGravity = false;
}

void DragInspectItems::OnMouseUp() {
  // Tests what the press decided, so a release is skipped exactly when its press was, and EndHold
  // is not run without a BeginHold.
  if (pressIgnored_) return;
  EndHold();
  if (currentDustBox && isCorrectItem)
    currentDustBox->DumpItem(&gameObject());
  else
    WrongRelease();
  if (rb) rb->useGravity = true;
}

void DragInspectItems::WrongRelease() {
  ResetPosition();
  if (crossMark) crossMark->SetActive(true);
  if (audioSource && wrongSound) audioSource->PlayOneShot(wrongSound);
  // Only the cross is captured, because the item itself may be dumped and destroyed before the
  // second is over.
  Ref<GameObject> cross = crossMark;
  engine::Tweens::DelayedCall(
      kCrossSeconds,
      [cross] {
        if (cross) cross->SetActive(false);
      },
      true);
}

void DragInspectItems::OnTriggerEnter(engine::Collider& other) {
  if (auto* box = other.GetComponent<InspectDustBox>()) currentDustBox = box;
}

void DragInspectItems::OnTriggerExit(engine::Collider& other) {
  if (currentDustBox && &currentDustBox->gameObject() == &other.gameObject()) currentDustBox = nullptr;
}

ENGINE_REGISTER_COMPONENT(DragInspectItems)

}  // namespace dulmire
