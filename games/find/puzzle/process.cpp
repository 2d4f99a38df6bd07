/*
 * Keeps a list of the tagged objects on the table and turns its length into a percentage label and
 * the clear; a separate drag component moves one object by pointer. Trigger entries add to the
 * list, and each frame prunes it before the percentage is computed, so label and clear work from
 * objects still inside. The label animates toward a new value, while the clear shows at once.
 */
#include "games/find/puzzle/process.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"

namespace puzzle {

using engine::Ref;

// Needs a total above 0, which Update checks first. Truncation keeps a part-filled table below
// 100: 2 of 3 gives 66, 3 of 3 gives 100.
std::int32_t Process::Percent(std::size_t count, std::int32_t total) {
  return static_cast<std::int32_t>(static_cast<float>(count) / static_cast<float>(total) * 100.0f);
}

void Process::Start() {
  if (draggableObject <= 0)
    engine::Log::Error("Process: draggableObject must be at least 1 (it is " + std::to_string(draggableObject) +
                       "); the table counts nothing");
  WriteLabel(0);
  if (gameClearCanvas) gameClearCanvas->SetActive(false);
}

void Process::WriteLabel(float value) const {
  if (processText) processText->text = std::to_string(engine::Mathf::RoundToInt(value)) + "%";
}

void Process::OnTriggerEnter(engine::Collider& other) {
  if (draggableObject <= 0 || !other.gameObject().CompareTag("Draggable")) return;
  engine::GameObject* object = &other.gameObject();
  // A listed object can enter again, for instance with a second collider, and must still count
  // once.
  if (std::any_of(objectsInTable.begin(), objectsInTable.end(), [object](const auto& o) { return o == object; }))
    return;
  objectsInTable.emplace_back(object);
  engine::Log::Info("Object added: " + object->name());
}

bool Process::IsObjectInCollider(const engine::GameObject& object) const {
  auto* table = GetComponent<engine::Collider>();
  return table && table->bounds().Contains(object.transform().position());
}

void Process::Update() {
  if (draggableObject <= 0) return;
  UpdateObjectsInTable();
  UpdateProcessText();
}

void Process::UpdateObjectsInTable() {
  // The empty-reference test comes first because the later ones dereference o.
  std::erase_if(objectsInTable, [this](const Ref<engine::GameObject>& o) {
    return !o || !o->activeInHierarchy() || !IsObjectInCollider(*o);
  });
}

void Process::UpdateProcessText() {
  const std::int32_t percent = Percent(objectsInTable.size(), draggableObject);
  if (percent == lastPercentComplete) return;
  // A newer count takes the label over from where the older one started.
  labelCount_.Kill();
  // Bound to the table: the count dies with it (a Retry during the count) instead of writing through a gone `this`.
  labelCount_ = engine::Tweens::Value(static_cast<float>(lastPercentComplete), static_cast<float>(percent), 0.5f,
                                      [this](float v) { WriteLabel(v); })
                    .SetTarget(&gameObject());
  if (percent == 100) GameClear();
  // Stored last, because the tween above starts from the old value: going from 30 to 40, the label
  // counts up from 30.
  lastPercentComplete = percent;
}

void Process::GameClear() {
  if (gameClearCanvas) gameClearCanvas->SetActive(true);
  if (clearEffect) clearEffect->SetActive(true);
}

void DragDrop::Start() { mainCamera = engine::Camera::main(); }

void DragDrop::Update() {
  if (!pressed_ || !mainCamera) return;
  const engine::Ray ray = mainCamera->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  // Release is handled before following, so the object keeps its last x and z and only its height
  // changes.
  if (engine::Input::GetMouseButtonUp(0)) {
    pressed_ = false;
    engine::Vector3 p = transform().position();
    const bool onArea = engine::Physics::Raycast(ray, hit) && hit.collider && hit.collider->CompareTag("PlacementArea");
    transform().set_position({p.x, onArea ? 0.0f : -0.63f, p.z});
    return;
  }
  // Off the plane the object stays put. A hit at x 2, z 1 places it at (2, 0.1, 0.63).
  if (engine::Input::GetMouseButton(0) && engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, draggingPlaneLayer))
    transform().set_position({hit.point.x, 0.1f, hit.point.z - 0.37f});
}

ENGINE_REGISTER_COMPONENT(Process)
ENGINE_REGISTER_COMPONENT(DragDrop)

}  // namespace puzzle
