// Template bodies of game_object.h and component.h.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/core/world.h"

namespace engine {

// Components marked destroyed_ can still sit in components_, so they are skipped here and the
// first live match in list order wins. dynamic_cast lets T be a base class or an interface as well
// as the exact type.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// Searches depth first: this object, then the whole subtree of each child in order. A match deep
// under the first child therefore beats one directly on the second.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Tested again at each level of the recursion, so without includeInactive an inactive child
  // hides its whole branch.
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
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

// The walk begins at this object, so its own component wins over an ancestor's. Active state is
// not checked.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
  auto owned = std::make_unique<T>();
  // Taken before the move, since `owned` is null afterwards.
  T* raw = owned.get();
  AddComponent(std::move(owned));
  return raw;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}
template <class T> T* Component::AddComponent() { return gameObject_->AddComponent<T>(); }

namespace detail {
/// The world's search id of type T (registered on first use).
template <class T>
std::size_t TypeSearchOf() {
  // One static per T: the world is asked only on the first call for that type, so the id must stay
  // valid for the rest of the process.
  static const std::size_t id =
      World::Get().TypeSearch(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  return id;
}
/// A component the search for T answered, as a T (a component type is reached without asking the type again).
template <class T>
T* AsSearched(Component* c) {
  // The static_cast relies on the search predicate having matched T already. An interface that
  // doesn't derive from Component needs the dynamic_cast to cross over to it.
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive) {
  Component* c = World::Get().FirstSearchableComponentOfType(detail::TypeSearchOf<T>(), includeInactive);
  return c ? detail::AsSearched<T>(c) : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : World::Get().SearchableComponentsOfType(detail::TypeSearchOf<T>(), includeInactive))
    out.push_back(detail::AsSearched<T>(c));
  return out;
}

}  // namespace engine
