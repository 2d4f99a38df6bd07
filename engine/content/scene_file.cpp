/*
 * Turns JSON scenes and templates into object trees, keeping a file's objects only if the whole
 * file loads. GuardedLoad runs a FileLoad that creates objects depth first, queues the references
 * it meets, and resolves the queue once the tree exists; a scene then reads its settings and
 * applies them last. A template path, in an instance or a reference, re-enters LoadTemplateFile,
 * so loads run inside one another. They share the template store, which reuses finished templates
 * and exposes cycles, and the nesting counters, which bound the total depth. Errors travel as
 * LoadFailure to the GuardedLoad of their file, which hands back the message.
 */
#include "engine/content/scene_file.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/content/detail/content.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

namespace {

using content_internal::NormalizePath;

// Thrown inside a load with the whole message; caught at the top of the load.
struct LoadFailure {
  std::string message;
};

// Held in a function so the map is built on first use: a module may register a setting during
// static initialisation, before this file's own statics exist.
std::map<std::string, SceneSettingReader>& settingReaders() {
  static std::map<std::string, SceneSettingReader> r;
  return r;
}

// Keys are normalised paths. A path moves from inProgress to loaded when its load succeeds and
// just leaves inProgress when it fails, so a failed template is tried again on the next request.
struct TemplateStore {
  // A Ref can read null later, once the template's root has gone; LoadTemplateFile then drops the
  // entry and reads the file again.
  std::map<std::string, Ref<GameObject>> loaded;
  // Levels of each loaded template, its root counted (see Nesting), so a copy of it is counted as if read again.
  std::map<std::string, int> heights;
  // Templates being read: null until the root exists; a reference to one in progress answers its root.
  std::map<std::string, GameObject*> inProgress;
};
TemplateStore& templates() {
  static TemplateStore t;
  return t;
}

// The file loads now running, one inside the other: the level of the object being built (a root of the outermost
// file is level 1, a template's root one below the object that instances it), the deepest level reached, and how
// many loads are open.
struct Nesting {
  int depth = 0;
  int deepest = 0;
  // Above 1 while one file is being loaded on behalf of another; error reporting uses it to decide
  // whether to add its own location.
  int files = 0;
};
Nesting& nesting() {
  static Nesting n;
  return n;
}

// One level of the object being built, for as long as it is being built.
struct LevelScope {
  LevelScope() {
    Nesting& n = nesting();
    // The new level counts at once: from depth 2 and deepest 2, opening one gives 3 and 3. Closing
    // it lowers depth alone, which leaves deepest as the high-water mark.
    n.deepest = std::max(n.deepest, ++n.depth);
  }
  // Runs during stack unwinding too, so a LoadFailure thrown far down leaves the depth as it was
  // before the load.
  ~LevelScope() { --nesting().depth; }
  // A copy would lower the depth a second time when destroyed.
  LevelScope(const LevelScope&) = delete;
  LevelScope& operator=(const LevelScope&) = delete;
};

// Whether `levels` more below the object being built stay within kMaxInstanceDepth.
bool RoomFor(int levels) { return nesting().depth + levels <= kMaxInstanceDepth; }

std::string TooDeepAcrossFiles() {
  return "objects nested deeper than " + std::to_string(kMaxInstanceDepth) +
         " levels (children and templates together)";
}

// An object path for messages, of which only the start is ever shown: a huge name is not copied down the tree.
std::string JoinPath(const std::string& parent, const std::string& name) {
  constexpr std::size_t kKept = kMaxQuoted + 1;  // enough for Excerpt to show its start and mark the cut
  std::string path = parent.empty() ? std::string() : parent + "/";
  path.append(name, 0, std::min(name.size(), kKept));
  // A parent already kKept long gets its "/name" cut straight off again, so paths stop growing
  // however deep the tree goes.
  if (path.size() > kKept) path.resize(kKept);
  return path;
}

// `located` tells a failure inside the template's own content (its message names the template's file) from one
// about the path itself (missing, outside the content folder, a cycle, too deep). A path that content names
// (`fromContent`) must lie inside the content folder; code may load from anywhere.
GameObject* LoadTemplateFile(const std::string& path, bool forInstance, std::string& error, bool& located,
                             bool fromContent = true);

// BuildObject refuses a key outside this list, so a new object key needs an entry here as well as
// code that applies it.
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position", "rotation",
                                   "scale",    "components", "children", "template", "overrides"};
