#include "engine/core/game_object.h"

#include "engine/core/scene.h"
#include "engine/core/detail/world_dispatch.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject() = default;

GameObject::~GameObject() {
  // Components die before the object; the transform last, as others may read it in their destructors.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Get().CreateObject(std::move(name), parent, false);
}

void GameObject::RefreshActiveChain() {
  const Transform* parent = transform_->parent();
  const bool chain = activeSelf_ && (!parent || parent->gameObject().activeChain_);
  // A subtree whose root keeps its value keeps it throughout.
  if (chain == activeChain_) return;
  activeChain_ = chain;
  for (Transform* child : transform_->children()) child->gameObject().RefreshActiveChain();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  bool was = activeInHierarchy();
  activeSelf_ = on;
  RefreshActiveChain();
  detail::WorldDispatch::OnActiveChanged(*this, was);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  // The raw pointer is taken before the move empties c. The component joins the list before
  // dispatch, so lookups made from there can find it.
  Component* raw = c.get();
  components_.push_back(std::move(c));
  detail::WorldDispatch::AddComponentTo(*this, raw);
  return raw;
}

namespace {
bool Searchable(const GameObject* g) { return g && !g->IsPendingDestroy() && g->activeInHierarchy(); }
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  auto objects = World::Get().Objects();
  std::string_view path = nameOrPath;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  // Without an inner slash the name matches at any depth, so "/Door" also finds a child named
  // Door.
  if (slash == std::string_view::npos) {
    for (GameObject* g : objects)
      if (Searchable(g) && g->name() == path) return g;
    return nullptr;
  }
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = path.substr(slash + 1);
  // "A/B/C" splits into root "A" and rest "B/C". Roots may share a name, so a failed lookup under
  // one moves on to the next.
  for (GameObject* g : objects) {
    if (g->transform().parent() || g->name() != rootName) continue;
    if (Transform* t = g->transform().Find(rest))
      if (Searchable(&t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : World::Get().Objects())
    if (Searchable(g) && g->tag_ == tag) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : World::Get().Objects())
    if (Searchable(g) && g->tag_ == tag) out.push_back(g);
  return out;
}

void Destroy(Object* obj, float delay) { World::Get().RequestDestroy(obj, delay); }
void DestroyImmediate(Object* obj) { World::Get().DestroyNow(obj); }
void DontDestroyOnLoad(GameObject* obj) { World::Get().MarkPersistent(obj); }

}  // namespace engine
