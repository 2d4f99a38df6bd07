/*
 * Keeps one process-wide table of described types and turns JSON values into their fields.
 * Registration hands RegisterType a set of plain function pointers; MakeTypeInfo wraps them in a
 * TypeInfo, and Registry::Add indexes it by C++ type, qualified name and short name. Reading an
 * object goes through its TypeInfo's read, which takes each described field through ReadField to
 * the FieldCodec of its kind and then turns away keys no field claimed. A value of the wrong kind
 * surfaces as ContentError, and ReadField puts the field's name in front as the error passes.
 */
#include "engine/content/registry.h"

#include "engine/content/json.h"

#include <cctype>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

// Registered types live here for the process; TypeInfo pointers handed out stay valid (registration never removes).
struct RegistryData {
  // Held by pointer so that growth of the vector moves no TypeInfo; the three maps below point at
  // these objects.
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::unordered_map<std::string, const TypeInfo*> byFullName;
  // A list, because types in different namespaces may share a short name; Find answers by short
  // name only when the list has one entry.
  std::unordered_map<std::string, std::vector<const TypeInfo*>> byShortName;
};

// Built on first use: registrations run while static objects of other translation units are
// initialised, in no fixed order between them, so a plain global might not exist yet.
RegistryData& data() {
  static RegistryData d;
  return d;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `out` must have room for `count` floats. A bad element may leave `out` half filled, so the
// codecs pass a local array and assign the field only after success. The error quotes the whole
// array, not the element.
void ReadFloats(const Json& j, float* out, std::size_t count, const char* wanted) {
  if (!j.is_array() || j.size() != count) detail::ThrowKind(wanted, j);
  for (std::size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) detail::ThrowKind(wanted, j);
    out[i] = j[i].get<float>();
  }
}

}  // namespace

Registry& Registry::Get() {
  static Registry r;
  return r;
}

void Registry::Add(TypeInfo info) {
  RegistryData& d = data();
  // A type registered twice (two translation units) keeps its first entry.
  if (!info.type || d.byType.count(std::type_index(*info.type))) return;
  // `info` is moved from here, so the index keys below are read through `t`.
  d.types.push_back(std::make_unique<TypeInfo>(std::move(info)));
  const TypeInfo* t = d.types.back().get();
  d.byType[std::type_index(*t->type)] = t;
  d.byFullName[t->fullName] = t;
  d.byShortName[t->name].push_back(t);
}

// The qualified name is tried first, so a type outside any namespace is found by its plain name
// even when a namespaced type shares it.
const TypeInfo* Registry::Find(const std::string& name) const {
  const RegistryData& d = data();
  if (auto it = d.byFullName.find(name); it != d.byFullName.end()) return it->second;
  if (auto it = d.byShortName.find(name); it != d.byShortName.end() && it->second.size() == 1)
    return it->second.front();
  return nullptr;
}

const TypeInfo* Registry::Find(const std::type_info& type) const {
  const RegistryData& d = data();
  auto it = d.byType.find(std::type_index(type));
  return it == d.byType.end() ? nullptr : it->second;
}

// Looks at short names alone, so it can be true for a name that Find resolves as a qualified one;
// it explains a null from Find rather than predicting it.
bool Registry::IsAmbiguous(const std::string& name) const {
  const RegistryData& d = data();
  auto it = d.byShortName.find(name);
  return it != d.byShortName.end() && it->second.size() > 1;
}

std::vector<const TypeInfo*> Registry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : data().types) out.push_back(t.get());
  return out;
}

// typeid(*this) is the dynamic type, so a derived asset reports its own registered name, and an
// unregistered one falls back to Object's.
std::string Asset::TypeName() const {
  if (const TypeInfo* info = Registry::Get().Find(typeid(*this))) return info->name;
  return Object::TypeName();
}

