// The component and asset registry: how content files name types and set fields.
//
// A component type declares its serialized fields once with Boost.Describe, in the order of its documented table,
// their defaults as C++ initialisers, and is registered once in its .cpp:
//
//   class Spinner : public engine::Component {
//    public:
//     float speed = 90;                       // degrees per second
//     engine::Ref<engine::GameObject> target;
//     void Flip();                            // callable by name (SendMessage / Invoke) when described
//     BOOST_DESCRIBE_CLASS(Spinner, (engine::Component), (speed, target, Flip), (), ())
//   };
//   ENGINE_REGISTER_COMPONENT(Spinner)       // in spinner.cpp, at namespace scope of the type
//
// Described data members are the serialized fields (read from content, copied by Instantiate, references remapped);
// described member functions taking no argument or one argument are the methods callable by name.
// Field kinds: bool, integers, float, double, std::string, Vector2/3/4, Quaternion (Euler array of 3 or x,y,z,w array
// of 4), Color ([r,g,b(,a)] or "#RRGGBB(AA)"), LayerMask (number or list of layer names), described enums (by name or
// number), described structs (objects), std::vector of any of these, and Ref<T>:
//   - T a GameObject or component: "@/Root/Child/Leaf" is an object of the same file (first segment a root object),
//     a path under content/ ("templates/roll.json") is a template root; null or "" is unset;
//   - T an Asset: a path under content/ ("assets/audio/pop.wav", "resources/Initialize/fb.json").
// Other field types specialise engine::FieldCodec<T> (their .cpp reads the value through engine/content/json.h).
//
// This header stays light (the JSON library is only forward-declared): every component file includes it, and the
// codec templates below reach JSON values through the small non-template helpers of detail::.
#pragma once

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/content/json_text.h"  // Excerpt, for the values the codecs below quote
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"

namespace engine {

using Json = nlohmann::json;

/// A content asset (clip, material, controller, SDK adapter, ...): loaded once from content and kept for the process.
class Asset : public Object {
 public:
  /// Path under content/ it was loaded from ("" for assets made in code).
  const std::string& path() const { return path_; }
  void set_path(std::string p) { path_ = std::move(p); }
  std::string TypeName() const override;
  /// Called once after its fields are read.
  virtual void OnLoaded() {}
  BOOST_DESCRIBE_CLASS(Asset, (), (), (), ())

 private:
  std::string path_;
};

/// A field value of the wrong kind; the loader adds file, object path and field to the message.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Resolves references while a file is read. Object references are resolved after every object of the file exists.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Defers `assign(object)` until the file's objects exist; `path` as written in the field.
  virtual void DeferObject(const std::string& path, const std::type_info& wanted,
                           std::function<bool(Object*)> assign) = 0;
  /// Loads (or finds) an asset by path under content/; throws ContentError when missing.
  virtual Object* LoadAsset(const std::string& path, const std::type_info& wanted) = 0;
  /// The codecs say where they are ("field 'speed'", "[2]") so a deferred failure can name its field.
  virtual void PushField(const std::string& segment) {}
  virtual void PopField() {}
};

