// Components: the behaviour attached to game objects, and the hooks the engine calls on them.
//
// Lifecycle (each hook at most once unless noted):
//   Awake      when the object is first active in the hierarchy (at once when created active; for scene and
//              template loads after every field of the loaded tree is set)
//   OnEnable   after Awake, and every time the component becomes enabled and active in the hierarchy
//   Start      before the component's first Update (frame step 2), once, only while enabled and active
//   Update / FixedUpdate / LateUpdate   while enabled and active (see frame_loop.h for the order)
//              (a loop visits only components whose registered type overrides its hook; props cost nothing)
//   OnDisable  when it stops being enabled and active (also before OnDestroy)
//   OnDestroy  when the object or component is really destroyed (end of frame)
// A disabled component gets no Update/FixedUpdate/LateUpdate but still receives contact, trigger and pointer
// callbacks; an inactive object gets nothing and its routines stop.
#pragma once

#include <boost/describe/class.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEventData;
struct MethodArg;
namespace detail {
struct ComponentAccess;
}  // namespace detail

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The owner's tag and name.
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  /// Enables or disables the component; runs OnEnable/OnDisable when the object is active.
  void set_enabled(bool on);
  bool isActiveAndEnabled() const;

  /// @name Components of the same object, its children and its parents
  ///@{
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* AddComponent();
  ///@}

  /// @name Timed routines (stopped when the object is deactivated or destroyed)
  ///@{
  /// Runs the routine synchronously up to its first wait and returns its handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  ///@}

  /// @name Calls by name (methods listed in the type's description; unknown names are ignored)
  ///@{
  /// Calls `method` after `delay` seconds of scaled time.
  void Invoke(const std::string& method, float delay);
  /// Calls `method` after `delay`, then every `rate` seconds of scaled time.
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;
  /// Calls `method` on every component of this object that has it (no argument or one argument).
  void SendMessage(const std::string& method) const;
  void SendMessage(const std::string& method, const MethodArg& arg) const;
  ///@}

  std::string TypeName() const override;
  /// The game object's name (renaming a component renames its object).
  const std::string& name() const override;
  void set_name(std::string n) override;

  /// @name Hooks (the engine calls these; override what the component needs)
  ///@{
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  /// UI-style pointer handlers (UI elements first, then the collider under the pointer).
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  /// Collider pointer handlers: press on the nearest collider under the camera ray; drag and release go to the
  /// pressed object wherever the pointer is. OnMouseUpAsButton only when released over the same collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}

  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  ///@}

  BOOST_DESCRIBE_CLASS(Component, (), (), (), ())

 private:
  friend class GameObject;
  friend class World;
  friend struct detail::ComponentAccess;  // the core's bookkeeping (engine/core/detail/access.h)

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;  // destroyed or waiting for its end-of-frame destroy
  int worldIndex_ = -1;
  int typeFile_ = -1;  // the world's file of this exact type, and the place in it
  int typeSlot_ = -1;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