namespace detail {

std::string ShortName(const std::string& qualified) {
  // The last "::" outside template brackets: "ns::Box<ns::Item>" -> "Box<ns::Item>".
  int depth = 0;
  // For "ns::Box<ns::Item>" the first "::" sets cut to 4; the second is met at depth 1 and
  // ignored. With no "::" cut stays 0 and the whole name is returned.
  std::size_t cut = 0;
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    char c = qualified[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') cut = i + 2;
  }
  return qualified.substr(cut);
}

void ThrowKind(const char* wanted, const Json& got) {
  throw ContentError(std::string("expected ") + wanted + ", got " + Quoted(got));
}

float ReadFloat(const Json& j) {
  if (!j.is_number()) ThrowKind("a number", j);
  return j.get<float>();
}

bool IsNull(const Json& j) { return j.is_null(); }
bool IsString(const Json& j) { return j.is_string(); }
bool IsArray(const Json& j) { return j.is_array(); }
bool IsObject(const Json& j) { return j.is_object(); }
bool IsInteger(const Json& j) { return j.is_number_integer(); }
// The reference points into `j` and lives no longer than it.
const std::string& StringOf(const Json& j) { return j.get_ref<const std::string&>(); }
long long IntegerOf(const Json& j) { return j.get<long long>(); }
std::size_t ArraySize(const Json& j) { return j.size(); }
const Json& ArrayElement(const Json& j, std::size_t i) { return j[i]; }

// The library's find returns end() for a value that is not an object, so such a value gives null
// as well.
const Json* FindMember(const Json& j, const char* name) {
  auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

namespace {
[[noreturn]] void ThrowDoesNotFit(const Json& j) {
  throw ContentError("the number " + j.dump() + " does not fit the field");
}
}  // namespace

long long ReadSigned(const Json& j, long long min, long long max) {
  if (!j.is_number_integer()) ThrowKind("an integer", j);
  // The parser stores non-negative integers as unsigned, so those are compared unsigned: read as
  // long long, a value above its range would turn negative and slip under `max`. For an 8-bit
  // field 200 <= 127 fails and throws, while -5 takes the signed branch. `max` must not be
  // negative.
  const bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= static_cast<unsigned long long>(max)
                                           : j.get<long long>() >= min && j.get<long long>() <= max;
  if (!fits) ThrowDoesNotFit(j);
  return j.get<long long>();
}

unsigned long long ReadUnsigned(const Json& j, unsigned long long max) {
  if (!j.is_number_integer()) ThrowKind("an integer", j);
  // A negative number is held as signed, so -1 fails here instead of converting to a huge unsigned
  // value.
  const bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= max : j.get<long long>() >= 0;
  if (!fits) ThrowDoesNotFit(j);
  return j.get<unsigned long long>();
}

void ReadField(const Json& fields, const char* name, void* field, FieldReader read, LoadContext& ctx,
               std::vector<std::string>& seen) {
  // An absent key leaves the field at its C++ initialiser and is no error.
  const Json* value = FindMember(fields, name);
  if (!value) return;
  seen.push_back(name);
  // The scope serves failures reported through the context, such as deferred references; the catch
  // below serves those thrown now. Prefixes nest: a bad third number in a vector field `speeds`
  // reads "field 'speeds': [2]: expected a number, ...".
  FieldScope scope(ctx, std::string("field '") + name + "'");
  try {
    read(*value, field, ctx);
  } catch (const ContentError& e) {
    throw ContentError(std::string("field '") + name + "': " + e.what());
  }
}

TypeInfo MakeTypeInfo(const TypeOps& ops) {
  TypeInfo info;
  info.fullName = Demangle(ops.type->name());
  info.name = ShortName(info.fullName);
  info.type = ops.type;
  info.isAsset = ops.isAsset;
  // The function pointers are copied into locals so the lambdas hold them by value and do not
  // depend on `ops` staying alive.
  auto create = ops.create;
  info.create = [create] { return std::unique_ptr<Object>(create()); };
  auto read = ops.read;
  // `seen` starts empty for each object read. Unknown keys are checked after reading, so the known
  // fields are already set when that error is thrown.
  info.read = [read, shortName = info.name](Object& o, const Json& fields, LoadContext& ctx) {
    std::vector<std::string> seen;
    read(o, fields, ctx, seen);
    RejectUnknownFields(fields, seen, shortName.c_str());
  };
  info.copy = ops.copy;
  info.remap = ops.remap;
  info.call = ops.call;
  info.fields = ops.fields();
  info.hooks = ops.hooks;
  return info;
}

// Returns true even when Add ignores a repeat; the value only gives the registration macro's
// static constant something to be initialised with.
bool RegisterType(const TypeOps& ops) {
  Registry::Get().Add(MakeTypeInfo(ops));
  return true;
}

void RejectUnknownFields(const Json& fields, const std::vector<std::string>& seen, const char* owner) {
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    bool known = false;
    for (const auto& s : seen) known = known || s == it.key();
    if (known) continue;
    // A table entry has no reserved keys: even "name" is refused there unless the struct describes
    // it.
    if (!owner) throw ContentError("field '" + Excerpt(it.key()) + "': unknown field");
    if (it.key() != "type" && it.key() != "enabled" && it.key() != "name")
      throw ContentError("field '" + Excerpt(it.key()) + "': unknown field of " + owner);
  }
}

}  // namespace detail

void FieldCodec<bool>::Read(const Json& j, bool& v, LoadContext&) {
  if (!j.is_boolean()) detail::ThrowKind("true or false", j);
  v = j.get<bool>();
}

