// The engine's object store: every live game object and component in creation order, the kept-alive set, the
// template store, deferred destroys, and the construction guard used by scene loads and template copies.
//
// Ownership: the World owns every GameObject (through its scene list); a GameObject owns its components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;
namespace detail {
struct WorldState;
struct WorldDispatch;
}  // namespace detail

class World {
 public:
  static World& Get();
  /// Destroys every object, template, routine, hook-owned state and class-wide engine state (tests).
  static void Reset();

  /// @name Construction guard
  /// While constructing, new objects get no hooks; EndConstruction awakens (Awake, OnEnable) every object made
  /// since the matching Begin, in creation order, as loads and copies need their fields set first.
  ///@{
  void BeginConstruction();
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }
  ///@}

  /// Creates an object owned by the world (GameObject::Create uses it). Templates live outside the scene.
  GameObject* CreateObject(std::string name, Transform* parent, bool isTemplate = false);

  /// Components fit for scene searches: not destroyed or pending, not templates; active ones unless asked.
  std::vector<Component*> SearchableComponents(bool includeInactive) const;

  /// @name Scene searches by type (FindObjectOfType and FindObjectsOfType use them)
  /// Every live component is filed under its exact type. A search for a type walks only the files of the types
  /// that are it or derive from it (each pair of types is tested once, on the first component met), so what it
  /// costs follows the components of those types alone, not the scene. Answers are those of SearchableComponents
  /// filtered by the type, in creation order.
  ///@{
  /// Answers whether a component is of the searched type.
  using TypeTest = bool (*)(const Component&);
  /// The search id of `type`, whose test is `isOfType` (the same id every time for the same type).
  std::size_t TypeSearch(const std::type_info& type, TypeTest isOfType);
  /// The searchable components of the searched type, in creation order.
  std::vector<Component*> SearchableComponentsOfType(std::size_t search, bool includeInactive);
  /// The first of them, or null.
  Component* FirstSearchableComponentOfType(std::size_t search, bool includeInactive);
  ///@}
  /// Every live object (templates excluded), in creation order.
  std::vector<GameObject*> Objects() const;

  /// @name Destroys
  ///@{
  void RequestDestroy(Object* obj, double delaySeconds);
  void DestroyNow(Object* obj);
  /// Applies due destroys (frame step 8).
  void ProcessDestroys();
  void MarkPersistent(GameObject* root);
  bool IsPersistent(const GameObject* obj) const;
  /// Destroys every non-persistent, non-template object at once (scene unload).
  void UnloadSceneObjects();
  ///@}

  /// Runs a callback with the engine's failure isolation: an exception is logged as an error and swallowed.
  static void Guard(const char* where, const std::function<void()>& fn);
  /// Registers a module's reset of its class-wide state; run by Reset (tests), after every object is gone.
  static void AddResetHandler(std::function<void()> fn);


 private:
  // The frame loop and the core reach the dispatch and the hooks through engine/core/detail/world_dispatch.h.
  friend struct detail::WorldDispatch;
  using Impl = detail::WorldState;

  World();
  ~World();

  /// @name Per-frame dispatch (used by the frame loop)
  ///@{
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  /// Calls fn on every active component (application notifications).
  void ForEachActiveComponent(const std::function<void(Component&)>& fn);
  ///@}

  /// @name Hooks on behalf of GameObject and Component
  ///@{
  void AddComponentTo(GameObject& go, Component* c);
  void OnActiveChanged(GameObject& go, bool wasActiveInHierarchy);
  void OnComponentEnabledChanged(Component& c);
  ///@}

  Impl& impl() { return *impl_; }
  /// Drops the holes that destroys left in the object and component lists, once there are enough of them.
  void CompactLists();

  std::unique_ptr<Impl> impl_;
  int constructionDepth_ = 0;
};

}  // namespace engine