// In an override, a key outside this list is taken for a component type name, so a misspelt
// "postion" is reported as an unknown component type.
const char* const kOverrideObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

template <std::size_t N>
bool IsOneOf(const std::string& key, const char* const (&list)[N]) {
  for (const char* k : list)
    if (key == k) return true;
  return false;
}

// Looks at direct children only and takes the first match: when siblings share a name, a path
// reaches just the first of them.
GameObject* ChildByName(GameObject& parent, const std::string& name) {
  for (Transform* t : parent.transform().children())
    if (t->gameObject().name() == name) return &t->gameObject();
  return nullptr;
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Empty parts are kept, so the result has at least one: "" gives {""} and "A/" gives {"A", ""}.
  // The <= is what adds the part after a trailing slash.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// One file being read: the objects it made, the references waiting for them, and where the reader is (for
// messages).
class FileLoad : public LoadContext {
 public:
  // Members are initialised in declaration order, so file_ must stay declared before label_, which
  // reads it; `file` has been moved from by then.
  FileLoad(std::string file, bool templateFile)
      : file_(std::move(file)), label_(Excerpt(file_, kMaxPathQuoted)), templateFile_(templateFile) {}

  /// Builds one object (and its subtree) from JSON; `path` is its parent's object path ("" for a root).
  GameObject* BuildObject(const Json& j, Transform* parent, const std::string& parentPath);
  void ResolveDeferred();
  void ReadSettings(const Json& settings);
  void ApplySettings() {
    for (auto& a : settingActions_) a();
  }

  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::string& file() const { return file_; }
  [[noreturn]] void FailFile(const std::string& what) const { throw LoadFailure{label_ + ": " + what}; }

  // LoadContext
  void DeferObject(const std::string& path, const std::type_info& wanted,
                   std::function<bool(Object*)> assign) override {
    // The location text is made now: when the reference is resolved, objectPath_, component_ and
    // fields_ have moved on. Keeping a pointer to `wanted` is fine because type_info objects last
    // until the program ends.
    deferred_.push_back({path, &wanted, std::move(assign), Where(true)});
  }
  Object* LoadAsset(const std::string& path, const std::type_info&) override {
    return content_internal::LoadAssetOrThrow(path);
  }
  // Pushes and pops must pair up when a read succeeds, or references queued later would carry a
  // stale field in their location. After a failed read the leftovers don't matter, because the
  // load ends there.
  void PushField(const std::string& segment) override { fields_.push_back(segment); }
  void PopField() override { fields_.pop_back(); }

 private:
  struct Deferred {
    std::string path;
    const std::type_info* wanted;
    std::function<bool(Object*)> assign;
    std::string where;
  };

  // "object 'A/B', component 'C'" and, with fields, ", field 'x': [2]".
  std::string Where(bool withFields) const {
    std::string s = "object '" + Excerpt(objectPath_) + "'";
    if (!component_.empty()) s += ", component '" + component_ + "'";
    if (withFields && !fields_.empty()) {
      s += ", ";
      for (std::size_t i = 0; i < fields_.size(); ++i) s += (i ? ": " : "") + fields_[i];
    }
    return s;
  }
  [[noreturn]] void FailField(const std::string& field, const std::string& what) const {
    throw LoadFailure{label_ + ": " + Where(false) + ", field '" + Excerpt(field) + "': " + what};
  }
  // A template this file names could not be loaded. Inside another load its message, which names the template's
  // own file and field, goes up as it is; the outermost file says where the chain starts. So a chain of templates
  // reports in one short line.
  [[noreturn]] void FailTemplate(const std::string& field, const std::string& error) const {
    if (nesting().files > 1) throw LoadFailure{error};
    FailField(field, error);
  }

  template <class T>
  T ReadValue(const std::string& field, const Json& j) {
    T v{};
    try {
      FieldCodec<T>::Read(j, v, *this);
    } catch (const ContentError& e) {
      // The codec knows only what is wrong with the value. Rethrowing adds the file, object and
      // field, and turns the error into the LoadFailure that GuardedLoad passes on unchanged.
      FailField(field, e.what());
    }
    return v;
  }

  const TypeInfo& ComponentType(const std::string& name, const std::string& field);
  void ReadComponent(Component& c, const TypeInfo& info, const Json& fields);
  void AddComponents(GameObject& go, const Json& list);
  void ApplyObjectKey(GameObject& go, const std::string& key, const Json& value);
  void ApplyOverrides(GameObject& root, const std::string& rootPath, const std::string& templatePath,
                      const Json& overrides);
  GameObject* FindInFile(const std::string& path) const;

  std::string file_;
  std::string label_;  // file_ as messages show it
  // Makes a parentless object the template's root: it is created or copied with the flag for that,
  // and named after the file if neither a name nor a template gives one.
  bool templateFile_;
  // A failed load buries exactly these, and "@/" lookups start from them.
  std::vector<GameObject*> roots_;
  std::vector<Deferred> deferred_;
  std::vector<std::function<void()>> settingActions_;
  // BuildObject moves this down the tree and puts it back on return. A throw leaves it where it
  // was, which is fine since the load is over.
  std::string objectPath_;
  int depth_ = 0;  // "children" levels above the object being built
  std::string component_;
  std::vector<std::string> fields_;
};

const TypeInfo& FileLoad::ComponentType(const std::string& name, const std::string& field) {
  const Registry& reg = Registry::Get();
  const TypeInfo* info = reg.Find(name);
  // Asked only when Find has no answer, to tell a short name shared by several types from one that
  // is not registered.
  if (!info && reg.IsAmbiguous(name)) {
    std::string options;
    for (const TypeInfo* t : reg.All())
      if (t->name == name) options += (options.empty() ? "" : ", ") + t->fullName;
    FailField(field, "ambiguous component type '" + Excerpt(name) + "' (write one of: " + options + ")");
  }
  if (!info) FailField(field, "unknown component type '" + Excerpt(name) + "'");
  // Assets are found through the same registry, so a successful lookup does not yet prove that the
  // type can be attached.
  if (info->isAsset) FailField(field, "'" + Excerpt(name) + "' is an asset type, not a component");
  return *info;
}

// Serves both new components and overrides, so "enabled" and the error texts work alike in the
// two.
void FileLoad::ReadComponent(Component& c, const TypeInfo& info, const Json& fields) {
  component_ = info.name;
  // A "name" key passes only when the type itself describes a field called that. The check comes
  // before info.read, so no field has been set when it fails.
  if (auto n = fields.find("name"); n != fields.end() &&
                                    std::find(info.fields.begin(), info.fields.end(), "name") == info.fields.end())
    throw LoadFailure{label_ + ": " + Where(false) + ", field 'name': unknown field of " + info.name};
  try {
    info.read(c, fields, *this);
  } catch (const ContentError& e) {
    // The reader's message follows the component directly, so it has to bring its own field text,
    // as in "component 'C', field 'x': ...".
    throw LoadFailure{label_ + ": " + Where(false) + ", " + e.what()};
  }
  if (auto e = fields.find("enabled"); e != fields.end()) {
    if (!e->is_boolean())
      throw LoadFailure{label_ + ": " + Where(false) + ", field 'enabled': expected true or false, got " + Quoted(*e)};
    c.set_enabled(e->get<bool>());
  }
  // Later messages concern the object again; without this, a failure in "children" would name the
  // last component read.
  component_.clear();
}

void FileLoad::AddComponents(GameObject& go, const Json& list) {
  if (!list.is_array()) FailField("components", "expected an array, got " + Quoted(list));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    // The opening quote comes from the message below, which puts "field '" in front: the second
    // entry shows as field 'components': [1].
    const std::string at = "components': [" + std::to_string(i) + "]";
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string())
      throw LoadFailure{label_ + ": " + Where(false) + ", field '" + at + ": expected an object with \"type\", got " +
                        Quoted(entry)};
    const TypeInfo& info = ComponentType(type->get<std::string>(), "components");
    std::unique_ptr<Object> made = info.create();
    auto* comp = dynamic_cast<Component*>(made.get());
    if (!comp) FailField("components", "'" + info.name + "' is not a component type");
    // Ownership is given up only after the cast has worked; until then `made` deletes the object
    // if FailField throws.
    made.release();
    go.AddComponent(std::unique_ptr<Component>(comp));
    // The component is attached before its fields are read, so if reading fails it goes with the
    // tree that GuardedLoad buries.
    ReadComponent(*comp, info, entry);
  }
}

