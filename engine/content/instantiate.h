// Copies of template objects (and of scene objects) made at run time.
//
// Instantiate copies the object tree: names (the root gets "(Clone)" appended), tags, layers, active flags, local
// poses, and every described field of every component; references that point inside the copied tree are remapped
// to the copy, references outside stay (a reference to the copied root itself is inside). Awake/OnEnable of the copy
// run inside the call (when the copy is active); Start runs before its first Update, after the caller has set its
// fields. A component whose type is not registered cannot be copied: it is left out with an error logged.
// Templates are object trees made with World::CreateObject(name, parent, /*isTemplate=*/true) or loaded with
// LoadTemplate (scene_file.h); they never get hooks.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

/// Copies `original` (a template root or any live object) as a root of the active scene, at the original's world
/// position and rotation (for a template root, its own pose) and with its local scale.
GameObject* Instantiate(const GameObject& original);
/// Copies under `parent` (null: scene root); with worldPositionStays the copy keeps the template's pose as world pose.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
/// Copies at a world position and rotation, optionally under `parent`.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

/// Typed forms: copy the component's object and answer the copy's component of the same type.
template <class T>
T* Instantiate(const T& component, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(component.gameObject(), position, rotation, parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(component.gameObject(), parent, false);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine
