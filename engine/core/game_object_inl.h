// Template bodies of game_object.h and component.h.
#pragma once

#include "engine/core/world.h"

namespace engine {

// Returns the first match in the order components were added. The dynamic_cast lets T be a base
// class or an interface, and components marked destroyed are skipped although they still sit in
// the list.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// Applies the same filter as GetComponent but keeps going, so the result is empty, not an error,
// when nothing matches.
template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// Searches depth first: the object itself, then each child's whole subtree in child order. An
// inactive object ends its branch unless includeInactive is set, since its descendants cannot be
// active either.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  // Own components come before those of the children, so the first element is what
  // GetComponentInChildren returns for the same arguments.
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

// Starts on the object itself and climbs to the root, so the nearest match wins. Active state is
// not checked.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
  // The typed pointer is saved before ownership moves, as the other overload returns only a
  // Component pointer.
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  AddComponent(std::move(owned));
  return raw;
}

// These shortcuts dereference gameObject_ unchecked, so the component must already be attached to
// an object.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}
template <class T> T* Component::AddComponent() { return gameObject_->AddComponent<T>(); }

// Which match counts as first depends on the order of SearchableComponents, which also applies the
// includeInactive filter.
template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (Component* c : World::Get().SearchableComponents(includeInactive))
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : World::Get().SearchableComponents(includeInactive))
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

}  // namespace engine