// A key that matches no branch is ignored, so callers must have checked it first.
void FileLoad::ApplyObjectKey(GameObject& go, const std::string& key, const Json& value) {
  if (key == "name") {
    go.set_name(ReadValue<std::string>(key, value));
  } else if (key == "tag") {
    go.set_tag(ReadValue<std::string>(key, value));
  } else if (key == "layer") {
    int layer = -1;
    if (value.is_number_integer()) {
      // Read as a wide integer so the range check sees the real value: cut to 32 bits, 4294967296
      // would become 0 and pass as a layer.
      long long n = value.get<long long>();
      if (n < 0 || n > 31) FailField(key, "layer numbers go from 0 to 31, got " + Quoted(value));
      layer = static_cast<int>(n);
    } else if (value.is_string()) {
      layer = LayerMask::NameToLayer(value.get<std::string>());
      if (layer < 0)
        FailField(key, "unknown layer \"" + Excerpt(value.get<std::string>()) + "\" (layers are named in build.json)");
    } else {
      FailField(key, "expected a layer name or number, got " + Quoted(value));
    }
    go.set_layer(layer);
  } else if (key == "active") {
    go.SetActive(ReadValue<bool>(key, value));
  } else if (key == "position") {
    go.transform().set_localPosition(ReadValue<Vector3>(key, value));
  } else if (key == "rotation") {
    go.transform().set_localRotation(ReadValue<Quaternion>(key, value));
  } else if (key == "scale") {
    go.transform().set_localScale(ReadValue<Vector3>(key, value));
  }
}

