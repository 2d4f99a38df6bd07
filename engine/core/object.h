// Object identity and weak references.
//
// Every engine object (game object, component, asset) derives from Object. Other objects are held only through
// Ref<T>: a weak handle that tests false once unset or destroyed, so "a reference to a destroyed object counts as
// unset" everywhere. Dereferencing a dead Ref throws MissingReference, which the engine catches per callback.
// Raw pointers are for the current call only.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object;

namespace detail {
/// Shared liveness record of one object; outlives the object while any Ref holds it.
struct Life {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// Unique per process, never reused.
  std::uint64_t GetInstanceID() const { return id_; }
  /// The object's name; a component answers its game object's name.
  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string n) { name_ = std::move(n); }
  /// Type name used in logs and content ("Rigidbody", "FaceBookInitializer").
  virtual std::string TypeName() const;
  /// Log text form "name (Type)".
  std::string ToString() const { return name_ + " (" + TypeName() + ")"; }

  const std::shared_ptr<detail::Life>& life() const { return life_; }

 protected:
  /// Marks the object dead for every Ref; called when it is really destroyed.
  void Kill() { life_->object = nullptr; }

 private:
  std::uint64_t id_;
  std::string name_;
  std::shared_ptr<detail::Life> life_;
};

/// Weak handle to an Object of type T. Copyable, comparable, default-unset.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? static_cast<const Object*>(p)->life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.life() : nullptr) {}

  /// The object, or null once unset or destroyed.
  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }
  void reset() { ptr_ = nullptr; life_.reset(); }

  /// Same target (two unset or dead refs are equal, as an unset field compares to none).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  const std::shared_ptr<detail::Life>& life() const { return life_; }
  /// The pointer as stored, even when dead; for identity only (never dereference).
  T* raw() const { return ptr_; }

 private:
  T& deref() const {
    T* p = get();
    if (!p) throw MissingReference(std::string("The object of type '") + TypeLabel() +
                                   "' has been destroyed or was never set, but you are still trying to access it.");
    return *p;
  }
  static const char* TypeLabel();

  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

namespace detail {
std::string Demangle(const char* mangled);
}

template <class T>
const char* Ref<T>::TypeLabel() {
  static const std::string label = detail::Demangle(typeid(T).name());
  return label.c_str();
}

/// True when the ref points at a live object (a destroyed one counts as unset).
template <class T>
bool IsSet(const Ref<T>& r) {
  return static_cast<bool>(r);
}

}  // namespace engine
