// Multicast callbacks (class-wide or per-object events).
//
// Listeners are called in the order they were added, over a snapshot taken when the event fires, so a listener may
// add or remove listeners (itself included) while it runs; a listener removed during the call that has not run yet
// is still skipped. A listener bound to an object (a member function or an owner given to Add) is not called once
// that object is destroyed. Remove takes away one occurrence (the last added, as a multicast delegate does).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  /// Adds a free listener; the id removes it.
  ListenerId Add(Fn fn) { return Push(nullptr, nullptr, std::move(fn)); }
  /// Adds a listener owned by `owner`: skipped once the owner is destroyed.
  ListenerId Add(const Object* owner, Fn fn) { return Push(owner, nullptr, std::move(fn)); }
  /// Adds a member-function listener; Remove(obj, method) takes it off again.
  template <class C>
  ListenerId Add(C* obj, void (C::*method)(Args...)) {
    auto key = MethodKey(method);
    return Push(obj, key, [obj, method](Args... a) { (obj->*method)(a...); });
  }
  template <class C>
  void Remove(C* obj, void (C::*method)(Args...)) {
    auto key = MethodKey(method);
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
      if (it->owner == obj && it->method == key) {
        Erase(std::next(it).base());
        return;
      }
  }
  void Remove(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        Erase(it);
        return;
      }
  }
  void Clear() {
    for (auto& l : listeners_) *l.alive = false;
    listeners_.clear();
  }
  /// Whether any listener is bound (destroyed owners' listeners still count until they are pruned on a call).
  bool HasListeners() const { return !listeners_.empty(); }
  explicit operator bool() const { return HasListeners(); }
  std::size_t size() const { return listeners_.size(); }

  void Invoke(Args... args) {
    Prune();
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
      if (!*l.alive) continue;
      if (l.ownerLife && !l.ownerLife->object) continue;
      l.fn(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Listener {
    ListenerId id;
    const void* owner;
    std::shared_ptr<std::shared_ptr<void>> method;  // identity of a member function, or null
    std::shared_ptr<detail::Life> ownerLife;
    std::shared_ptr<bool> alive;
    Fn fn;
  };
  template <class M>
  static std::shared_ptr<std::shared_ptr<void>> MethodKey(M method) {
    // Member pointers are not ordered or hashable; keep a canonical boxed copy per distinct pointer.
    static std::vector<std::pair<M, std::shared_ptr<std::shared_ptr<void>>>> keys;
    for (auto& [m, k] : keys)
      if (m == method) return k;
    keys.emplace_back(method, std::make_shared<std::shared_ptr<void>>());
    return keys.back().second;
  }
  ListenerId Push(const Object* owner, std::shared_ptr<std::shared_ptr<void>> method, Fn fn) {
    Listener l{++nextId_, owner, std::move(method), owner ? owner->life() : nullptr, std::make_shared<bool>(true),
               std::move(fn)};
    listeners_.push_back(std::move(l));
    return nextId_;
  }
  void Erase(typename std::vector<Listener>::iterator it) {
    *it->alive = false;
    listeners_.erase(it);
  }
  void Prune() {
    std::erase_if(listeners_, [](const Listener& l) { return l.ownerLife && !l.ownerLife->object; });
  }

  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