// Works in a fixed order whatever the order of keys in the file: name, creation or copy, plain
// values, components, children, overrides, active. References met on the way are only queued, so
// those fields stay unset until ResolveDeferred.
GameObject* FileLoad::BuildObject(const Json& j, Transform* parent, const std::string& parentPath) {
  const LevelScope level;
  const std::string savedPath = objectPath_;
  if (!j.is_object()) {
    // A bad child is reported at its parent, whose path objectPath_ still holds; a root has no
    // parent, so only the file can be named.
    if (parentPath.empty()) FailFile("expected an object, got " + Quoted(j));
    FailField("children", "expected an object, got " + Quoted(j));
  }
  auto nameIt = j.find("name");
  if (nameIt != j.end() && !nameIt->is_string()) {
    objectPath_ = JoinPath(parentPath, "?");
    FailField("name", "expected a string, got " + Quoted(*nameIt));
  }
  auto tmplIt = j.find("template");
  const bool isInstance = tmplIt != j.end();

  GameObject* go = nullptr;
  std::string name;
  if (isInstance) {
    if (!tmplIt->is_string()) {
      objectPath_ = JoinPath(parentPath, nameIt != j.end() ? nameIt->get_ref<const std::string&>() : "?");
      FailField("template", "expected a template path, got " + Quoted(*tmplIt));
    }
    const std::string& tmplPath = tmplIt->get_ref<const std::string&>();
    // Until the template is read, an unnamed instance is known by its template path.
    objectPath_ = JoinPath(parentPath, nameIt != j.end() ? nameIt->get_ref<const std::string&>()
                                                         : "[" + tmplPath.substr(0, kMaxQuoted) + "]");
    std::string error;
    bool located = false;
    // What comes back is the stored root itself, so it is copied below and the instance's changes
    // go to the copy.
    GameObject* tmpl = LoadTemplateFile(tmplPath, true, error, located);
    if (!tmpl && located) FailTemplate("template", error);
    if (!tmpl) FailField("template", error);
    content_internal::CopyMap map;
    // The last argument is true just for the root of a template file, as in the CreateObject call
    // below, so a template whose own root is an instance is treated like one built from scratch.
    go = content_internal::CopyTree(*tmpl, parent, map, templateFile_ && !parent);
    content_internal::RemapCopies(map);
    name = nameIt != j.end() ? nameIt->get<std::string>() : tmpl->name();
  } else {
    if (nameIt != j.end())
      name = nameIt->get<std::string>();
    else if (templateFile_ && !parent)
      name = std::filesystem::path(file_).stem().string();
    else
      name = "New Game Object";
    go = World::Get().CreateObject(name, parent, templateFile_ && !parent);
  }
  go->set_name(name);
  // Recorded before the steps that can fail, because a root missing from this list would outlive a
  // failed load. Children are left out: they go with their root.
  if (!parent) roots_.push_back(go);
  const std::string path = JoinPath(parentPath, name);
  objectPath_ = path;

  // Keys are checked before any value is applied but after the object exists, so the message can
  // show its final name, even one taken from a template.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!IsOneOf(it.key(), kObjectKeys)) FailField(it.key(), "unknown field of an object");
    if (it.key() == "overrides" && !isInstance) FailField(it.key(), "only a template instance has overrides");
  }
  for (const char* key : {"tag", "layer", "position", "rotation", "scale"})
    if (auto it = j.find(key); it != j.end()) ApplyObjectKey(*go, key, *it);

  if (auto it = j.find("components"); it != j.end()) AddComponents(*go, *it);
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) FailField("children", "expected an array, got " + Quoted(*it));
    // Only a non-empty array counts. With a limit of 3, the root's children make depth_ 1 and
    // their children 2; a third-level object with children makes it 3 and fails, so three levels
    // of objects fit.
    if (!it->empty() && ++depth_ >= kMaxObjectDepth)
      FailField("children", "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                                " levels");
    // The limit above is per file; this one counts enclosing templates too, and fails at the
    // parent before any child is created.
    if (!it->empty() && !RoomFor(1)) FailField("children", TooDeepAcrossFiles());
    for (const Json& child : *it) {
      BuildObject(child, &go->transform(), path);
      objectPath_ = path;
    }
    // Must use the same test as the increment, or an empty array would lower the count.
    if (!it->empty()) --depth_;
  }
  // Comes after components and children, so overrides can also reach what this instance added
  // itself. tmplIt is valid here, since overrides without a template were refused above.
  if (auto it = j.find("overrides"); it != j.end()) ApplyOverrides(*go, path, tmplIt->get<std::string>(), *it);
  // On a copy root this beats an "active" given under overrides "", whereas for tag, layer,
  // position, rotation and scale the override is applied later and wins.
  if (auto it = j.find("active"); it != j.end()) ApplyObjectKey(*go, "active", *it);
  objectPath_ = savedPath;
  return go;
}