void FieldCodec<float>::Read(const Json& j, float& v, LoadContext&) { v = detail::ReadFloat(j); }

void FieldCodec<double>::Read(const Json& j, double& v, LoadContext&) {
  if (!j.is_number()) detail::ThrowKind("a number", j);
  v = j.get<double>();
}

void FieldCodec<std::string>::Read(const Json& j, std::string& v, LoadContext&) {
  if (!j.is_string()) detail::ThrowKind("a string", j);
  v = j.get<std::string>();
}

void FieldCodec<Vector2>::Read(const Json& j, Vector2& v, LoadContext&) {
  float f[2];
  ReadFloats(j, f, 2, "an array of 2 numbers");
  v = {f[0], f[1]};
}

void FieldCodec<Vector3>::Read(const Json& j, Vector3& v, LoadContext&) {
  float f[3];
  ReadFloats(j, f, 3, "an array of 3 numbers");
  v = {f[0], f[1], f[2]};
}

void FieldCodec<Vector4>::Read(const Json& j, Vector4& v, LoadContext&) {
  float f[4];
  ReadFloats(j, f, 4, "an array of 4 numbers");
  v = {f[0], f[1], f[2], f[3]};
}

void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& v, LoadContext&) {
  constexpr const char* wanted = "Euler angles [x, y, z] or a quaternion [x, y, z, w]";
  // The size check must precede ReadFloats, which would otherwise fill `f` past its four elements.
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::ThrowKind(wanted, j);
  float f[4];
  ReadFloats(j, f, j.size(), wanted);
  if (j.size() == 3) {
    v = Quaternion::Euler(f[0], f[1], f[2]);
    return;
  }
  Quaternion q(f[0], f[1], f[2], f[3]);
  // Four numbers are scaled to unit length, so [0, 0, 0, 2] becomes (0, 0, 0, 1); the length test
  // keeps the division away from zero.
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (len < 1e-6f) throw ContentError("a quaternion of length 0 is no rotation");
  v = Quaternion(q.x / len, q.y / len, q.z / len, q.w / len);
}

void FieldCodec<Color>::Read(const Json& j, Color& v, LoadContext&) {
  constexpr const char* wanted = "a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"";
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // Only 7 or 9 characters pass, so the loop below finds whole digit pairs and at most four
    // channels.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') detail::ThrowKind(wanted, j);
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) detail::ThrowKind(wanted, j);
      // "#FF8000" gives 255, 128 and 0, hence 1.0, about 0.502 and 0.0; alpha keeps its preset 1.
      c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    v = Color(c[0], c[1], c[2], c[3]);
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::ThrowKind(wanted, j);
  float c[4] = {0, 0, 0, 1};
  // Array components are taken as written, with no division by 255; three numbers leave alpha at
  // 1.
  ReadFloats(j, c, j.size(), wanted);
  v = Color(c[0], c[1], c[2], c[3]);
}

void FieldCodec<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext&) {
  constexpr const char* wanted = "a layer mask number or a list of layer names";
  if (j.is_number_integer()) {
    // -1 is the usual spelling of "every layer".
    long long n = j.is_number_unsigned() ? static_cast<long long>(j.get<unsigned long long>()) : j.get<long long>();
    // The range admits signed and unsigned 32-bit spellings: -1 and 4294967295 both become a mask
    // with all 32 bits set.
    if (n < -2147483648LL || n > 0xFFFFFFFFLL) detail::ThrowKind(wanted, j);
    v = LayerMask(static_cast<std::uint32_t>(n));
    return;
  }
  // A single name is wrapped in an array so one loop serves both forms. An empty list gives mask
  // 0.
  Json names = j.is_string() ? Json::array({j}) : j;
  if (!names.is_array()) detail::ThrowKind(wanted, j);
  std::uint32_t mask = 0;
  for (const Json& n : names) {
    if (!n.is_string()) detail::ThrowKind(wanted, j);
    int layer = LayerMask::NameToLayer(n.get<std::string>());
    if (layer < 0) throw ContentError("unknown layer \"" + Excerpt(n.get<std::string>()) + "\"");
    // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing.
    mask |= 1u << layer;
  }
  v = LayerMask(mask);
}

}  // namespace engine

namespace engine {
std::uint32_t Registry::HooksOf(const Component& c) {
  // Tested before the lookup, so a transform answers 0 whether or not its type is registered.
  if (dynamic_cast<const Transform*>(&c)) return 0;
  const TypeInfo* info = Get().Find(typeid(c));
  // With all bits set an unregistered type costs needless dispatch but misses no call.
  return info ? info->hooks : ~0u;
}
}  // namespace engine