/// Maps references into a copied tree while instantiating a template.
class CopyContext {
 public:
  virtual ~CopyContext() = default;
  /// The copy of `original` when it lies inside the copied tree, else `original` itself.
  virtual Object* Map(Object* original) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
/// Keeps a field name on the context's path while its value is read.
struct FieldScope {
  LoadContext& ctx;
  FieldScope(LoadContext& c, const std::string& segment) : ctx(c) { ctx.PushField(segment); }
  ~FieldScope() { ctx.PopField(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;
};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using type = T; };
/// Throws ContentError "expected <wanted>, got <got as JSON>".
[[noreturn]] void ThrowKind(const char* wanted, const Json& got);
/// A JSON number as a float; anything else throws ContentError.
float ReadFloat(const Json& j);
/// @name JSON access for the codec templates (defined with the library, so this header need not include it)
///@{
bool IsNull(const Json& j);
bool IsString(const Json& j);
bool IsArray(const Json& j);
bool IsObject(const Json& j);
bool IsInteger(const Json& j);
/// The string of a JSON string (check IsString first).
const std::string& StringOf(const Json& j);
/// The value of a JSON integer (check IsInteger first).
long long IntegerOf(const Json& j);
std::size_t ArraySize(const Json& j);
const Json& ArrayElement(const Json& j, std::size_t i);
/// The member `name` of an object; null when absent or `j` is not an object.
const Json* FindMember(const Json& j, const char* name);
/// An integer that fits [min, max]; throws ContentError "expected an integer" or "does not fit the field".
long long ReadSigned(const Json& j, long long min, long long max);
unsigned long long ReadUnsigned(const Json& j, unsigned long long max);
/// Throws ContentError naming the first key of `fields` that is not in `seen`; `owner` names the component type
/// (null for a table entry). A component's "type", "enabled" and "name" keys are the loader's.
void RejectUnknownFields(const Json& fields, const std::vector<std::string>& seen, const char* owner);
///@}
/// "quorvel::QuorvelManager" -> "QuorvelManager" (template arguments kept whole).
std::string ShortName(const std::string& qualified);
}  // namespace detail

/// @name Codecs of the built-in kinds
///@{
template <> struct FieldCodec<bool> { static void Read(const Json& j, bool& v, LoadContext&); };
template <> struct FieldCodec<float> { static void Read(const Json& j, float& v, LoadContext&); };
template <> struct FieldCodec<double> { static void Read(const Json& j, double& v, LoadContext&); };
template <> struct FieldCodec<std::string> { static void Read(const Json& j, std::string& v, LoadContext&); };
template <> struct FieldCodec<Vector2> { static void Read(const Json& j, Vector2& v, LoadContext&); };
template <> struct FieldCodec<Vector3> { static void Read(const Json& j, Vector3& v, LoadContext&); };
template <> struct FieldCodec<Vector4> { static void Read(const Json& j, Vector4& v, LoadContext&); };
template <> struct FieldCodec<Quaternion> { static void Read(const Json& j, Quaternion& v, LoadContext&); };
template <> struct FieldCodec<Color> { static void Read(const Json& j, Color& v, LoadContext&); };
template <> struct FieldCodec<LayerMask> { static void Read(const Json& j, LayerMask& v, LoadContext&); };

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, LoadContext&) {
    if constexpr (std::is_signed_v<T>)
      v = static_cast<T>(detail::ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    else
      v = static_cast<T>(detail::ReadUnsigned(j, std::numeric_limits<T>::max()));
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value>> {
  static void Read(const Json& j, E& v, LoadContext&) {
    if (detail::IsInteger(j)) {
      v = static_cast<E>(detail::IntegerOf(j));
      return;
    }
    if (!detail::IsString(j)) detail::ThrowKind("an enumerator name or number", j);
    const std::string& name = detail::StringOf(j);
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
      if (!found && name == d.name) {
        v = d.value;
        found = true;
      }
    });
    if (!found) throw ContentError("unknown enumerator \"" + Excerpt(name) + "\"");
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!detail::IsArray(j)) detail::ThrowKind("an array", j);
    const std::size_t n = detail::ArraySize(j);
    v.clear();
    v.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      detail::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      try {
        FieldCodec<T>::Read(detail::ArrayElement(j, i), v[i], ctx);
      } catch (const ContentError& e) {
        throw ContentError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static void Remap(std::vector<T>& v, CopyContext& ctx) {
    if constexpr (requires(T& t) { FieldCodec<T>::Remap(t, ctx); })
      for (auto& e : v) FieldCodec<T>::Remap(e, ctx);
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    v.reset();
    if (detail::IsNull(j) || (detail::IsString(j) && detail::StringOf(j).empty())) return;
    if (!detail::IsString(j)) detail::ThrowKind("a reference path", j);
    const std::string path = detail::StringOf(j);
    if constexpr (std::is_base_of_v<Asset, T>) {
      Object* found = ctx.LoadAsset(path, typeid(T));
      T* typed = dynamic_cast<T*>(found);
      if (!typed)
        throw ContentError("expected a " + detail::ShortName(detail::Demangle(typeid(T).name())) + " asset, got \"" +
                           Excerpt(path) + "\" (" + (found ? found->TypeName() : std::string("nothing")) + ")");
      v = typed;
    } else {
      Ref<T>* slot = &v;
      ctx.DeferObject(path, typeid(T), [slot](Object* o) {
        T* t = dynamic_cast<T*>(o);
        if (!t) return false;
        *slot = t;
        return true;
      });
    }
  }
  static void Remap(Ref<T>& v, CopyContext& ctx) {
    if (T* p = v.get()) v = dynamic_cast<T*>(ctx.Map(p));
  }
};

/// Described plain structs (entries of a table field) read as JSON objects, field by field.
template <class S>
struct FieldCodec<S, std::enable_if_t<std::is_class_v<S> && boost::describe::has_describe_members<S>::value &&
                                      !std::is_base_of_v<Object, S>>> {
  static void Read(const Json& j, S& s, LoadContext& ctx);
  static void Remap(S& s, CopyContext& ctx);
};
///@}

/// Which hooks of Component a type overrides (so the engine spends no dispatch work on objects nobody listens on).
namespace hook_bits {
enum : std::uint32_t {
  PointerDown = 1u << 0, PointerUp = 1u << 1, PointerClick = 1u << 2, BeginDrag = 1u << 3, Drag = 1u << 4,
  EndDrag = 1u << 5, MouseDown = 1u << 6, MouseDrag = 1u << 7, MouseUp = 1u << 8, MouseUpAsButton = 1u << 9,
  CollisionEnter = 1u << 10, CollisionStay = 1u << 11, CollisionExit = 1u << 12,
  TriggerEnter = 1u << 13, TriggerStay = 1u << 14, TriggerExit = 1u << 15,
  Update = 1u << 16, FixedUpdate = 1u << 17, LateUpdate = 1u << 18,
};
}  // namespace hook_bits

/// Everything the registry knows of one component or asset type.
struct TypeInfo {
  std::string name;       ///< short name used in content ("QuorvelManager")
  std::string fullName;   ///< qualified C++ name ("quorvel::QuorvelManager")
  const std::type_info* type = nullptr;
  bool isAsset = false;
  std::function<std::unique_ptr<Object>()> create;
  /// Reads the fields present in `fields` (an object); an unknown field throws ContentError naming it.
  std::function<void(Object&, const Json& fields, LoadContext&)> read;
  /// Copies every described field from src to dst (same type).
  std::function<void(Object& dst, const Object& src)> copy;
  std::function<void(Object&, CopyContext&)> remap;
  /// Calls a described method by name; false when the type has none of that name (or the argument does not fit).
  std::function<bool(Object&, const std::string& method, const MethodArg* arg)> call;
  std::vector<std::string> fields;
  /// hook_bits of the hooks the type (or a base below Component) overrides; all set for non-components.
  std::uint32_t hooks = ~0u;
};

class Registry {
 public:
  static Registry& Get();
  /// The hook_bits a live component overrides: from its registered type; an unregistered component is assumed to
  /// listen on every hook, a transform on none.
  static std::uint32_t HooksOf(const Component& c);
  void Add(TypeInfo info);
  /// By short or qualified name; null when unknown. An ambiguous short name answers null (use the full name).
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  /// Whether `name` is ambiguous as a short name.
  bool IsAmbiguous(const std::string& name) const;
  std::vector<const TypeInfo*> All() const;
};

namespace detail {
/// Reads one field through its codec; a plain function so each field costs its caller one call.
using FieldReader = void (*)(const Json& j, void* field, LoadContext& ctx);
template <class M>
void ReadFieldAs(const Json& j, void* field, LoadContext& ctx) {
  FieldCodec<M>::Read(j, *static_cast<M*>(field), ctx);
}
/// Reads `fields[name]` into `field` when present (noting the name in `seen`); errors name the field.
void ReadField(const Json& fields, const char* name, void* field, FieldReader read, LoadContext& ctx,
               std::vector<std::string>& seen);

template <class T>
void ReadDescribed(T& obj, const Json& fields, LoadContext& ctx, std::vector<std::string>& seen) {
  using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
  boost::mp11::mp_for_each<Members>([&](auto d) {
    if constexpr (!std::is_member_function_pointer_v<decltype(d.pointer)>) {
      using M = std::remove_cvref_t<decltype(obj.*d.pointer)>;
      ReadField(fields, d.name, &(obj.*d.pointer), &ReadFieldAs<M>, ctx, seen);
    }
  });
}

template <class T>
void CopyDescribed(T& dst, const T& src) {
  using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
  boost::mp11::mp_for_each<Members>([&](auto d) {
    if constexpr (!std::is_member_function_pointer_v<decltype(d.pointer)>) dst.*d.pointer = src.*d.pointer;
  });
}

template <class T>
void RemapDescribed(T& obj, CopyContext& ctx) {
  using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
  boost::mp11::mp_for_each<Members>([&](auto d) {
    if constexpr (!std::is_member_function_pointer_v<decltype(d.pointer)>) {
      using M = std::remove_cvref_t<decltype(obj.*d.pointer)>;
      if constexpr (requires(M& m) { FieldCodec<M>::Remap(m, ctx); }) FieldCodec<M>::Remap(obj.*d.pointer, ctx);
    }
  });
}

template <class T>
std::vector<std::string> DescribedFieldNames() {
  std::vector<std::string> out;
  using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
  boost::mp11::mp_for_each<Members>([&](auto d) {
    if constexpr (!std::is_member_function_pointer_v<decltype(d.pointer)>) out.push_back(d.name);
  });
  return out;
}

template <class T>
bool CallDescribed(T& obj, const std::string& method, const MethodArg* arg) {
  bool called = false;
  using Fns = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited |
                                                       boost::describe::mod_function>;
  boost::mp11::mp_for_each<Fns>([&](auto d) {
    if (called || method != d.name) return;
    using F = decltype(d.pointer);
    if constexpr (requires { (obj.*d.pointer)(); }) {
      (void)sizeof(F);
      (obj.*d.pointer)();
      called = true;
    } else {
      if (!arg) return;
      std::visit(
          [&](const auto& v) {
            using V = std::remove_cvref_t<decltype(v)>;
            if constexpr (!std::is_same_v<V, std::monostate>)
              if constexpr (requires { (obj.*d.pointer)(v); }) {
                if (!called) {
                  (obj.*d.pointer)(v);
                  called = true;
                }
              }
          },
          arg->value);
    }
  });
  return called;
}

// A hook is overridden when naming it through T finds a member of some class other than Component.
#define ENGINE_HOOK_BIT(name, bit) \
  if constexpr (!std::is_same_v<decltype(&T::name), decltype(&Component::name)>) bits |= hook_bits::bit;
template <class T>
constexpr std::uint32_t OverriddenHooks() {
  std::uint32_t bits = 0;
  ENGINE_HOOK_BIT(OnPointerDown, PointerDown)
  ENGINE_HOOK_BIT(OnPointerUp, PointerUp)
  ENGINE_HOOK_BIT(OnPointerClick, PointerClick)
  ENGINE_HOOK_BIT(OnBeginDrag, BeginDrag)
  ENGINE_HOOK_BIT(OnDrag, Drag)
  ENGINE_HOOK_BIT(OnEndDrag, EndDrag)
  ENGINE_HOOK_BIT(OnMouseDown, MouseDown)
  ENGINE_HOOK_BIT(OnMouseDrag, MouseDrag)
  ENGINE_HOOK_BIT(OnMouseUp, MouseUp)
  ENGINE_HOOK_BIT(OnMouseUpAsButton, MouseUpAsButton)
  ENGINE_HOOK_BIT(OnCollisionEnter, CollisionEnter)
  ENGINE_HOOK_BIT(OnCollisionStay, CollisionStay)
  ENGINE_HOOK_BIT(OnCollisionExit, CollisionExit)
  ENGINE_HOOK_BIT(OnTriggerEnter, TriggerEnter)
  ENGINE_HOOK_BIT(OnTriggerStay, TriggerStay)
  ENGINE_HOOK_BIT(OnTriggerExit, TriggerExit)
  ENGINE_HOOK_BIT(Update, Update)
  ENGINE_HOOK_BIT(FixedUpdate, FixedUpdate)
  ENGINE_HOOK_BIT(LateUpdate, LateUpdate)
  return bits;
}
#undef ENGINE_HOOK_BIT

/// What registration needs of one type, as plain functions: the registry builds its TypeInfo from it, so a
/// registering file instantiates no std::function and no TypeInfo.
struct TypeOps {
  const std::type_info* type;
  bool isAsset;
  std::uint32_t hooks;
  Object* (*create)();
  void (*read)(Object& o, const Json& fields, LoadContext& ctx, std::vector<std::string>& seen);
  void (*copy)(Object& dst, const Object& src);
  void (*remap)(Object& o, CopyContext& ctx);
  bool (*call)(Object& o, const std::string& method, const MethodArg* arg);
  std::vector<std::string> (*fields)();
};
TypeInfo MakeTypeInfo(const TypeOps& ops);
bool RegisterType(const TypeOps& ops);

template <class T>
struct DescribedOps {
  static Object* Create() { return new T(); }
  static void Read(Object& o, const Json& fields, LoadContext& ctx, std::vector<std::string>& seen) {
    ReadDescribed(static_cast<T&>(o), fields, ctx, seen);
  }
  static void Copy(Object& dst, const Object& src) { CopyDescribed(static_cast<T&>(dst), static_cast<const T&>(src)); }
  static void Remap(Object& o, CopyContext& ctx) { RemapDescribed(static_cast<T&>(o), ctx); }
  static bool Call(Object& o, const std::string& m, const MethodArg* a) { return CallDescribed(static_cast<T&>(o), m, a); }
  static constexpr std::uint32_t Hooks() {
    if constexpr (std::is_base_of_v<Component, T>)
      return OverriddenHooks<T>();
    else
      return ~0u;
  }
  static constexpr TypeOps ops{&typeid(T), std::is_base_of_v<Asset, T>, Hooks(), &Create, &Read, &Copy, &Remap,
                               &Call, &DescribedFieldNames<T>};
};

template <class T>
TypeInfo MakeTypeInfo() {
  return MakeTypeInfo(DescribedOps<T>::ops);
}

template <class T>
bool RegisterType() {
  return RegisterType(DescribedOps<T>::ops);
}
}  // namespace detail

template <class S>
void FieldCodec<S, std::enable_if_t<std::is_class_v<S> && boost::describe::has_describe_members<S>::value &&
                                    !std::is_base_of_v<Object, S>>>::Read(const Json& j, S& s, LoadContext& ctx) {
  if (!detail::IsObject(j)) detail::ThrowKind("an object", j);
  std::vector<std::string> seen;
  detail::ReadDescribed(s, j, ctx, seen);
  detail::RejectUnknownFields(j, seen, nullptr);
}

template <class S>
void FieldCodec<S, std::enable_if_t<std::is_class_v<S> && boost::describe::has_describe_members<S>::value &&
                                    !std::is_base_of_v<Object, S>>>::Remap(S& s, CopyContext& ctx) {
  detail::RemapDescribed(s, ctx);
}

}  // namespace engine

#define ENGINE_REGISTRY_CAT2(a, b) a##b
#define ENGINE_REGISTRY_CAT(a, b) ENGINE_REGISTRY_CAT2(a, b)
/// Registers a component or asset type (write it once, in the type's .cpp).
#define ENGINE_REGISTER_COMPONENT(Type)                                                                \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_CAT(veltra_registered_, __COUNTER__) =            \
      ::engine::detail::RegisterType<Type>();
#define ENGINE_REGISTER_ASSET(Type) ENGINE_REGISTER_COMPONENT(Type)