void FileLoad::ApplyOverrides(GameObject& root, const std::string& rootPath, const std::string& templatePath,
                              const Json& overrides) {
  if (!overrides.is_object())
    FailField("overrides", "expected an object {\"Child/Path\": {...}}, got " + Quoted(overrides));
  for (auto entry = overrides.begin(); entry != overrides.end(); ++entry) {
    // Each entry starts from the root's path, so a failed lookup names the root and not the
    // previous entry's target.
    objectPath_ = rootPath;
    const std::string& rel = entry.key();
    GameObject* target = &root;
    // Split would turn "" into one empty part and search for a child with an empty name, so the
    // root is picked without splitting.
    if (!rel.empty() && rel != ".") {
      for (const std::string& part : Split(rel)) {
        target = ChildByName(*target, part);
        if (!target)
          FailField("overrides", "no object '" + Excerpt(rel) + "' in template \"" + Excerpt(templatePath) + "\"");
      }
      objectPath_ = JoinPath(rootPath, rel);
    }
    const Json& values = entry.value();
    if (!values.is_object())
      FailField("overrides",
                "'" + Excerpt(rel) + "' expects an object of fields and component types, got " + Quoted(values));
    // Object values first, then components; "name" last so messages keep the path the author wrote.
    for (auto it = values.begin(); it != values.end(); ++it) {
      const std::string& key = it.key();
      if (IsOneOf(key, kOverrideObjectKeys)) {
        if (key != "name") ApplyObjectKey(*target, key, it.value());
        continue;
      }
      const TypeInfo& info = ComponentType(key, "overrides");
      Component* comp = nullptr;
      for (const auto& c : target->components()) {
        const Component& candidate = *c;
        // typeid on the reference gives the object's real class, so a component of a derived class
        // does not match its base's name.
        if (typeid(candidate) == *info.type) {
          comp = c.get();
          break;
        }
      }
      if (!comp) FailField("overrides", "no component '" + info.name + "' to override");
      if (!it.value().is_object())
        FailField("overrides", "'" + Excerpt(key) + "' expects an object of fields, got " + Quoted(it.value()));
      ReadComponent(*comp, info, it.value());
    }
    // The new name holds for entries handled after this one: once "Body" has become "Torso", their
    // paths must start with "Torso".
    if (auto n = values.find("name"); n != values.end()) ApplyObjectKey(*target, "name", *n);
  }
  objectPath_ = rootPath;
}

