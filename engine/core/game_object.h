// Game objects: named, tagged, layered holders of a transform and components, owned by their scene.
//
// Creation: GameObject::Create makes an active object in the active scene (or under a parent). Destroy is
// deferred to the end of the frame (the object still gets the rest of that frame's callbacks); a timed destroy
// counts scaled seconds; destroying twice is harmless. Objects that wait for their destroy are
// IsPendingDestroy() and drop out of scene searches, contacts and queries at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
namespace detail {
struct GameObjectAccess;
}  // namespace detail

class GameObject final : public Object {
 public:
  /// Makes an active object named `name`, as a root of the active scene or as the last child of `parent`.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  /// Layer index 0..31 (see LayerMask for names).
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeChain_ && !isTemplate_; }
  /// Sets the own flag; runs OnEnable/OnDisable (and first Awake) over the subtree whose state changes.
  void SetActive(bool on);

  bool IsPendingDestroy() const { return pendingDestroy_; }

  /// @name Components
  ///@{
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  /// Adds a component; Awake and OnEnable run at once when the object is active.
  template <class T> T* AddComponent();
  /// Adds an already constructed component (the registry uses it).
  Component* AddComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  ///@}

  /// @name Scene searches (active objects of the active scene and the kept-alive set; pending destroys skipped)
  ///@{
  /// First active object with this name, or a path "A/B/C" from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  ///@}

  std::string TypeName() const override { return "GameObject"; }

 private:
  friend class World;
  friend struct detail::GameObjectAccess;  // the core's bookkeeping (engine/core/detail/access.h)
  friend class Component;
  GameObject();
  /// Brings activeChain_ up to date below a change of the own flag or of the parent.
  void RefreshActiveChain();

  Transform* transform_ = nullptr;  // also components_[0]
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeChain_ = true;  // activeSelf_ of this object and of every ancestor, kept by SetActive and SetParent
  bool pendingDestroy_ = false;
  bool everActive_ = false;
  bool isTemplate_ = false;
  bool inConstruction_ = false;
  int worldIndex_ = -1;
};

/// @name Object-wide operations
///@{
/// Destroys the object (and its children) or the component at the end of this frame, or after `delay` scaled
/// seconds. Harmless on an unset or already destroyed object.
void Destroy(Object* obj, float delay = 0);
template <class T> void Destroy(const Ref<T>& r, float delay = 0) { Destroy(static_cast<Object*>(r.get()), delay); }
/// Destroys at once, without waiting for the end of the frame (tests and teardown).
void DestroyImmediate(Object* obj);
/// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* obj);
/// First component of type T on an active object (or any object when includeInactive), in creation order.
template <class T> T* FindObjectOfType(bool includeInactive = false);
/// Every component of type T on active objects (or every object), in creation order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
///@}

}  // namespace engine

#include "engine/core/game_object_inl.h"
