/*
 * Latches open once no listed object is active, and takes a tapped object away in two stages:
 * unseen and untouchable at the press, inactive after a delay.
 */
#include "games/action/common/tap_objects_gate.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace action {

bool TapObjectsGate::AnyTapObjectActive() const {
  return std::any_of(tapObjects.begin(), tapObjects.end(),
                     [](const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); });
}

bool TapObjectsGate::GateOpensNow() {
  // The flag is tested first, so an object activated again later can neither close the gate nor
  // open it a second time.
  if (allObjectsDisabled || AnyTapObjectActive()) return false;
  allObjectsDisabled = true;
  if (fingerUI) fingerUI->SetActive(false);
  return true;
}

void TapToReplace::Start() { tapObject = &gameObject(); }

void TapToReplace::OnPointerDown(const engine::PointerEventData&) {
  if (!startObject) return;
  engine::GameObject& target = tapObject ? *tapObject : gameObject();
  // Only the components go off here; activeSelf stays true, which holds the gate until RemoveLater
  // has run.
  if (auto* collider = target.GetComponent<engine::Collider>()) collider->set_enabled(false);
  if (auto* renderer = target.GetComponent<engine::Renderer>()) renderer->set_enabled(false);
  startObject->SetActive(true);
  if (audioSource) audioSource->PlayOneShot(tapSound);
  StartRoutine(RemoveLater());
}

engine::Routine TapToReplace::RemoveLater() {
  co_await engine::Seconds(kRemoveDelay);
  (tapObject ? *tapObject : gameObject()).SetActive(false);
}

ENGINE_REGISTER_COMPONENT(TapToReplace)

}  // namespace action