// Relies on the caller having checked the "@/" prefix, which is dropped unseen. "@/Board/Roll3"
// looks for Board among the roots, then Roll3 among its children. There is no backtracking: of two
// roots named Board only the first is searched. Answers null when a step finds nothing.
GameObject* FileLoad::FindInFile(const std::string& path) const {
  // "@/Root/Child/Leaf"
  std::vector<std::string> parts = Split(path.substr(2));
  GameObject* at = nullptr;
  for (GameObject* r : roots_)
    if (r->name() == parts[0]) {
      at = r;
      break;
    }
  for (std::size_t i = 1; at && i < parts.size(); ++i) at = ChildByName(*at, parts[i]);
  return at;
}

// Must run after the file's objects are all built. Overrides have been applied by then, so a path
// has to use the name an object ended up with.
void FileLoad::ResolveDeferred() {
  for (auto& d : deferred_) {
    auto fail = [&](const std::string& what) { throw LoadFailure{label_ + ": " + d.where + ": " + what}; };
    const std::string shown = Excerpt(d.path);
    GameObject* target = nullptr;
    if (d.path[0] == '@') {
      // Three characters are "@/" and at least one of a name.
      if (d.path.size() < 3 || d.path[1] != '/')
        fail("object paths are written \"@/Root/Child\", got \"" + shown + "\"");
      target = FindInFile(d.path);
      if (!target) fail("no object \"" + shown + "\" in this file");
      if (!content_internal::AssignToObject(*target, d.assign))
        fail("object \"" + shown + "\" has no " + content_internal::WantedName(*d.wanted));
    } else {
      std::string error;
      bool located = false;
      {
        // The template is read inside this file's load, so it counts one level below it like a copy would.
        const LevelScope level;
        // Asking for a reference, not an instance, lets a template still in progress answer with
        // its root, so two templates may point at each other without loading forever.
        target = LoadTemplateFile(d.path, false, error, located);
      }
      if (!target && located && nesting().files > 1) throw LoadFailure{error};
      if (!target) fail(error);
      if (!content_internal::AssignToObject(*target, d.assign))
        fail("template \"" + shown + "\" has no " + content_internal::WantedName(*d.wanted));
    }
  }
  deferred_.clear();
}

void FileLoad::ReadSettings(const Json& settings) {
  if (!settings.is_object()) FailFile("field 'settings': expected an object, got " + Quoted(settings));
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    auto reader = settingReaders().find(it.key());
    if (reader == settingReaders().end())
      FailFile("settings, field '" + Excerpt(it.key()) + "': unknown scene setting");
    try {
      // The reader checks the value now, while the change waits in the action it returns. An empty
      // function means there is nothing to apply.
      if (auto action = reader->second(it.value())) settingActions_.push_back(std::move(action));
    } catch (const ContentError& e) {
      FailFile("settings, field '" + it.key() + "': " + e.what());
    }
  }
}

