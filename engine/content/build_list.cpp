/*
 * Reads the build list, a JSON file of scenes, layer names and layer pairs that ignore each
 * other's collisions, and installs it in SceneManager and LayerMask. Everything is parsed and
 * checked into local lists first, and the first problem returns false with a message that names
 * the file and field. A rejected file therefore leaves the current scenes and layers as they were.
 * Layers are read before the pairs, since a pair may use a name the same file defines.
 */
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/content/detail/content.h"
#include "engine/content/scene_file.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"

namespace engine {

bool LoadBuildList(std::string& error) { return LoadBuildList("build.json", error); }

bool LoadBuildList(const std::string& rawPath, std::string& error) {
  const std::string path = content_internal::NormalizePath(rawPath);
  std::string text;
  if (!content_internal::ReadFile(content_internal::FullPath(path), text)) {
    error = "no build list file \"" + Excerpt(path) + "\"";
    return false;
  }
  const std::string shown = Excerpt(path, kMaxPathQuoted);
  Json j;
  try {
    j = content_internal::ParseJson(text);
  } catch (const ContentError& e) {
    error = shown + ": " + e.what();
    return false;
  }
  // Returns false so that each check can report and leave in one statement.
  auto fail = [&](const std::string& what) {
    error = shown + ": " + what;
    return false;
  };
  if (!j.is_object()) return fail("expected an object {\"scenes\": [...], \"layers\": {...}}");
  // Unknown keys are refused, so a misspelled "layer" is reported instead of silently dropping the
  // names.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "scenes" && it.key() != "layers" && it.key() != "ignoreLayerCollisions")
      return fail("field '" + Excerpt(it.key()) +
                  "': unknown field of a build list (known: scenes, layers, ignoreLayerCollisions)");

  std::vector<BuildEntry> scenes;
  auto list = j.find("scenes");
  // "scenes" is the one required field, though an empty array passes.
  if (list == j.end() || !list->is_array()) return fail("field 'scenes': expected an array of scenes");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& e = (*list)[i];
    const std::string at = "field 'scenes': [" + std::to_string(i) + "]: ";
    BuildEntry entry;
    if (e.is_string()) {
      entry.path = e.get<std::string>();
      // "scenes/Main.json" gets the name "Main".
      entry.name = std::filesystem::path(entry.path).stem().string();
    } else if (e.is_object()) {
      auto name = e.find("name");
      auto file = e.find("path");
      if (file == e.end() || !file->is_string()) return fail(at + "expected \"path\": the scene file under content/");
      entry.path = file->get<std::string>();
      if (name != e.end() && !name->is_string())
        return fail(at + "field 'name': expected a string, got " + Quoted(*name));
      // An explicit name overrides the file stem.
      entry.name = name != e.end() ? name->get<std::string>() : std::filesystem::path(entry.path).stem().string();
      for (auto k = e.begin(); k != e.end(); ++k)
        if (k.key() != "name" && k.key() != "path") return fail(at + "field '" + Excerpt(k.key()) + "': unknown field");
    } else {
      return fail(at + "expected {\"name\": ..., \"path\": ...} or a path, got " + Quoted(e));
    }
    // The list names the scenes the app may open by name or index; each lies in the content folder.
    if (std::string full; !content_internal::InsideContent(entry.path, full))
      return fail(at + content_internal::OutsideContent("scene", entry.path));
    // Names must be unique to identify a scene. "a/Main.json" and "b/Main.json" both default to
    // "Main", so one of them needs an explicit "name".
    for (const BuildEntry& other : scenes)
      if (other.name == entry.name) return fail(at + "the scene name '" + Excerpt(entry.name) + "' is listed twice");
    scenes.push_back(std::move(entry));
  }

  std::vector<std::pair<int, std::string>> layers;
  if (auto l = j.find("layers"); l != j.end()) {
    if (!l->is_object()) return fail("field 'layers': expected an object {\"8\": \"Player\", ...}");
    for (auto it = l->begin(); it != l->end(); ++it) {
      const std::string& key = it.key();
      // Checked before std::stoi, which would throw on text without a number or on a huge one. "8"
      // gives 8; "-1" and "100" fail here and become -1; "32" gets through and is stopped by the
      // range test.
      bool digits = !key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos;
      int index = digits ? std::stoi(key) : -1;
      if (index < 0 || index > 31) return fail("field 'layers': '" + Excerpt(key) + "' is not a layer number 0..31");
      if (!it->is_string()) return fail("field 'layers': layer " + key + ": expected a name, got " + Quoted(*it));
      layers.emplace_back(index, it->get<std::string>());
    }
  }
  // Pairs of layers that never collide, by number or by a name of this file or a built-in one.
  std::vector<std::pair<int, int>> ignored;
  if (auto p = j.find("ignoreLayerCollisions"); p != j.end()) {
    const std::string at = "field 'ignoreLayerCollisions': ";
    if (!p->is_array()) return fail(at + "expected an array of [layer, layer] pairs");
    // Answers the layer number, -2 for a value of the wrong kind (an integer such as 32 included),
    // or what NameToLayer gives for a name not in this file. This file's names are searched first
    // because they have not been applied to LayerMask yet.
    auto layerOf = [&](const Json& v) {
      if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31) return static_cast<int>(v.get<long long>());
      if (!v.is_string()) return -2;
      for (auto& [index, name] : layers)
        if (name == v.get<std::string>()) return index;
      return LayerMask::NameToLayer(v.get<std::string>());
    };
    for (std::size_t i = 0; i < p->size(); ++i) {
      const Json& pair = (*p)[i];
      const std::string item = at + "[" + std::to_string(i) + "]: ";
      if (!pair.is_array() || pair.size() != 2) return fail(item + "expected a pair of layer names");
      int both[2];
      for (int k = 0; k < 2; ++k) {
        both[k] = layerOf(pair[k]);
        // Must come before the test below, whose message reads the value as a string and would
        // throw for a number.
        if (both[k] == -2) return fail(item + "expected a pair of layer names");
        if (both[k] < 0) return fail(item + "unknown layer \"" + Excerpt(pair[k].get<std::string>()) + "\"");
      }
      // With layer 8 named "Player", the pair ["Player", 9] is stored as (8, 9). A layer may also
      // be paired with itself.
      ignored.emplace_back(both[0], both[1]);
    }
  }
  // Apply only once the whole file is known to be good.
  SceneManager::set_buildList(std::move(scenes));
  // Only the listed layers are named; the others are not touched here.
  for (auto& [index, name] : layers) LayerMask::SetLayerName(index, name);
  // Called even when the file has no "ignoreLayerCollisions", then with an empty list.
  LayerMask::SetIgnoredPairs(std::move(ignored));
  return true;
}

}  // namespace engine
