/*
 * Copies an object tree in two passes: CopyTree duplicates objects and components while recording
 * each original and its copy in a map, then RemapCopies redirects references through that map.
 * CopyAndWake wraps both in one construction guard, and the Instantiate overloads differ in the
 * parent and in how they place the copy.
 */
#include "engine/content/instantiate.h"

#include "engine/content/detail/content.h"
#include "engine/content/registry.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace content_internal {

namespace {

class MapContext : public CopyContext {
 public:
  explicit MapContext(const CopyMap& map) : map_(map) {}
  // A target without a map entry lies outside the copied tree or was skipped, so the reference
  // keeps pointing to the original.
  Object* Map(Object* original) override {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

 private:
  const CopyMap& map_;
};

}  // namespace

GameObject* CopyTree(const GameObject& original, Transform* parent, CopyMap& map, bool asTemplate) {
  // Snapshot first: copying an object under itself must not copy the copy.
  const std::vector<Transform*> children = original.transform().children();
  GameObject* copy = World::Get().CreateObject(original.name(), parent, asTemplate);
  map[&original] = copy;
  // CreateObject already made the transform, so it is recorded here, gets its pose by hand and is
  // left out of the component loop.
  map[&original.transform()] = &copy->transform();
  copy->set_tag(original.tag());
  copy->set_layer(original.layer());
  const Transform& from = original.transform();
  Transform& to = copy->transform();
  to.SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
  to.set_localScale(from.localScale());

  const auto& comps = original.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const Component* src = comps[i].get();
    if (src == &original.transform()) continue;
    const TypeInfo* info = Registry::Get().Find(typeid(*src));
    ENGINE_ASSERT(info && info->create, "Instantiate copies only registered component types (ENGINE_REGISTER_COMPONENT)");
    if (!info || !info->create) {
      Log::Error("Instantiate: the component type '" + src->TypeName() + "' of '" + original.name() +
                 "' is not registered, so it was not copied");
      continue;
    }
    std::unique_ptr<Object> made = info->create();
    // `made` keeps ownership until the cast succeeds, so a failed cast frees the object.
    auto* comp = dynamic_cast<Component*>(made.get());
    if (!comp) continue;
    made.release();
    std::unique_ptr<Component> owned(comp);
    // Fields are filled before the component is attached, so AddComponent receives it with the
    // original's values.
    info->copy(*comp, *src);
    copy->AddComponent(std::move(owned));
    comp->set_enabled(src->enabled());
    map[src] = comp;
  }
  // Children are copied after the parent's components so creation order matches the original's.
  for (Transform* child : children) CopyTree(child->gameObject(), &to, map);
  // The active state is set last, once the whole subtree is built.
  copy->SetActive(original.activeSelf());
  return copy;
}

// Must wait until the whole tree is copied: a component on the root may refer to a child whose map
// entry is made later.
void RemapCopies(const CopyMap& map) {
  MapContext ctx(map);
  for (const auto& [original, copy] : map) {
    if (!dynamic_cast<const Component*>(original)) continue;
    const TypeInfo* info = Registry::Get().Find(typeid(*copy));
    if (info && info->remap) info->remap(*copy, ctx);
  }
}

}  // namespace content_internal

namespace {

// Copies inside one construction guard so Awake and OnEnable of the copy see every copied field.
GameObject* CopyAndWake(const GameObject& original, Transform* parent,
                        const std::function<void(GameObject&)>& place) {
  World& world = World::Get();
  world.BeginConstruction();
  GameObject* copy = nullptr;
  try {
    content_internal::CopyMap map;
    copy = content_internal::CopyTree(original, parent, map);
    content_internal::RemapCopies(map);
    copy->set_name(original.name() + "(Clone)");
    place(*copy);
  } catch (...) {
    // The guard must be closed on failure as well, or FlushBuried would keep waiting for it.
    world.EndConstruction();
    throw;
  }
  world.EndConstruction();
  // Buried objects can go only after the guard has ended; under an outer guard this call does
  // nothing and leaves them for later.
  content_internal::FlushBuried();
  return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original) {
  // A root copy takes the original's world position and rotation (the same as its local pose for a template root).
  Vector3 p = original.transform().position();
  Quaternion r = original.transform().rotation();
  return CopyAndWake(original, nullptr, [&](GameObject& copy) {
    copy.transform().SetLocalPositionAndRotation(p, r);
  });
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  if (!parent) return Instantiate(original);
  // The copy keeps the local pose CopyTree gave it, so it sits relative to the new parent as the
  // original does to its own.
  if (!worldPositionStays) return CopyAndWake(original, parent, [](GameObject&) {});
  Vector3 p = original.transform().position();
  Quaternion r = original.transform().rotation();
  return CopyAndWake(original, parent, [&](GameObject& copy) { copy.transform().SetPositionAndRotation(p, r); });
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  // Position and rotation are world values even when a parent is given; the scale stays the
  // original's local scale.
  return CopyAndWake(original, parent,
                     [&](GameObject& copy) { copy.transform().SetPositionAndRotation(position, rotation); });
}

}  // namespace engine