// Reads and parses the file at `fullPath`, answering false with the message; `path` names it in messages.
// `badText` tells a file that is there but is no JSON from one that is missing.
bool ReadJsonFile(const std::string& path, const std::string& fullPath, const char* what, Json& out, std::string& error,
                  bool* badText = nullptr) {
  std::string text;
  if (!content_internal::ReadFile(fullPath, text)) {
    error = std::string("no ") + what + " file \"" + Excerpt(path) + "\"";
    return false;
  }
  try {
    out = content_internal::ParseJson(text);
  } catch (const ContentError& e) {
    error = Excerpt(path, kMaxPathQuoted) + ": " + e.what();
    // For templates this flag is `located`: a parse error already names the file, while for a
    // missing one the file that asked adds its own location.
    if (badText) *badText = true;
    return false;
  }
  return true;
}

// Runs `build` inside a construction guard; on failure buries what the load made so nothing of it stays.
bool GuardedLoad(FileLoad& load, std::string& error, const std::function<void()>& build) {
  World& world = World::Get();
  world.BeginConstruction();
  ++nesting().files;
  bool ok = true;
  try {
    build();
  } catch (const LoadFailure& f) {
    // LoadFailure does not derive from std::exception, so it needs its own handler.
    error = f.message;
    ok = false;
  } catch (const std::exception& e) {
    error = Excerpt(load.file(), kMaxPathQuoted) + ": could not be read: " + e.what();
    ok = false;
  }
  // Both handlers fall through to here, so the count and the construction guard are closed after a
  // failure too.
  --nesting().files;
  // Has to come before EndConstruction, so that no Awake or OnEnable runs on objects of a failed
  // load. Only this load's own roots go; templates that finished along the way stay in the store.
  if (!ok)
    for (GameObject* root : load.roots()) content_internal::Bury(root);
  world.EndConstruction();
  content_internal::FlushBuried();
  return ok;
}

// Tries the finished templates, then those in progress, then the disk. Null comes with `error`
// set.
GameObject* LoadTemplateFile(const std::string& rawPath, bool forInstance, std::string& error, bool& located,
                             bool fromContent) {
  TemplateStore& store = templates();
  Nesting& nest = nesting();
  located = false;
  // Spellings that normalise to the same path share one entry; otherwise a file could be loaded
  // twice, or a cycle missed.
  const std::string path = NormalizePath(rawPath);
  if (auto it = store.loaded.find(path); it != store.loaded.end()) {
    if (GameObject* g = it->second.get()) {
      // A copy is as deep as the template was when it was read.
      if (!forInstance) return g;
      // With height 2, a copy under an object at depth 10 reaches level 12, and that must fit the
      // limit.
      const int height = store.heights[path];
      if (!RoomFor(height)) {
        error = TooDeepAcrossFiles();
        return nullptr;
      }
      nest.deepest = std::max(nest.deepest, nest.depth + height);
      return g;
    }
    store.loaded.erase(it);
  }
  if (auto it = store.inProgress.find(path); it != store.inProgress.end()) {
    // An instance would copy an unfinished tree, and a reference needs a root that exists. If A
    // instances B and B instances A, the inner request for A ends here.
    if (forInstance || !it->second) {
      error = "template \"" + Excerpt(path) + "\" contains an instance of itself";
      return nullptr;
    }
    return it->second;
  }
  // Makes room for the template's root before the disk is touched; deeper levels are checked as
  // they are built.
  if (!RoomFor(1)) {
    error = TooDeepAcrossFiles();
    return nullptr;
  }
  std::string fullPath = content_internal::FullPath(path);
  if (fromContent && !content_internal::InsideContent(path, fullPath)) {
    error = content_internal::OutsideContent("template", path);
    return nullptr;
  }
  Json j;
  if (!ReadJsonFile(path, fullPath, "template", j, error, &located)) return nullptr;
  // Set before building, because this entry is what stops a template that reaches itself from
  // being read again without end.
  store.inProgress[path] = nullptr;
  FileLoad load(path, true);
  GameObject* root = nullptr;
  // Lets the template's height be measured on its own. Read at depth 3 with deepest at 8, deepest
  // restarts from 3; a template reaching level 5 gets height 2, and the 8 is put back afterwards.
  const int base = nest.depth, deepestOutside = nest.deepest;
  nest.deepest = base;
  bool ok = GuardedLoad(load, error, [&] {
    root = load.BuildObject(j, nullptr, "");
    // Set between the two steps: while the tree is being built, a request for this template is a
    // cycle; from here on, references may have its root.
    templates().inProgress[path] = root;
    load.ResolveDeferred();
  });
  const int height = nest.deepest - base;
  nest.deepest = std::max(deepestOutside, nest.deepest);
  // Done after a failure too, or the next request would be answered from a load that is over.
  templates().inProgress.erase(path);
  if (!ok) {
    located = true;
    return nullptr;
  }
  templates().loaded[path] = Ref<GameObject>(root);
  templates().heights[path] = height;
  return root;
}

// Initialising this constant hooks the loader into SceneManager at program start. A world reset
// empties the template store, while registered setting readers stay.
[[maybe_unused]] const bool installed = [] {
  SceneManager::SetLoader([](const std::string& path, std::string& error) { return LoadSceneFile(path, error); });
  World::AddResetHandler([] {
    templates().loaded.clear();
    templates().heights.clear();
    templates().inProgress.clear();
  });
  return true;
}();

}  // namespace

namespace content_internal {
// Follows the rules for a reference inside a file: the path must lie in the content folder, and
// the root may belong to a template still being loaded.
GameObject* ResolveTemplate(const std::string& path, std::string& error) {
  bool located = false;
  return LoadTemplateFile(path, false, error, located);
}
}  // namespace content_internal

bool LoadSceneFile(const std::string& rawPath, std::string& error) {
  // A scene file given by path (the command line's) may lie anywhere; what it names lies in the content folder.
  const std::string path = NormalizePath(rawPath);
  Json j;
  if (!ReadJsonFile(path, content_internal::FullPath(path), "scene", j, error)) return false;
  if (!j.is_object()) {
    error = Excerpt(path, kMaxPathQuoted) + ": expected an object {\"objects\": [...]}, got " + Quoted(j);
    return false;
  }
  // Nothing has been created yet, so a plain return needs no clean-up.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "objects" && it.key() != "settings") {
      error = Excerpt(path, kMaxPathQuoted) + ": field '" + Excerpt(it.key()) +
              "': unknown field of a scene (known: objects, settings)";
      return false;
    }
  FileLoad load(path, false);
  return GuardedLoad(load, error, [&] {
      if (auto objects = j.find("objects"); objects != j.end()) {
        if (!objects->is_array()) load.FailFile("field 'objects': expected an array, got " + Quoted(*objects));
        for (std::size_t i = 0; i < objects->size(); ++i) {
          // Tested here as well as in BuildObject because only this loop knows the index: a bad
          // third entry shows as [2].
          if (!(*objects)[i].is_object())
            load.FailFile("field 'objects': [" + std::to_string(i) + "]: expected an object, got " +
                          Quoted((*objects)[i]));
          load.BuildObject((*objects)[i], nullptr, "");
        }
      }
      load.ResolveDeferred();
      // All settings are read before the first is applied, so one bad value leaves every one of
      // them unapplied.
      if (auto settings = j.find("settings"); settings != j.end()) load.ReadSettings(*settings);
      load.ApplySettings();
  });
}

// The final false lifts the content folder rule for this path alone; templates named inside the
// file are loaded with the default, true.
GameObject* LoadTemplate(const std::string& path, std::string& error) {
  bool located = false;
  return LoadTemplateFile(path, false, error, located, false);
}

GameObject* LoadTemplate(const std::string& path) {
  std::string error;
  bool located = false;
  GameObject* root = LoadTemplateFile(path, false, error, located, false);
  if (!root) Log::Error("Template couldn't be loaded: " + error);
  return root;
}

// Registering a key again replaces its reader. Readers are looked up while a scene loads, so
// registration must come before the first load that uses the key.
void RegisterSceneSetting(const std::string& key, SceneSettingReader reader) {
  settingReaders()[key] = std::move(reader);
}

}  // namespace engine
